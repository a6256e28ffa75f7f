// The schools' rules: their names read from KEY=VALUE, and casts under each rule on the births
// that tell its choices apart.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "bazi/BaziChart.h"
#include "bazi/BaziNames.h"
#include "bazi/PillarLookups.h"
#include "calendar/LunarCalendar.h"
#include "engine/Casting.h"
#include "engine/ChartRules.h"
#include "support/TestData.h"

namespace orv::test {
namespace {

ChartRecord castUnder(int year, int month, int day, int hourPeriod, const ChartRules& rules) {
    ChartRecord chart = convertedChart(year, month, day, hourPeriod, 1);
    chart.rules = rules;
    if (!castChart(chart, shippedRules())) ADD_FAILURE() << "not cast";
    return chart;
}

ChartRecord castOfLunar(const LunarDate& lunar, int hourPeriod, const ChartRules& rules) {
    const auto date = gregorianOfLunar(lunar);
    if (!date) {
        ADD_FAILURE() << "no such lunar date";
        return {};
    }
    return castUnder(static_cast<int>(date->year()), static_cast<int>(unsigned(date->month())),
                     static_cast<int>(unsigned(date->day())), hourPeriod, rules);
}

TEST(ChartRuleNames, EachRuleReadsByItsKeyOrChineseName) {
    struct Case {
        std::string_view text;
        ChartRules expected;
    };
    const Case cases[] = {
        {"year=new-year", {.year = YearBoundary::NewYear}},
        {"年界=正月初一", {.year = YearBoundary::NewYear}},
        {"year=立春", {}},
        {"late-zi=same-day", {.lateZi = LateZi::SameDay}},
        {"晚子=當日", {.lateZi = LateZi::SameDay}},
        {"leap=split", {.leap = LeapMonth::Split}},
        {"閏月=後月", {.leap = LeapMonth::Next}},
        {"life-master=life-palace", {.lifeMaster = LifeMaster::LifePalace}},
        {"命主=年支", {}},
        {"branch-gods=main-qi", {.branchGods = BranchGods::MainQi}},
        {"地支十神=陰陽位", {}},
    };
    for (const Case& c : cases) {
        const auto read = withRuleText(ChartRules{}, c.text, "--rule");
        ASSERT_TRUE(read.ok()) << c.text << ": " << read.error();
        EXPECT_TRUE(read.value() == c.expected) << c.text;
    }
    // A later choice of the same rule replaces the earlier; other rules stay.
    const auto first = withRuleText(ChartRules{}, "leap=next", "--rule");
    const auto both = withRuleText(first.value(), "year=new-year", "--rule");
    const auto again = withRuleText(both.value(), "leap=split", "--rule");
    EXPECT_TRUE(again.value() ==
                (ChartRules{.year = YearBoundary::NewYear, .leap = LeapMonth::Split}));
}

TEST(ChartRuleNames, ARefusalNamesTheChoices) {
    struct Case {
        std::string_view text;
        std::string_view named;
    };
    const Case cases[] = {
        {"year=lunar",
         "--rule year must be start-of-spring or new-year (年界=立春|正月初一), "
         "not 'lunar'"},
        {"leap=", "previous, split or next (閏月=前月|月中分|後月)"},
        {"colour=red",
         "no rule 'colour': the rules are year, late-zi, leap, life-master or branch-gods "
         "(年界, 晚子, 閏月, 命主, 地支十神)"},
        {"new-year", "KEY=VALUE"},
    };
    for (const Case& c : cases) {
        const auto read = withRuleText(ChartRules{}, c.text, "--rule");
        ASSERT_FALSE(read.ok()) << c.text;
        EXPECT_NE(read.error().find(c.named), std::string::npos) << read.error();
    }
    // Every rule's names are told in its refusal.
    for (const RuleName& rule : ruleNames()) {
        const auto read = withRule(ChartRules{}, rule.key, "?", "\"rules\"");
        ASSERT_FALSE(read.ok());
        for (int i = 0; i < rule.choiceCount; ++i) {
            const RuleChoiceName& choice = rule.choices[static_cast<std::size_t>(i)];
            EXPECT_NE(read.error().find(choice.key), std::string::npos) << read.error();
            EXPECT_NE(read.error().find(choice.chinese), std::string::npos) << read.error();
        }
    }
}

// Between 立春 and 正月初一 the two year boundaries give different years: 2025-01-30 is lunar
// 正月初二 of 乙巳 before the 立春 of 2025-02-03; 2024-02-06 is after 立春 (02-04) and before
// the new year (02-10), still lunar 癸卯.
TEST(ChartRulesCast, TheYearBeginsAtSpringOrAtTheNewYear) {
    struct Case {
        int year, month, day;
        YearBoundary rule;
        int stem, branch;
    };
    const Case cases[] = {
        {2025, 1, 30, YearBoundary::StartOfSpring, 1, 5},  // 甲辰
        {2025, 1, 30, YearBoundary::NewYear, 2, 6},        // 乙巳
        {2024, 2, 6, YearBoundary::StartOfSpring, 1, 5},   // 甲辰
        {2024, 2, 6, YearBoundary::NewYear, 10, 4},        // 癸卯
    };
    for (const Case& c : cases) {
        const ChartRecord chart = castUnder(c.year, c.month, c.day, 7, {.year = c.rule});
        const BirthTable& b = chart.BirthInfo;
        EXPECT_EQ(b.yearStem().number(), c.stem) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(b.yearBranch().number(), c.branch) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(b.isYangYear(), c.stem % 2 == 1);
        // The year pillar, the BaZi chart's, begins at 立春 under either rule.
        EXPECT_EQ(b.pillarStem(1).number(), 1);  // 甲辰 in both years
        EXPECT_EQ(b.pillarBranch(1).number(), 5);
        // 生年四化 follow the chart's year: 甲 化祿 on 廉貞 (6), 乙 on 天機 (2), 癸 on 破軍 (14).
        const int luStar = c.stem == 1 ? 6 : c.stem == 2 ? 2 : 14;
        EXPECT_EQ(birthYearMarkBranches(chart)[0], chart.StarPos.branch(luStar));
    }
}

// 2024-03-09 23:30 is 晚子: the next day, 2024-03-10, is lunar 二月初一, the day itself 正月廿九.
TEST(ChartRulesCast, ALateZiBirthTakesTheNextDayOrKeepsItsOwn) {
    const ChartRecord next = castUnder(2024, 3, 9, 13, {});
    const ChartRecord same = castUnder(2024, 3, 9, 13, {.lateZi = LateZi::SameDay});
    EXPECT_EQ(next.BirthInfo.lunarMonth(), 2);
    EXPECT_EQ(next.BirthInfo.lunarDay(), 1);
    EXPECT_EQ(same.BirthInfo.lunarMonth(), 1);
    EXPECT_EQ(same.BirthInfo.lunarDay(), 29);
    EXPECT_EQ(same.BirthInfo.hourBranch().number(), 1);  // still the 子 hour

    // The day pillar: the next day's, as the 早子 of 03-10 has it, or the day's own, as its 亥
    // period has it.
    const ChartRecord earlyZi = castUnder(2024, 3, 10, 1, {});
    const ChartRecord hai = castUnder(2024, 3, 9, 12, {});
    for (int c = 3; c <= 4; ++c) {
        EXPECT_EQ(next.BirthInfo(3, c), earlyZi.BirthInfo(3, c));
        EXPECT_EQ(same.BirthInfo(3, c), hai.BirthInfo(3, c));
    }
    EXPECT_NE(next.BirthInfo(3, 3), same.BirthInfo(3, 3));
    // A birth before 23:00 is the same under either rule.
    const ChartRecord haiSame = castUnder(2024, 3, 9, 12, {.lateZi = LateZi::SameDay});
    EXPECT_EQ(haiSame.BirthInfo, hai.BirthInfo);
    EXPECT_EQ(haiSame.StarPos, hai.StarPos);
}

// 2023 has a leap second month. A birth in it is cast as the second month or the third, and
// its chart is then the chart of that ordinary month's same day: palaces, bureau and stars.
TEST(ChartRulesCast, ALeapMonthBirthCountsAsTheMonthBeforeOrAfter) {
    ASSERT_EQ(leapMonthOf(2023), 2);
    struct Case {
        int day;
        LeapMonth rule;
        int countedMonth;
    };
    const Case cases[] = {
        {10, LeapMonth::Previous, 2}, {20, LeapMonth::Previous, 2}, {10, LeapMonth::Split, 2},
        {15, LeapMonth::Split, 2},    {16, LeapMonth::Split, 3},    {20, LeapMonth::Split, 3},
        {10, LeapMonth::Next, 3},     {20, LeapMonth::Next, 3},
    };
    for (const Case& c : cases) {
        const ChartRecord leap = castOfLunar({2023, 2, c.day, true}, 5, {.leap = c.rule});
        EXPECT_EQ(leap.DateState.LeapFlag, 2);
        EXPECT_EQ(leap.BirthInfo.lunarMonth(), c.countedMonth) << "day " << c.day;
        EXPECT_EQ(leap.BirthInfo.calendarMonth(), 2) << "day " << c.day;
        EXPECT_TRUE(leap.BirthInfo.inLeapMonth()) << "day " << c.day;
        const ChartRecord plain = castOfLunar({2023, c.countedMonth, c.day, false}, 5, {});
        EXPECT_EQ(leap.PalaceTable, plain.PalaceTable) << "day " << c.day;
        EXPECT_EQ(leap.BureauElement, plain.BureauElement) << "day " << c.day;
        EXPECT_EQ(leap.StarPos, plain.StarPos) << "day " << c.day;
    }
}

// 2023-04-29 at 00:30 is lunar 三月初十 of 癸卯 at 子: 命宮 3 - 1 + 3 = 辰. 命主 by the 卯 year
// is 文曲 (20), by the 辰 palace 廉貞 (6).
TEST(ChartRulesCast, TheLifeMasterByTheYearBranchOrTheLifePalace) {
    const ChartRecord byYear = castUnder(2023, 4, 29, 1, {});
    const ChartRecord byPalace = castUnder(2023, 4, 29, 1, {.lifeMaster = LifeMaster::LifePalace});
    ASSERT_EQ(byYear.BirthInfo.lunarMonth(), 3);
    ASSERT_EQ(byYear.BirthInfo.lunarDay(), 10);
    ASSERT_EQ(byYear.BirthInfo.yearBranch().number(), 4);    // 卯
    ASSERT_EQ(byYear.PalaceTable.lifeBranch().number(), 5);  // 辰
    EXPECT_EQ(byYear.BirthInfo.lifeMasterStar(), 20);
    EXPECT_EQ(byPalace.BirthInfo.lifeMasterStar(), 6);
    EXPECT_EQ(byPalace.StarPos, byYear.StarPos);
}

// The ten gods of the twelve branches for a 甲 day. By place polarity 子 counts as 壬, 午 as 丙,
// 巳 as 丁, 亥 as 癸; by the main hidden stem 子 is 癸, 午 丁, 巳 丙, 亥 壬; the other eight agree.
TEST(ChartRulesCast, BranchTenGodsByPlaceOrByTheMainHiddenStem) {
    const Stem jia = Stem::of(1);
    const char* byPosition[] = {"偏印", "正財", "比肩", "劫財", "偏財", "傷官",
                                "食神", "正財", "偏官", "正官", "偏財", "正印"};
    const char* byMainQi[] = {"正印", "正財", "比肩", "劫財", "偏財", "食神",
                              "傷官", "正財", "偏官", "正官", "偏財", "偏印"};
    for (int b = 1; b <= 12; ++b) {
        const Branch branch = Branch::of(b);
        EXPECT_EQ(tenGodName(branchTenGod(branch, jia)), std::string_view(byPosition[b - 1]))
            << "branch " << b;
        EXPECT_EQ(tenGodName(mainQiTenGod(branch, jia)), std::string_view(byMainQi[b - 1]))
            << "branch " << b;
    }
    // The BaZi view takes the rule: a 甲子 day's own branch.
    BirthTable birth;
    for (int i = 1; i <= 4; ++i) birth(i, 3) = birth(i, 4) = 1;  // 甲子 throughout
    EXPECT_EQ(castBazi(birth, shippedNames(), "").L406[2], "偏印");
    EXPECT_EQ(castBazi(birth, shippedNames(), "", BranchGods::MainQi).L406[2], "正印");
}

}  // namespace
}  // namespace orv::test
