// The twelve palaces, their stems, the body palace and the five-element bureau.

#include <gtest/gtest.h>

#include <set>

#include "engine/EngineFixtures.h"
#include "support/TestData.h"

namespace orv::test {
namespace {

TEST(Palaces, LifeAndBodyPalaceByMonthAndHour) {
    struct Case {
        int month, hour, yearStem;
        const char* life;  // branch of the life palace
        const char* body;  // branch of the body palace
        int bodyPalace;    // which palace the body palace is
        const char* why;
    };
    const Case cases[] = {
        {1, 1, 1, "寅", "寅", 1, "month 1, 子 hour: life and body on 寅"},
        {12, 12, 1, "寅", "子", 3, "month 12, 亥 hour: body 25 reduced to 子"},
        {1, 12, 1, "卯", "丑", 3, "month 1, 亥 hour: 1 - 12 + 3 = -8, plus 12"},
        {5, 3, 5, "辰", "申", 9, "life 辰, body 申"},
        {12, 1, 2, "丑", "丑", 1, "month 12, 子 hour: 14 reduced to 丑"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const ChartRecord chart =
            palacedChart({.yearStem = c.yearStem, .month = c.month, .hour = c.hour});
        EXPECT_EQ(branchName(chart.PalaceTable(1, 2)), c.life);
        EXPECT_EQ(branchName(chart.PalaceTable(13, 2)), c.body);
        EXPECT_EQ(chart.PalaceTable(c.bodyPalace, 2), chart.PalaceTable(13, 2));
        EXPECT_EQ(chart.PalaceTable(13, 1), chart.PalaceTable(c.bodyPalace, 1));
    }
}

// Month 1, 子 hour, 甲 year: the life palace is 丙寅, fire, bureau number 6.
TEST(Palaces, LifePalaceOnTigerTakesTheTigerStem) {
    const ChartRecord chart = palacedChart({.yearStem = 1, .month = 1, .hour = 1});
    EXPECT_EQ(chart.PalaceTable(1, 2), 3);
    EXPECT_EQ(chart.PalaceTable(1, 1), 3);  // 丙
    EXPECT_EQ(chart.PalaceTable(2, 2), 2);  // 丑
    EXPECT_EQ(chart.BureauElement, 2);
    EXPECT_EQ(bureauNumber(chart.BureauElement), 6);
}

// Each next palace stands one branch back, so the twelve take every branch once.
TEST(Palaces, EachPalaceOneBranchBack) {
    for (int month = 1; month <= 12; ++month) {
        for (int hour = 1; hour <= 12; ++hour) {
            const ChartRecord chart = palacedChart({.month = month, .hour = hour});
            std::set<int> branches;
            for (int p = 1; p <= 12; ++p) {
                const int b = chart.PalaceTable(p, 2);
                branches.insert(b);
                if (p > 1) {
                    EXPECT_EQ(b % 12 + 1, chart.PalaceTable(p - 1, 2)) << month << "," << hour;
                }
            }
            EXPECT_EQ(branches.size(), 12u);
        }
    }
}

// The 寅 palace's stem by the year stem (甲己 丙, 乙庚 戊, 丙辛 庚, 丁壬 壬, 戊癸 甲); the stems
// run on through 丑, so 子 and 丑 repeat the stems of 寅 and 卯. Whatever branch the life palace is
// on.
TEST(Palaces, StemsRunOnFromTheTigerPalace) {
    const std::string_view tigerStem = "丙戊庚壬甲丙戊庚壬甲";
    for (int y = 1; y <= 10; ++y) {
        for (int month = 1; month <= 12; ++month) {
            SCOPED_TRACE(testing::Message() << "year stem " << y << ", month " << month);
            const ChartRecord chart = palacedChart({.yearStem = y, .month = month, .hour = 1});
            const int start = numberIn(kStemNames, utf8::charAt(tigerStem, y));
            for (int p = 1; p <= 12; ++p) {
                const int b = chart.PalaceTable(p, 2);
                const int stepsFromTiger = (b - 3 + 12) % 12;
                EXPECT_EQ(chart.PalaceTable(p, 1), (start - 1 + stepsFromTiger) % 10 + 1)
                    << "palace " << p;
            }
        }
    }
}

// The element of the life palace is the 納音 of its stem and branch (bureau number in brackets
// in the comments): rows by stem, columns by branch group 子午, 丑未, 寅申, 卯酉, 辰戌, 巳亥.
TEST(Palaces, BureauIsTheNaYinOfTheLifePalace) {
    const int kElement[10][6] = {
        {4, 0, 5, 0, 2, 0},  // 甲: 金(4) 水(2) 火(6)
        {0, 4, 0, 5, 0, 2},  // 乙
        {5, 0, 2, 0, 3, 0},  // 丙: 水 火 土(5)
        {0, 5, 0, 2, 0, 3},  // 丁
        {2, 0, 3, 0, 1, 0},  // 戊: 火 土 木(3)
        {0, 2, 0, 3, 0, 1},  // 己
        {3, 0, 1, 0, 4, 0},  // 庚: 土 木 金
        {0, 3, 0, 1, 0, 4},  // 辛
        {1, 0, 4, 0, 5, 0},  // 壬: 木 金 水
        {0, 1, 0, 4, 0, 5},  // 癸
    };
    std::set<std::pair<int, int>> seen;
    for (int y = 1; y <= 10; ++y) {
        for (int month = 1; month <= 12; ++month) {
            const ChartRecord chart = palacedChart({.yearStem = y, .month = month, .hour = 1});
            const int stem = chart.PalaceTable(1, 1);
            const int branch = chart.PalaceTable(1, 2);
            seen.insert({stem, branch});
            const int group = (branch - 1) % 6;
            EXPECT_EQ(chart.BureauElement, kElement[stem - 1][group])
                << utf8::charAt(kStemNames, stem) << branchName(branch);
        }
    }
    EXPECT_EQ(seen.size(), 60u);  // every pair of like polarity was a life palace
}

TEST(Palaces, BureauNumbers) {
    EXPECT_EQ(bureauNumber(1), 3);
    EXPECT_EQ(bureauNumber(2), 6);
    EXPECT_EQ(bureauNumber(3), 5);
    EXPECT_EQ(bureauNumber(4), 4);
    EXPECT_EQ(bureauNumber(5), 2);
    EXPECT_EQ(bureauNumber(0), 0);
    EXPECT_EQ(bureauNumber(6), 0);
}

TEST(Palaces, JiaZiIsMetalAndBingZiIsWater) {
    // A 子 life palace: month 11 with the 子 hour. 子 repeats the 寅 stem: 甲 in a 戊 or 癸 year,
    // 丙 in a 甲 or 己 year.
    const ChartRecord jiaZi = palacedChart({.yearStem = 5, .month = 11, .hour = 1});
    ASSERT_EQ(jiaZi.PalaceTable(1, 2), 1);
    ASSERT_EQ(jiaZi.PalaceTable(1, 1), 1);
    EXPECT_EQ(jiaZi.BureauElement, 4);
    const ChartRecord bingZi = palacedChart({.yearStem = 1, .month = 11, .hour = 1});
    ASSERT_EQ(bingZi.PalaceTable(1, 1), 3);
    EXPECT_EQ(bingZi.BureauElement, 5);
}

// A leap month casts as its base month: day 10 of the leap fourth month of 2001 gives the chart
// of day 10 of the fourth month, in the same 辛巳 year and at the same hour.
TEST(Palaces, LeapMonthCastsAsItsBaseMonth) {
    const ChartRecord leap = castOf(2001, 6, 1, 4, 1);
    const ChartRecord base = castOf(2001, 5, 2, 4, 1);
    ASSERT_EQ(leap.DateState.LeapFlag, 2);
    ASSERT_EQ(base.DateState.LeapFlag, 1);
    EXPECT_EQ(leap.BirthInfo(2, 2), 4);
    EXPECT_EQ(base.BirthInfo(2, 2), 4);
    EXPECT_EQ(leap.BirthInfo(3, 2), base.BirthInfo(3, 2));
    EXPECT_EQ(leap.PalaceTable, base.PalaceTable);
    EXPECT_EQ(leap.BureauElement, base.BureauElement);
    for (int k = 1; k <= 110; ++k)
        EXPECT_EQ(leap.StarPos(k, 1), base.StarPos(k, 1)) << "star " << k;
}

}  // namespace
}  // namespace orv::test
