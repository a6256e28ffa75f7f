/*
 * Checks the lookups that relate a day stem to other stems and branches, and the one that picks
 * the stem ruling a branch on a given day. The two ten-god lookups are compared with complete
 * literal tables, and a few results are then tied to their names. Growth phases are recomputed
 * from a start branch and a direction, while ruling stems are sampled on both sides of period
 * limits. The last test feeds in numbers outside the stem and branch ranges.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>

#include "bazi/BaziNames.h"
#include "bazi/PillarLookups.h"

namespace orv {
namespace {

// The ten gods of stems and branches in full: a row per day stem 甲 .. 癸.
constexpr int kStemGodTable[10][10] = {
    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {2, 1, 4, 3, 6, 5, 8, 7, 10, 9},
    {9, 10, 1, 2, 3, 4, 5, 6, 7, 8}, {10, 9, 2, 1, 4, 3, 6, 5, 8, 7},
    {7, 8, 9, 10, 1, 2, 3, 4, 5, 6}, {8, 7, 10, 9, 2, 1, 4, 3, 6, 5},
    {5, 6, 7, 8, 9, 10, 1, 2, 3, 4}, {6, 5, 8, 7, 10, 9, 2, 1, 4, 3},
    {3, 4, 5, 6, 7, 8, 9, 10, 1, 2}, {4, 3, 6, 5, 8, 7, 10, 9, 2, 1},
};

// Columns run 子 .. 亥. Each repeats the column of one stem in the table above: 子 reads as 壬, 亥 as
// 癸, 巳 as 丁 and 午 as 丙.
constexpr int kBranchGodTable[10][12] = {
    {9, 6, 1, 2, 5, 4, 3, 6, 7, 8, 5, 10},  {10, 5, 2, 1, 6, 3, 4, 5, 8, 7, 6, 9},
    {7, 4, 9, 10, 3, 2, 1, 4, 5, 6, 3, 8},  {8, 3, 10, 9, 4, 1, 2, 3, 6, 5, 4, 7},
    {5, 2, 7, 8, 1, 10, 9, 2, 3, 4, 1, 6},  {6, 1, 8, 7, 2, 9, 10, 1, 4, 3, 2, 5},
    {3, 10, 5, 6, 9, 8, 7, 10, 1, 2, 9, 4}, {4, 9, 6, 5, 10, 7, 8, 9, 2, 1, 10, 3},
    {1, 8, 3, 4, 7, 6, 5, 8, 9, 10, 7, 2},  {2, 7, 4, 3, 8, 5, 6, 7, 10, 9, 8, 1},
};

TEST(TenGods, StemTableInFull) {
    for (int day = 1; day <= 10; ++day) {
        for (int other = 1; other <= 10; ++other) {
            // The day stem is the second argument, and order matters: 甲 seen from a 丙 day is 9,
            // but 丙 seen from a 甲 day is 3.
            EXPECT_EQ(stemTenGod(Stem::of(other), Stem::of(day)), kStemGodTable[day - 1][other - 1])
                << "day " << day << " stem " << other;
        }
    }
}

TEST(TenGods, BranchTableInFull) {
    for (int day = 1; day <= 10; ++day) {
        for (int branch = 1; branch <= 12; ++branch) {
            EXPECT_EQ(branchTenGod(Branch::of(branch), Stem::of(day)),
                      kBranchGodTable[day - 1][branch - 1])
                << "day " << day << " branch " << branch;
        }
    }
}

// The full tables compare numbers only; these cases fix which name a number carries, such as 5 for
// 偏財 and 9 for 偏印.
TEST(TenGods, NamedCases) {
    struct Case {
        const char* what;
        int god;
        std::string_view name;
    };
    const Case cases[] = {
        {"丙 day, 甲 stem", stemTenGod(Stem::of(1), Stem::of(3)), "偏印"},
        {"丙 day, 壬 stem", stemTenGod(Stem::of(9), Stem::of(3)), "偏官"},
        {"丙 day, 丙 stem", stemTenGod(Stem::of(3), Stem::of(3)), "比肩"},
        {"丙 day, 寅 branch", branchTenGod(Branch::of(3), Stem::of(3)), "偏印"},
        {"丙 day, 午 branch", branchTenGod(Branch::of(7), Stem::of(3)), "比肩"},
        {"乙 day, 寅 branch", branchTenGod(Branch::of(3), Stem::of(2)), "劫財"},
        {"乙 day, 丑 branch", branchTenGod(Branch::of(2), Stem::of(2)), "偏財"},
        {"甲 day, 戌 branch", branchTenGod(Branch::of(11), Stem::of(1)), "偏財"},
    };
    for (const Case& c : cases) EXPECT_EQ(tenGodName(c.god), c.name) << c.what;
}

// Phase 1 stands on the 長生 branch; yang stems then go forward, yin stems backward.
TEST(GrowthPhases, FollowTheirStartBranchInTheStemsDirection) {
    constexpr std::array<int, 10> kChangSheng{12, 7, 3, 10, 3, 10, 6, 1, 9, 4};  // 亥 午 寅 酉 ..
    for (int stem = 1; stem <= 10; ++stem) {
        const int step = stem % 2 == 1 ? 1 : -1;
        for (int phase = 1; phase <= 12; ++phase) {
            // The remainder can be negative for yin stems, so 12 is added before the second
            // modulo. 乙 starts at 7; phase 8 gives 6 - 7 = -1, then 11, so branch 12.
            const int branch =
                ((kChangSheng[stem - 1] - 1 + step * (phase - 1)) % 12 + 12) % 12 + 1;
            EXPECT_EQ(growthPhase(Branch::of(branch), Stem::of(stem)), phase)
                << "stem " << stem << " branch " << branch;
        }
    }
}

TEST(StemInCommand, PeriodBoundaries) {
    struct Case {
        int branch, d, stem;
    };
    // Each period includes its last day: 寅 changes after days 7 and 14. Zero and negative days
    // stay in the first period, and day 31 stays in the last.
    const Case cases[] = {
        {3, 1, 5},   {3, 7, 5},   {3, 8, 3},   {3, 14, 3},  {3, 15, 1},  // 寅 戊 丙 甲
        {3, 0, 5},   {3, 31, 1},                                         //
        {1, 10, 9},  {1, 11, 10}, {1, 0, 9},   {1, -2, 9},               // 子 壬 癸
        {2, 9, 10},  {2, 10, 8},  {2, 12, 8},  {2, 13, 6},               // 丑 癸 辛 己
        {7, 10, 3},  {7, 11, 6},  {7, 20, 6},  {7, 21, 4},               // 午 丙 己 丁
        {4, 10, 1},  {4, 11, 2},  {10, 10, 7}, {10, 11, 8},              // 卯, 酉
        {5, 12, 10}, {5, 13, 5},  {6, 14, 7},  {6, 15, 3},               // 辰, 巳
        {8, 12, 2},  {8, 13, 6},  {9, 14, 9},  {9, 15, 7},               // 未, 申
        {11, 12, 4}, {11, 13, 5}, {12, 14, 1}, {12, 15, 9},              // 戌, 亥
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stemInCommand(Branch::of(c.branch), c.d), Stem::of(c.stem))
            << "branch " << c.branch << " d " << c.d;
    }
}

TEST(PillarLookups, NumbersOutsideTheirRangeFindNothing) {
    const std::pair<int, int> outsideStems[] = {{0, 1}, {11, 1}, {1, 0}, {1, 11}, {-3, -3}};
    for (const auto& [arg, ref] : outsideStems) {
        EXPECT_EQ(stemTenGod(Stem::fromNumber(arg), Stem::fromNumber(ref)), 0) << arg << " " << ref;
    }
    // Branches run to 12 but day stems only to 10, so 11 is out of range just as the second
    // number.
    const std::pair<int, int> outsideBranches[] = {{0, 1}, {13, 1}, {1, 0}, {1, 11}};
    for (const auto& [arg, ref] : outsideBranches) {
        const Branch branch = Branch::fromNumber(arg);
        const Stem dayStem = Stem::fromNumber(ref);
        EXPECT_EQ(branchTenGod(branch, dayStem), 0) << arg << " " << ref;
        EXPECT_EQ(growthPhase(branch, dayStem), 0) << arg << " " << ref;
    }
    // Day 5 is valid for real branches, so the branch number alone causes the empty result.
    EXPECT_FALSE(stemInCommand(Branch::fromNumber(0), 5).ok());
    EXPECT_FALSE(stemInCommand(Branch::fromNumber(13), 5).ok());
}

}  // namespace
}  // namespace orv
