/*
 * Checks the sign lookups for stems and branches against tables written out here in another
 * arrangement. Most tests sweep the whole range of stems or branches, so an unexpected sign fails
 * as surely as a lacking one. Lookups that can find several signs return a list of codes whose
 * order counts; the others return one code, with 0 for none. Stems are numbered 1 to 10 and
 * branches 1 to 12, months by their branch.
 */
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "bazi/AuxSigns.h"
#include "shared/Branch.h"
#include "shared/Stem.h"
#include "shared/Utf8.h"

namespace orv {
namespace {

constexpr std::string_view kBranchChars = "子丑寅卯辰巳午未申酉戌亥";
constexpr std::string_view kStemChars = "甲乙丙丁戊己庚辛壬癸";

using Codes = std::vector<int>;

// The find gives a byte offset, and each of these characters takes three bytes in UTF-8: 寅 starts
// at byte 6, so 6 / 3 + 1 = 3. The argument must be one of the twelve characters.
Branch branchNamed(std::string_view ch) {
    return Branch::fromNumber(static_cast<int>(kBranchChars.find(ch) / 3) + 1);
}

// The day-stem signs read by sign: a row per sign 1..7, for each day stem the branches carrying
// it.
const std::vector<std::vector<std::string_view>> kDayStemSignsBySign = {
    {"丑未", "子申", "酉亥", "酉亥", "丑未", "子申", "丑未", "寅午", "卯巳", "卯巳"},  // 天乙貴人
    {"子午", "子午", "卯酉", "卯酉", "丑辰未戌", "丑辰未戌", "寅亥", "寅", "巳申", "巳申"},
    {"巳", "午", "申", "酉", "申", "酉", "亥", "子", "寅", "卯"},      // 文昌貴人
    {"寅", "丑亥", "子戌", "酉", "申", "未", "午", "巳", "辰", "丑"},  // 福星貴人
    {"巳", "午", "巳", "午", "申", "酉", "亥", "子", "寅", "卯"},      // 天廚貴人
    {"午", "申", "寅", "未", "辰", "辰", "戌", "酉", "子", "申"},      // 紅艷
    {"卯", "辰", "午", "未", "午", "未", "酉", "戌", "子", "丑"},      // 羊刃
};

// Turns the table round, from branches by sign to signs by branch. Codes are gathered in rising
// order, so the order of the result is checked too: stem 1 on branch 6 (巳) is found in rows 3 and
// 5 and expects {3, 5}.
TEST(DayStemSigns, EveryCellAgreesWithTheTableBySign) {
    for (int stem = 1; stem <= 10; ++stem) {
        for (int branch = 1; branch <= 12; ++branch) {
            Codes expected;
            for (int code = 1; code <= 7; ++code) {
                const std::string_view branches = kDayStemSignsBySign[code - 1][stem - 1];
                for (const std::string_view ch : utf8::chars(branches)) {
                    if (branchNamed(ch) == Branch::of(branch)) expected.push_back(code);
                }
            }
            EXPECT_EQ(dayStemSigns(Branch::of(branch), Stem::of(stem)), expected)
                << "stem " << stem << " branch " << branch;
        }
    }
}

// Spelled out without the table, so that a slip in reading it cannot hide a wrong result here.
TEST(DayStemSigns, DingDayOnYouCarriesFourSignsInOrder) {
    // 天乙貴人, 太極貴人, 文昌貴人, 福星貴人
    EXPECT_EQ(dayStemSigns(Branch::of(10), Stem::of(4)), (Codes{1, 2, 3, 4}));
}

TEST(MonthStemSigns, TwoSignsOfOneStemKeepTheirOrder) {
    struct Case {
        int stem, month;
        Codes codes;
    };
    // The month is a branch number, so 寅 is 3. The last row holds pairs that must find nothing.
    // For month 1 no stem here has code 9; that sign falls on a branch, 巳, in the next test.
    const Case cases[] = {
        {2, 2, {10, 12}},  // 丑 month, 乙: 天德合, 月德合
        {7, 2, {9, 11}},   // 丑 month, 庚: 天德貴人, 月德貴人
        {1, 8, {9, 11}},   // 未 month, 甲
        {6, 8, {10, 12}},  // 未 month, 己
        {4, 1, {12}},      // 子 month, 丁: 月德合
        {9, 1, {11}},      // 子 month, 壬: 月德貴人
        {4, 3, {9}},      {9, 3, {10}},  {3, 3, {11}},  {8, 3, {12}},   // 寅 month
        {2, 12, {9}},     {7, 12, {10}}, {1, 12, {11}}, {6, 12, {12}},  // 亥 month
        {5, 9, {10}},     {10, 9, {9}},                                 // 申 month
        {1, 1, {}},       {5, 3, {}},    {10, 12, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(monthStemSigns(Stem::of(c.stem), Branch::of(c.month)), c.codes)
            << utf8::charAt(kStemChars, c.stem) << " in month "
            << utf8::charAt(kBranchChars, c.month);
    }
}

// The month-branch signs on a branch, read out: month, branch, sign.
TEST(MonthBranchSigns, MatchTheReadOutAndNothingElse) {
    struct Hit {
        int month, branch, code;
    };
    // Code 13 falls on one branch for three months at a time: months 1, 5 and 9 on 5, months 2, 6
    // and 10 on 2, months 4, 8 and 12 on 8. Months 3, 7 and 11 have none.
    const Hit hits[] = {
        {1, 5, 13},  {1, 6, 9},   {1, 9, 11},  // 子: 辰 華蓋, 巳 天德貴人, 申 月德貴人
        {2, 2, 13},  {6, 2, 13},               // 丑, 巳: 丑 華蓋
        {4, 6, 10},  {4, 8, 13},  {4, 9, 9},   // 卯: 巳 天德合, 未 華蓋, 申 天德貴人
        {5, 5, 13},  {9, 5, 13},               // 辰, 申: 辰 華蓋
        {7, 3, 10},                            // 午: 寅 天德合
        {8, 8, 13},  {12, 8, 13},              // 未, 亥: 未 華蓋
        {10, 2, 13}, {10, 3, 9},               // 酉: 丑 華蓋, 寅 天德貴人
    };
    for (int month = 1; month <= 12; ++month) {
        for (int branch = 1; branch <= 12; ++branch) {
            // Pairs absent from the list expect 0. A pair may be listed only once, since a later
            // row would replace the earlier code.
            int expected = 0;
            for (const Hit& h : hits) {
                if (h.month == month && h.branch == branch) expected = h.code;
            }
            EXPECT_EQ(monthBranchSign(Branch::of(branch), Branch::of(month)), expected)
                << "month " << month << " branch " << branch;
        }
    }
}

// The sweep above covers these cells too, but this holds the rule apart from its list: a row added
// there for 戌 or 亥 would still fail here.
TEST(MonthBranchSigns, XuAndHaiNeverCarryOne) {
    for (int month = 1; month <= 12; ++month) {
        EXPECT_EQ(monthBranchSign(Branch::of(11), Branch::of(month)), 0) << "戌 in month " << month;
        EXPECT_EQ(monthBranchSign(Branch::of(12), Branch::of(month)), 0) << "亥 in month " << month;
    }
}

// 驛馬, 咸池, 劫殺, 亡神 by the reference branch's group.
TEST(GroupSigns, EveryReferenceBranchFindsItsGroupsFourBranches) {
    struct Group {
        std::string_view members;
        std::string_view signBranches;  // 驛馬 咸池 劫殺 亡神
    };
    const Group groups[] = {{"申子辰", "寅酉巳亥"},
                            {"巳酉丑", "亥午寅申"},
                            {"寅午戌", "申卯亥巳"},
                            {"亥卯未", "巳子申寅"}};
    for (const Group& g : groups) {
        for (const std::string_view ref : utf8::chars(g.members)) {
            // Thirteen places let branch numbers 1 to 12 serve as indexes; place 0 stays unused.
            std::vector<int> expected(13, 0);
            int code = 14;
            for (const std::string_view target : utf8::chars(g.signBranches)) {
                // Codes run from 14 in the order of signBranches. For 子 as reference, 寅 gets 14, 酉
                // 15, 巳 16 and 亥 17, and the other eight branches keep 0.
                expected[static_cast<std::size_t>(branchNamed(target).number())] = code++;
            }
            for (int branch = 1; branch <= 12; ++branch) {
                const int want = expected[static_cast<std::size_t>(branch)];
                // The branch carrying the sign comes first, the reference second. Swapping them
                // changes the answer: 寅 by reference 子 is 14, but 子 by reference 寅 is 0.
                EXPECT_EQ(harmonyGroupSign(Branch::of(branch), branchNamed(ref)), want)
                    << ref << " on " << branch;
            }
        }
    }
}

TEST(KuiGang, OnlyItsFourPillars) {
    for (int stem = 1; stem <= 10; ++stem) {
        for (int branch = 1; branch <= 12; ++branch) {
            // The four are 戊戌, 庚戌, 庚辰 and 壬辰. The sweep also takes pairs that form no pillar, such
            // as 甲丑, which must give false.
            const bool expected = (stem == 5 && branch == 11) || (stem == 7 && branch == 11) ||
                                  (stem == 7 && branch == 5) || (stem == 9 && branch == 5);
            EXPECT_EQ(isKuiGang(Stem::of(stem), Branch::of(branch)), expected)
                << stem << " " << branch;
        }
    }
    EXPECT_FALSE(isKuiGang(Stem(), Branch()));
}

// Each call puts one argument outside its range and keeps the other valid, so the empty result can
// come only from the bad one.
TEST(AuxSigns, NumbersOutsideTheirRangeFindNothing) {
    const auto stem = [](int n) { return Stem::fromNumber(n); };
    const auto branch = [](int n) { return Branch::fromNumber(n); };
    EXPECT_EQ(dayStemSigns(branch(0), stem(1)), Codes{});
    EXPECT_EQ(dayStemSigns(branch(13), stem(1)), Codes{});
    EXPECT_EQ(dayStemSigns(branch(1), stem(0)), Codes{});
    EXPECT_EQ(dayStemSigns(branch(1), stem(11)), Codes{});
    EXPECT_EQ(monthStemSigns(stem(0), branch(2)), Codes{});
    EXPECT_EQ(monthStemSigns(stem(11), branch(2)), Codes{});
    EXPECT_EQ(monthStemSigns(stem(2), branch(0)), Codes{});
    EXPECT_EQ(monthStemSigns(stem(2), branch(13)), Codes{});
    EXPECT_EQ(monthBranchSign(branch(0), branch(1)), 0);
    EXPECT_EQ(monthBranchSign(branch(13), branch(1)), 0);
    EXPECT_EQ(monthBranchSign(branch(5), branch(0)), 0);
    EXPECT_EQ(monthBranchSign(branch(5), branch(13)), 0);
    EXPECT_EQ(harmonyGroupSign(branch(0), branch(1)), 0);
    EXPECT_EQ(harmonyGroupSign(branch(3), branch(0)), 0);
    // A lookup that wrapped numbers round by twelve would read -11 and 13 as 子 and find 14 on 寅,
    // and read 0 as 亥 and find 17.
    EXPECT_EQ(harmonyGroupSign(branch(3), branch(-11)), 0);
    EXPECT_EQ(harmonyGroupSign(branch(3), branch(13)), 0);
}

}  // namespace
}  // namespace orv
