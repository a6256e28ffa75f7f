// The brightness file "Mia" and the transformation file "Four": what a cast reads from them,
// the palace stem by branch, the flying table, and files that do not fit the tables.

#include <gtest/gtest.h>

#include <string>

#include "calendar/LunarCalendar.h"
#include "engine/EngineFixtures.h"
#include "support/TestData.h"

namespace orv::test {
namespace {

std::string big5(const std::string& utf8) {
    return codec().encode(utf8).value();
}

MiaFile mia(const std::string& bytes) {
    return parseMia(bytes, codec());
}
FourFile four(const std::string& bytes) {
    return parseFour(bytes, codec());
}

const std::string kWords = "陷平利旺廟閒得";

// Ten Four lines, the 甲 line naming 廉貞 祿, 破軍 權, 武曲 科, 太陽 忌.
const std::string kFourLines =
    "06140403\r\n02120108\r\n05021906\r\n08050210\r\n09081802\r\n"
    "04091220\r\n03040805\r\n10032019\r\n12011704\r\n14100809\r\n";

TEST(MiaFile, BrightnessWordsAreTheFirstLinesCharacters) {
    const MiaFile five = mia(big5("陷平利旺廟\r\n01254434554434\r\n"));
    EXPECT_EQ(five.words(1), "陷");
    EXPECT_EQ(five.words(5), "廟");
    EXPECT_EQ(five.words(6), "");
    EXPECT_EQ(five.words(7), "");
    const MiaFile nine = mia(big5("\r\n" + kWords + "甲乙\r\n"));
    EXPECT_EQ(nine.words(1), "陷");
    EXPECT_EQ(nine.words(7), "得");
    ASSERT_EQ(nine.problems.size(), 1u) << "the two words past the seventh";
    EXPECT_EQ(nine.problems[0].line, 2);
    EXPECT_EQ(nine.problems[0].severity, Severity::Warning);
}

// Stars at levels 6 and 7 show no word when the first line has only five characters.
TEST(MiaFile, LevelsAboveTheWordsShowNothing) {
    ChartRecord chart =
        placedChart({.yearStem = 3, .yearBranch = 3, .month = 4, .day = 17, .hour = 6});
    const int b = chart.StarPos(1, 1);
    std::string levels(12, '0');
    levels[static_cast<std::size_t>(b - 1)] = '7';
    RuleFiles rules{mia(big5("陷平利旺廟\r\n01" + levels + "\r\n")), four(kFourLines)};
    applyRuleTables(chart, rules);
    EXPECT_EQ(chart.StarPos(1, 2), 7);
    EXPECT_EQ(chart.BrightnessWords(chart.StarPos(1, 2)), "");
}

TEST(MiaFile, EmptyLinesChangeNothing) {
    const std::string rows = "01254434554434\r\n02513432513432\r\n";
    const MiaFile plain = mia(big5(kWords + "\r\n" + rows));
    const MiaFile spaced =
        mia(big5("\r\n" + kWords + "\r\n\r\n01254434554434\r\n\r\n\r\n02513432513432\r\n\r\n"));
    EXPECT_EQ(spaced.words, plain.words);
    EXPECT_EQ(spaced.rows, plain.rows);
    EXPECT_TRUE(spaced.problems.empty());
    ASSERT_EQ(plain.rows.size(), 2u);
    EXPECT_EQ(plain.rows[1].star, 2);
    EXPECT_EQ(plain.rows[1].levels(1), 5);
    EXPECT_EQ(plain.rows[1].levels(12), 2);
}

// A cast takes the one digit of each row that stands for the star's own branch.
TEST(MiaFile, LevelOfTheBranchTheStarStandsOn) {
    for (int day = 1; day <= 30; day += 3) {
        ChartRecord chart =
            placedChart({.yearStem = 5, .yearBranch = 5, .month = 2, .day = day, .hour = 9});
        RuleFiles rules{mia(big5(kWords + "\r\n01123456701234\r\n14765432107654\r\n")),
                        four(kFourLines)};
        applyRuleTables(chart, rules);
        const char* const first = "123456701234";
        const char* const last = "765432107654";
        EXPECT_EQ(chart.StarPos(1, 2), first[chart.StarPos(1, 1) - 1] - '0') << "day " << day;
        EXPECT_EQ(chart.StarPos(14, 2), last[chart.StarPos(14, 1) - 1] - '0') << "day " << day;
    }
}

// Stars without a row keep the level they had: 0 in a new chart (the shipped file has rows for
// stars 1..34 only).
TEST(MiaFile, StarWithoutARowKeepsItsLevel) {
    const ChartRecord chart = castOf(1984, 2, 5, 6, 1);
    for (int k = 35; k <= 110; ++k) EXPECT_EQ(chart.StarPos(k, 2), 0) << "star " << k;
    ChartRecord again = chart;
    again.StarPos(63, 2) = 5;
    applyRuleTables(again, shippedRules());
    EXPECT_EQ(again.StarPos(63, 2), 5);
}

// Rows that do not fit are left out, each reported with its line; the rows round them are read.
TEST(MiaFile, RowsThatDoNotFitAreLeftOut) {
    struct Bad {
        std::string row;
        const char* why;
    };
    const Bad bad[] = {
        {"0112345670123", "thirteen characters"},
        {"00123456701234", "star 00"},
        {"ab123456701234", "star number not digits"},
        {"01 23456701234", "a blank among the levels"},
        {"0112345670123x", "a letter among the levels"},
        {"01123456781234", "level 8"},
        {"01923456701234", "level 9"},
        {"01", "star number alone"},
        {big5("紫微") + "1234567012", "Big5 text"},
        {"\xA4", "half a Big5 character"},
        {"\xFF\xFF", "bytes that are not Big5"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.why);
        const MiaFile file =
            mia(big5(kWords) + "\r\n02513432513432\r\n" + b.row + "\r\n03124544433221\r\n");
        ASSERT_EQ(file.rows.size(), 2u);
        EXPECT_EQ(file.rows[0].star, 2);
        EXPECT_EQ(file.rows[1].star, 3);
        ASSERT_EQ(file.problems.size(), 1u);
        EXPECT_EQ(file.problems[0].line, 3);
        EXPECT_FALSE(file.problems[0].what.empty());
    }
}

// Any two-digit star number 01..99 names a star of the chart, and characters past the
// fourteenth are not read (a warning).
TEST(MiaFile, EveryTwoDigitStarFitsTheTable) {
    const MiaFile file = mia(big5(kWords) + "\r\n99000000000007\r\n11012345670123456\r\n");
    ASSERT_EQ(file.problems.size(), 1u);
    EXPECT_EQ(file.problems[0].line, 3);
    EXPECT_EQ(file.problems[0].severity, Severity::Warning);
    ASSERT_EQ(file.rows.size(), 2u);
    EXPECT_EQ(file.rows[0].star, 99);
    EXPECT_EQ(file.rows[0].levels(12), 7);
    EXPECT_EQ(file.rows[1].star, 11);
    EXPECT_EQ(file.rows[1].levels(12), 3);

    ChartRecord chart = placedChart({.yearStem = 1, .yearBranch = 12});
    ASSERT_EQ(chart.StarPos(99, 1), 12);  // 歲建 on the year branch 亥
    applyRuleTables(chart, {file, four(kFourLines)});
    EXPECT_EQ(chart.StarPos(99, 2), 7);
}

TEST(MiaFile, FirstLineThatIsNotBig5LeavesTheWordsEmpty) {
    const MiaFile file = mia("\xFF\xFF\xA4\r\n01254434554434\r\n");
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(file.words(i), "") << i;
    ASSERT_EQ(file.problems.size(), 1u);
    EXPECT_EQ(file.problems[0].line, 1);
    ASSERT_EQ(file.rows.size(), 1u);  // the rows are still read
}

TEST(FourFile, LinesAreKeptAsRead) {
    const FourFile file = four(kFourLines);
    EXPECT_TRUE(file.problems.empty());
    EXPECT_EQ(file.lines(1), "06140403");
    EXPECT_EQ(file.lines(10), "14100809");
    EXPECT_EQ(fourStar(file.lines(1), 1), 6);
    EXPECT_EQ(fourStar(file.lines(1), 2), 14);
    EXPECT_EQ(fourStar(file.lines(1), 3), 4);
    EXPECT_EQ(fourStar(file.lines(1), 4), 3);
    EXPECT_EQ(fourStar(file.lines(8), 4), 19);
}

TEST(FourFile, EmptyLinesCount) {
    const FourFile file = four("\r\n06140403\r\n\r\n02120108");
    EXPECT_EQ(file.lines(1), "");
    EXPECT_EQ(file.lines(2), "06140403");
    EXPECT_EQ(file.lines(3), "");
    EXPECT_EQ(file.lines(4), "02120108");
    EXPECT_EQ(file.lines(5), "");
}

TEST(FourFile, LinesPastTheTenthAreLeftOutAndReported) {
    const FourFile file = four(kFourLines + "01020304\r\n05060708\r\n\r\n");
    EXPECT_EQ(file.lines(10), "14100809");
    ASSERT_EQ(file.problems.size(), 3u);
    EXPECT_EQ(file.problems[0].line, 11);
    EXPECT_EQ(file.problems[2].line, 13);
}

TEST(FourFile, LinesThatAreNotBig5StayEmpty) {
    const FourFile file = four("06140403\r\n\xA4\r\n\xFF\xFF\r\n05021906\r\n");
    EXPECT_EQ(file.lines(1), "06140403");
    EXPECT_EQ(file.lines(2), "");
    EXPECT_EQ(file.lines(3), "");
    EXPECT_EQ(file.lines(4), "05021906");
    ASSERT_EQ(file.problems.size(), 2u);
    EXPECT_EQ(file.problems[0].line, 2);
    EXPECT_EQ(file.problems[1].line, 3);
}

// Numbers that name no star read as 0: missing characters, 00, text.
TEST(FourFile, NumbersThatNameNoStarAreZero) {
    EXPECT_EQ(fourStar("061404", 4), 0);
    EXPECT_EQ(fourStar("0614", 3), 0);
    EXPECT_EQ(fourStar("", 1), 0);
    EXPECT_EQ(fourStar("00140403", 1), 0);
    EXPECT_EQ(fourStar("ab140403", 1), 0);
    EXPECT_EQ(fourStar("06140403", 0), 0);
    EXPECT_EQ(fourStar("06140403", 5), 0);
    EXPECT_EQ(fourStar("99140403", 1), 99);
    EXPECT_EQ(fourStar("0614040", 4), 0);  // "0" alone
}

// The 子 and 丑 palaces repeat the stems of 寅 and 卯, and the stems-by-branch text carries each
// palace's stem.
TEST(RuleTables, StemsByBranch) {
    for (int y = 1; y <= 10; ++y) {
        for (int m = 1; m <= 12; ++m) {
            ChartRecord chart = placedChart({.yearStem = y, .month = m, .hour = 4});
            applyRuleTables(chart, shippedRules());
            const std::string s{stemsByBranch(chart.PalaceTable).view()};
            ASSERT_EQ(s.size(), 24u);
            EXPECT_EQ(s.substr(0, 4), s.substr(4, 4)) << "year stem " << y << ", month " << m;
            for (int p = 1; p <= 12; ++p) {
                const auto at = static_cast<std::size_t>(2 * chart.PalaceTable(p, 2) - 2);
                EXPECT_EQ(std::stoi(s.substr(at, 2)), chart.PalaceTable(p, 1));
            }
        }
    }
}

// With the 甲 line naming stars 6, 14, 4 and 3, the palace on 寅 with the stem 甲 (a 戊 year)
// flies 祿 to 廉貞's branch and 忌 to 太陽's.
TEST(RuleTables, FlyTableFollowsTheStemOfEachPalace) {
    ChartRecord chart =
        placedChart({.yearStem = 5, .yearBranch = 5, .month = 7, .day = 12, .hour = 8});
    applyRuleTables(chart, {mia(big5(kWords)), four(kFourLines)});
    ASSERT_EQ(chart.PalaceTable.stemOn(Branch::of(3)), Stem::of(1));
    EXPECT_EQ(chart.FlyTable(3, 1), chart.StarPos(6, 1));
    EXPECT_EQ(chart.FlyTable(3, 2), chart.StarPos(14, 1));
    EXPECT_EQ(chart.FlyTable(3, 3), chart.StarPos(4, 1));
    EXPECT_EQ(chart.FlyTable(3, 4), chart.StarPos(3, 1));
    for (int b = 1; b <= 12; ++b) {
        const int stem = chart.PalaceTable.stemOn(Branch::of(b)).number();
        for (int t = 1; t <= 4; ++t) {
            const int star =
                std::stoi(chart.FourTable(stem).substr(static_cast<std::size_t>(2 * t - 2), 2));
            EXPECT_EQ(chart.FlyTable(b, t), chart.StarPos(star, 1)) << "branch " << b << ", " << t;
        }
    }
}

// Short lines, 00 and missing lines fly nowhere (0); the rest of the table is still filled.
TEST(RuleTables, FourLinesNamingNoStarFlyNowhere) {
    ChartRecord chart =
        placedChart({.yearStem = 5, .yearBranch = 5, .month = 7, .day = 12, .hour = 8});
    // 甲 short, 乙 with 00 and text, 丙 whole; the other seven lines missing.
    applyRuleTables(chart, {mia(big5(kWords)), four("0614\r\n00ab1906\r\n05021906\r\n")});
    const auto flyOfStem = [&](int stem, int t) {
        for (int b = 1; b <= 12; ++b) {
            if (chart.PalaceTable.stemOn(Branch::of(b)) == Stem::of(stem)) {
                return chart.FlyTable(b, t);
            }
        }
        return -1;
    };
    EXPECT_EQ(flyOfStem(1, 1), chart.StarPos(6, 1));
    EXPECT_EQ(flyOfStem(1, 2), chart.StarPos(14, 1));
    EXPECT_EQ(flyOfStem(1, 3), 0);
    EXPECT_EQ(flyOfStem(1, 4), 0);
    EXPECT_EQ(flyOfStem(2, 1), 0);
    EXPECT_EQ(flyOfStem(2, 2), 0);
    EXPECT_EQ(flyOfStem(2, 3), chart.StarPos(19, 1));
    EXPECT_EQ(flyOfStem(3, 4), chart.StarPos(6, 1));
    for (int t = 1; t <= 4; ++t) EXPECT_EQ(flyOfStem(4, t), 0);
}

}  // namespace
}  // namespace orv::test
