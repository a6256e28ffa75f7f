#pragma once
// The classic chart patterns (格局), read relative to the palace that acts as the life palace
// in the current view. The stars, their brightness, the body palace, the year stem and the hour
// branch are those of the cast chart; the transformations are those painted for the view.

#include <string>
#include <string_view>
#include <vector>

#include "engine/ChartRecord.h"
#include "shared/Tables.h"

namespace orv {

// Written after every pattern name: one ideographic space.
inline constexpr std::string_view PatternSeparator = "\u3000";

// Rows 1..59 are the auspicious patterns, 60..83 the inauspicious ones, in the order tested.
inline constexpr int kLastAuspiciousRow = 59;
inline constexpr int kLastPatternRow = 83;

// Tallies over the life group (the life palace, its two trines and its opposite).
struct LifeGroupCounts {
    int GroupGoodStars = 0;  // hits of stars 15..22 (祿存 .. 天鉞)
    int GroupBadStars = 0;   // hits of stars 23..28 (火星 .. 地劫)
    int GroupJiCount = 0;    // 1 when the 化忌 branch is a group branch
    bool operator==(const LifeGroupCounts&) const = default;
};

// ViewLifeBranch must be 1..12 (std::out_of_range otherwise). FourPalace(t) is the branch that
// receives transformation t (1 祿, 2 權, 3 科, 4 忌); 0 when the stem's transformation names no
// star, and such an entry stands on no branch.
void countGoodStars(const ChartRecord& chart, int ViewLifeBranch, LifeGroupCounts& counts);
void countBadStars(const ChartRecord& chart, int ViewLifeBranch, const OneBased<int, 4>& FourPalace,
                   LifeGroupCounts& counts);
LifeGroupCounts countLifeGroup(const ChartRecord& chart, int ViewLifeBranch,
                               const OneBased<int, 4>& FourPalace);

struct PatternTexts {
    std::string GoodPatternText;  // auspicious names, each followed by PatternSeparator
    std::string BadPatternText;   // inauspicious names, each followed by PatternSeparator
    bool operator==(const PatternTexts&) const = default;
};

PatternTexts findPatterns(const ChartRecord& chart, int ViewLifeBranch,
                          const OneBased<int, 4>& FourPalace);

// The numbers (1..83) of the rows that hold, in the order tested. Rows 23 and 24 share their
// text; this tells them apart.
std::vector<int> firedPatternRows(const ChartRecord& chart, int ViewLifeBranch,
                                  const OneBased<int, 4>& FourPalace);

// The text of row 1..83.
std::string_view patternRowText(int row);

}  // namespace orv
