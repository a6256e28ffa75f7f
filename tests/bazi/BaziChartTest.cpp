#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "bazi/BaziChart.h"
#include "support/TestData.h"

namespace orv {
namespace {

using Texts = std::vector<std::string>;

// A birth record holding only the pillars (stem, branch for year, month, day, hour) and TermDays.
BirthTable birthOf(const std::array<std::pair<int, int>, 4>& pillars, int termDays = 1) {
    BirthTable BirthInfo;
    for (int i = 1; i <= 4; ++i) {
        BirthInfo(i, 3) = pillars[static_cast<std::size_t>(i - 1)].first;
        BirthInfo(i, 4) = pillars[static_cast<std::size_t>(i - 1)].second;
    }
    BirthInfo(5, 3) = termDays;
    return BirthInfo;
}

BaziView baziOf(const BirthTable& BirthInfo) {
    return castBazi(BirthInfo, test::shippedNames(), "");
}

// 2000-02-04 00:00, the 立春 day: 庚辰 year, 戊寅 month, 壬辰 day, 庚子 hour, TermDays 1.
TEST(BaziChart, RealChartOnTheDayOfLiChun) {
    const ChartRecord chart = test::castOf(2000, 2, 4, 1, 1);
    ASSERT_EQ(chart.BirthInfo(5, 3), 1);
    const BaziView v = castBazi(chart.BirthInfo, test::shippedNames(), "林");

    const auto stem = [](int n) { return Stem::of(n); };
    const auto branch = [](int n) { return Branch::of(n); };
    const BaziView expected{
        .caption = "林八字命盤 ",
        // The day column: its stem god is still computed (比肩) though the label reads 日主.
        .pillars = {{{stem(7), 9, {}, branch(5), 7, {4, 8}, stem(2), 4, 9},
                     {stem(5), 7, {}, branch(3), 3, {3, 5, 14}, stem(5), 7, 7},
                     {stem(9), 1, {10}, branch(5), 7, {4, 8}, stem(2), 4, 9},
                     {stem(7), 9, {}, branch(1), 1, {6, 7}, stem(9), 1, 5}}},
        .L402 = {"庚", "戊", "壬", "庚"},
        .L403 = {"偏印", "偏官", "日主", "偏印"},
        .L404 = {Texts{}, Texts{}, Texts{"天德合"}, Texts{}},
        .L405 = {"辰", "寅", "辰", "子"},
        .L406 = {"偏官", "食神", "偏官", "比肩"},
        // Year and day branches share the 申子辰 group: 寅's 驛馬 is listed once.
        .L407 = {Texts{"福星貴人", "魁罡"}, Texts{"文昌貴人", "天廚貴人", "驛馬"},
                 Texts{"福星貴人", "魁罡"}, Texts{"紅艷", "羊刃"}},
        .L408 = {"乙", "戊", "乙", "壬"},
        .L409 = {"傷官", "偏官", "傷官", "比肩"},
        .L410 = {"墓", "病", "墓", "帝旺"},
        .Label1 = "午未",
        .VoidFirst = branch(7),
        .VoidSecond = branch(8),
    };
    EXPECT_EQ(v, expected);

    // The day column as orvane-cast prints it.
    const PillarGrid cells = pillarCellTexts(v.pillars);
    const std::array<std::string, 10> day = {"9", "1", "10", "5", "7", "0408", "2", "4", "9", ""};
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(cells(k, 3), day[static_cast<std::size_t>(k - 1)]) << "row " << k;
    }
}

// 2000-02-09 17:00: 庚辰 year, 戊寅 month, 丁酉 day, 己酉 hour. A 丁 day on 酉 carries four
// day-stem signs, and the 辰 year adds 咸池.
TEST(BaziChart, RealChartWithFiveSignsUnderOneBranch) {
    const ChartRecord chart = test::castOf(2000, 2, 9, 10, 0);
    const BaziView v = baziOf(chart.BirthInfo);
    ASSERT_EQ(v.L402[2], "丁");
    ASSERT_EQ(v.L405[3], "酉");

    const Texts five = {"天乙貴人", "太極貴人", "文昌貴人", "福星貴人", "咸池"};
    EXPECT_EQ(v.L407[2], five);
    EXPECT_EQ(v.L407[3], five);
    EXPECT_EQ(pillarCellTexts(v.pillars)(6, 4), "0102030415");
    // 辰 and 酉 are of different groups, so 寅 gets the signs of both.
    EXPECT_EQ(v.L407[1], (Texts{"驛馬", "劫殺"}));
    EXPECT_EQ(v.L403[3], "食神");
    EXPECT_EQ(v.L408[3], "庚");  // 酉 with TermDays 6
    EXPECT_EQ(v.L409[3], "正財");
    EXPECT_EQ(v.L410[3], "長生");
    EXPECT_EQ(v.Label1, "辰巳");
}

TEST(BaziChart, KuiGangOnEveryPillarNotOnlyTheDay) {
    // 庚辰, 戊戌, 庚戌, 壬辰 in turn; then the same branches under other stems.
    const BaziView kui = baziOf(birthOf({{{7, 5}, {5, 11}, {7, 11}, {9, 5}}}));
    const BaziView other = baziOf(birthOf({{{1, 5}, {3, 11}, {5, 5}, {1, 11}}}));
    for (std::size_t i = 0; i < 4; ++i) {
        const Texts& signs = kui.L407[i];
        EXPECT_NE(std::find(signs.begin(), signs.end(), "魁罡"), signs.end()) << "column " << i;
        const Texts& none = other.L407[i];
        EXPECT_EQ(std::find(none.begin(), none.end(), "魁罡"), none.end()) << "column " << i;
    }
}

// The codes of a branch follow the order of filling: day-stem signs, 魁罡, the month sign, then
// the year group's sign and the day group's.
TEST(BaziChart, BranchSignsInTheOrderOfFilling) {
    struct Case {
        const char* what;
        std::array<std::pair<int, int>, 4> pillars;
        int column;
        std::vector<int> codes;
    };
    const Case cases[] = {
        {"壬辰 day in a 子 month", {{{1, 1}, {3, 1}, {9, 5}, {1, 3}}}, 3, {4, 8, 13}},
        {"寅 hour, 子 year, 己卯 day", {{{1, 1}, {3, 3}, {6, 4}, {1, 3}}}, 4, {14, 17}},
        {"寅 hour, 子 year, 戊申 day: one group", {{{1, 1}, {3, 3}, {5, 9}, {1, 3}}}, 4, {14}},
        {"申 hour, 午 year, 戊寅 day: one group",
         {{{7, 7}, {3, 3}, {5, 3}, {1, 9}}},
         4,
         {3, 4, 5, 14}},
    };
    for (const Case& c : cases) {
        const FourPillars pillars = readPillars(birthOf(c.pillars));
        EXPECT_EQ(pillars[static_cast<std::size_t>(c.column - 1)].branchSigns, c.codes) << c.what;
    }
}

TEST(BaziChart, VoidBranchesOfTheDayPillar) {
    struct Case {
        int stem, branch, first, second;
        std::string label;
    };
    const Case cases[] = {
        {1, 1, 11, 12, "戌亥"},    // 甲子, first of its decade
        {10, 10, 11, 12, "戌亥"},  // 癸酉, last of the same decade
        {1, 11, 9, 10, "申酉"},    // 甲戌
        {1, 3, 1, 2, "子丑"},      // 甲寅
        {10, 12, 1, 2, "子丑"},    // 癸亥, position 60
        {1, 2, 0, 0, ""},          // 甲丑 is no pillar
    };
    for (const Case& c : cases) {
        const BaziView v = baziOf(birthOf({{{0, 0}, {0, 0}, {c.stem, c.branch}, {0, 0}}}));
        EXPECT_EQ(
            std::tie(v.VoidFirst, v.VoidSecond, v.Label1),
            std::make_tuple(Branch::fromNumber(c.first), Branch::fromNumber(c.second), c.label))
            << c.stem << " " << c.branch;
    }
}

// Before any cast the birth record is all zeros; a damaged one may hold anything.
TEST(BaziChart, NumbersOutsideTheirRangeGiveEmptyTexts) {
    BirthTable garbage = birthOf({{{11, 13}, {-1, 0}, {0, 99}, {12, -12}}}, 1000);
    for (const BirthTable& BirthInfo : {BirthTable{}, garbage}) {
        BaziView v;
        ASSERT_NO_THROW(v = baziOf(BirthInfo));
        BaziView expected;
        expected.caption = "八字命盤 ";
        expected.L403[2] = "日主";
        EXPECT_EQ(v, expected);
        EXPECT_EQ(pillarCellTexts(v.pillars), PillarGrid{});
    }
}

}  // namespace
}  // namespace orv
