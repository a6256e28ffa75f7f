#pragma once
// The stars of a cell in their groups, as the chart sorts them: the fourteen main stars, the
// eight auxiliary and the six malefic ones, the thirty-four second-class stars, then the four
// cycles of twelve that every branch holds one of (長生 .., 博士 .., 將星 .., 歲建 ..). The groups
// follow one another from star 1 to star 110; each cell shows a group in one row of its own.

#include <algorithm>
#include <array>

namespace orv {

enum class StarGroup {
    Main,
    Auxiliary,
    Malefic,
    SecondClass,
    LifeStages,
    Doctors,
    Generals,
    Years
};

struct StarGroupRange {
    StarGroup group;
    int first, last;      // star numbers
    bool brightness;      // the group's stars show their brightness word
    const char* heading;  // the group's word in the chart's list; a cycle is named by its first
};

inline constexpr std::array<StarGroupRange, 8> kStarGroups{{
    {StarGroup::Main, 1, 14, true, "主星"},
    {StarGroup::Auxiliary, 15, 22, true, "輔星"},
    {StarGroup::Malefic, 23, 28, true, "煞星"},
    {StarGroup::SecondClass, 29, 62, true, "雜曜"},
    {StarGroup::LifeStages, 63, 74, false, ""},
    {StarGroup::Doctors, 75, 86, false, ""},
    {StarGroup::Generals, 87, 98, false, ""},
    {StarGroup::Years, 99, 110, false, ""},
}};

constexpr bool groupsFollowOneAnother() {
    int next = 1;
    for (std::size_t i = 0; i < kStarGroups.size(); ++i) {
        if (static_cast<std::size_t>(kStarGroups[i].group) != i || kStarGroups[i].first != next)
            return false;
        next = kStarGroups[i].last + 1;
    }
    return next == 111;
}
static_assert(groupsFollowOneAnother());

constexpr const StarGroupRange& starGroupRange(StarGroup group) {
    return kStarGroups[static_cast<std::size_t>(group)];
}

// The group of star 1..110; stars past 110 count with the last group.
constexpr const StarGroupRange& starGroupOf(int star) {
    const auto* g = std::ranges::find_if(
        kStarGroups, [star](const StarGroupRange& r) { return star <= r.last; });
    return g == kStarGroups.end() ? kStarGroups.back() : *g;
}

// The cycles of twelve, which stand in a cell's bottom row together.
constexpr bool isCycle(StarGroup group) {
    return group >= StarGroup::LifeStages;
}

// A transformation mark stands beside its star in the main and auxiliary rows; a mark on a star
// of any later group follows the auxiliary row.
constexpr bool marksBesideStar(StarGroup group) {
    return group == StarGroup::Main || group == StarGroup::Auxiliary;
}

static_assert(starGroupOf(14).group == StarGroup::Main &&
              starGroupOf(15).group == StarGroup::Auxiliary &&
              starGroupOf(62).group == StarGroup::SecondClass &&
              starGroupOf(110).group == StarGroup::Years);

}  // namespace orv
