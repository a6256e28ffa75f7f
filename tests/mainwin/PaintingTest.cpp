#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "MainWinFixtures.h"
#include "engine/RuleFiles.h"
#include "mainwin/Layout.h"
#include "shared/Utf8.h"

namespace orv {
namespace {

// 5 Mar 1975 at 午, a man (乙卯 year, life and body palace on 申, water bureau).
PersonEntry wang() {
    return test::person("王小明", 1, 1975, 3, 5, 7);
}

int count(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos;
         at = text.find(part, at + part.size()))
        ++n;
    return n;
}

TEST(Painting, OneCellInEveryGroupsSpacing) {
    const MainWindowModel model = test::personChart(wang());
    const CellControls& shen = test::cellOf(model, 9);
    EXPECT_EQ(shen.Lab01, "命宮 (身)") << "the body palace on the life palace";
    EXPECT_EQ(shen.Lab03, "甲申");
    EXPECT_EQ(shen.Lab04, "武曲 利　　　天相 廟　　　");
    EXPECT_EQ(shen.Lab05, "天鉞　　");
    EXPECT_EQ(shen.Lab06, "");
    EXPECT_EQ(shen.Lab07, "封誥      解神      天福      ");
    EXPECT_EQ(shen.Lab08, "長生      喜神   劫煞   小耗");
    EXPECT_EQ(shen.Lab09, " 2  -   11   ");
}

TEST(Painting, BodyPalaceMark) {
    // At 丑 the life palace stands on 丑 and the body palace on 卯 (福德).
    const MainWindowModel model = test::personChart(test::person("甲", 1, 1975, 3, 5, 2));
    for (int b = 1; b <= 12; ++b) {
        const std::string& name = test::cellOf(model, b).Lab01;
        EXPECT_EQ(count(name, " (身)"), b == 4 ? 1 : 0) << b;
    }
    EXPECT_EQ(test::cellOf(model, 4).Lab01, "福德 (身)");
    EXPECT_EQ(test::cellOf(model, 2).Lab01, "命宮");
}

TEST(Painting, SecondClassStarsBreakOnceBeforeTheFifth) {
    // 22 Aug 2009 at 亥, a man: ten stars of 29..62 on 寅, and 地空 among the malefics.
    const MainWindowModel model = test::personChart(test::person("甲", 1, 2009, 8, 22, 10));
    const CellControls& yin = test::cellOf(model, 3);
    EXPECT_EQ(yin.Lab07,
              "解神      天巫      陰煞      八座      \r\n"
              "恩光      天貴      天福      天空      紅鸞      孤辰      ");
    EXPECT_EQ(count(yin.Lab07, "\r\n"), 1);
    EXPECT_EQ(yin.Lab06, "地空  ");
    // Cells with one to four such stars have no break at all.
    for (int b = 1; b <= 12; ++b) {
        const std::string& text = test::cellOf(model, b).Lab07;
        const int stars = count(text, "      ");
        EXPECT_EQ(count(text, "\r\n"), stars >= 5 ? 1 : 0) << b;
    }
}

TEST(Painting, DecadeAgesOfAFireBureauYinMan) {
    // 3 Mar 1985 at 丑: 乙丑 year (yin), a man, fire bureau (6), life palace on 丑. His decades
    // run backward: the second on 子, one branch before the life palace.
    const MainWindowModel model = test::personChart(test::person("甲", 1, 1985, 3, 3, 2));
    ASSERT_EQ(model.values().bureauNumber, 6);
    const std::vector<std::pair<int, std::string>> cells = {
        {2, " 6  -   15   "},
        {1, " 16  -   25   "},
        {12, " 26  -   35   "},
        {3, " 116  -   125   "},
    };
    for (const auto& [branch, ages] : cells) EXPECT_EQ(test::cellOf(model, branch).Lab09, ages);
}

struct FigureCase {
    const char* what;
    int cellClicked;  // in 宮干四化; -1 for the natal figure
    std::array<LineControl, 4> lines;
};

TEST(Painting, TheFigureJoinsTheTrineAndTheOpposite) {
    const std::vector<FigureCase> cases = {
        {"natal life palace on 戌", -1, {{{11, 5}, {11, 7}, {11, 3}, {3, 7}}}},
        {"palace click on 戌", 10, {{{11, 5}, {11, 7}, {11, 3}, {3, 7}}}},
        {"palace click on 子", 0, {{{1, 7}, {1, 9}, {1, 5}, {5, 9}}}},
        {"palace click on 巳", 5, {{{6, 12}, {6, 2}, {6, 10}, {10, 2}}}},
    };
    for (const FigureCase& c : cases) {
        // 3 Jan 2020 at 卯 has its life palace on 戌.
        MainWindowModel model = test::personChart(test::person("甲", 1, 2020, 1, 3, 4));
        ASSERT_EQ(model.chart().PalaceTable(1, 2), 11);
        if (c.cellClicked >= 0) {
            model.clickView(6);
            model.clickCell(c.cellClicked);
        }
        EXPECT_EQ(model.state().Line4, c.lines) << c.what;
    }
}

TEST(Painting, MarksStandInTheGapAfterTheStar) {
    const MainWindowModel model = test::personChart(wang());
    const MainWindowState& s = model.state();
    // 乙: 天機 祿, 天梁 權, 紫微 科, 太陰 忌.
    EXPECT_EQ(test::markedStars(model), (std::array<int, 4>{2, 12, 1, 8}));
    // 天機 with a one-character brightness word, alone on 亥: 192 × 3 + 65 + 15 past the label.
    const MarkControl& lu = s.L4F[0];
    EXPECT_EQ(test::cellOf(model, 12).Lab04, "天機 平　　　");
    EXPECT_EQ(lu.cell, 11);
    EXPECT_EQ(lu.head, "天機 平");
    EXPECT_TRUE(lu.found);
    EXPECT_EQ(lu.left, layout::cellLabelRect(11, layout::CellLabel::Lab04).x + 656);
    EXPECT_EQ(lu.left, 9856);
    EXPECT_EQ(lu.top, layout::GridTop + 3 * layout::CellHeight + 375);
    // 天梁 is the second star of 酉 (cell 9): the mark skips the first star and its gap.
    const MarkControl& quan = s.L4F[1];
    EXPECT_EQ(quan.cell, 9);
    EXPECT_EQ(quan.head, "太陽 平　　　天梁 利");
    EXPECT_EQ(quan.left, 9200 + 192 * 9 + 65 * 2 + 15);
    for (const MarkControl& mark : s.L4F) EXPECT_TRUE(mark.visible);
    EXPECT_EQ(test::markedBranches(model), (std::array<int, 4>{12, 10, 1, 6}));
    EXPECT_EQ(model.values().natalMarkBranches, model.values().marks.branches);
}

TEST(Painting, SummaryTextOfOneChart) {
    const MainWindowModel model = test::personChart(wang());
    const auto& l = model.state().Label6;
    EXPECT_EQ(l[0], "【本命命盤】   命主 王小明    (陰男)   虛歲");
    EXPECT_EQ(l[1], "51");
    EXPECT_EQ(l[2], "陽曆 生辰 ：  西元  1975  年   3  月   5  日   午時");
    EXPECT_EQ(l[3], "陰曆 生辰 ：  西元  1975  年   1  月   23  日   午時");
    // The life master 文曲 (20) is named from the auxiliary line, the body master 天同 (5) from
    // the main one.
    EXPECT_EQ(l[4], "命局:  水二局      命主:  文曲        身主:  天同        子年斗君: 午");
    EXPECT_EQ(l[5], "年柱:   乙卯        月柱:   戊寅        日柱:   庚戌        時柱:   壬午");
}

TEST(Painting, SummaryOfALateZiBirth) {
    // 晚子 of 5 Mar 1975: the lunar date of the 6th, the Gregorian 5th, the hour 子 in both.
    const MainWindowModel model = test::personChart(test::person("乙", 0, 1975, 3, 5, 13));
    const auto& l = model.state().Label6;
    EXPECT_EQ(l[0], "【本命命盤】   命主 乙    (陰女)   虛歲");
    EXPECT_EQ(l[2], "陽曆 生辰 ：  西元  1975  年   3  月   5  日   子時");
    EXPECT_EQ(l[3], "陰曆 生辰 ：  西元  1975  年   1  月   24  日   子時");
}

// ---- Rule files changed by hand -----------------------------------------------------------

// A copy of the shipped data whose Four file has one year stem's line replaced.
void writeFourLine(const test::TempFolder& folder, int stem, const std::string& line) {
    folder.copyShippedData();
    std::ifstream in(test::dataFolder() / kFourFileName, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::vector<std::string> lines;
    for (std::string l; std::getline(bytes, l);) lines.push_back(l);
    lines.at(static_cast<std::size_t>(stem - 1)) = line + "\r";
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    folder.write(kFourFileName, out);
}

TEST(Painting, ATransformationNamingNoStarHidesItsMark) {
    test::TempFolder folder;
    writeFourLine(folder, 2, "00120108");  // 乙: no 祿 star
    const MainWindowModel model = test::personChart(wang(), test::kClock, folder.path());
    ASSERT_TRUE(model.fatalError().empty()) << model.fatalError();
    const MainWindowState& s = model.state();
    EXPECT_FALSE(s.L4F[0].visible);
    EXPECT_EQ(test::markedStar(model, 1), 0);
    EXPECT_EQ(test::markedBranch(model, 1), 0);
    EXPECT_EQ(model.values().natalMarkBranches[0].number(), 0);
    for (std::size_t t = 1; t < 4; ++t) EXPECT_TRUE(s.L4F[t].visible) << t;
    EXPECT_EQ(test::markedBranch(model, 2), 10);
}

TEST(Painting, AMarkWhoseStarIsNotInItsLabelFollowsTheWholeText) {
    test::TempFolder folder;
    writeFourLine(folder, 2, "27120108");  // 乙: 擎羊 (a malefic, shown in Lab06) takes 祿
    const MainWindowModel model = test::personChart(wang(), test::kClock, folder.path());
    ASSERT_TRUE(model.fatalError().empty()) << model.fatalError();
    const MarkControl& mark = model.state().L4F[0];
    const int branch = model.chart().StarPos(27, 1);
    EXPECT_TRUE(mark.visible);
    EXPECT_FALSE(mark.found);
    EXPECT_EQ(mark.cell, branch - 1);
    EXPECT_EQ(mark.label, layout::CellLabel::Lab05);
    const std::string& text = test::cellOf(model, branch).Lab05;
    EXPECT_EQ(mark.head, text);
    int wide = 0, narrow = 0;
    for (const auto ch : utf8::chars(text)) (ch.size() > 1 ? wide : narrow) += 1;
    EXPECT_EQ(mark.left, layout::cellLabelRect(mark.cell, layout::CellLabel::Lab05).x + 192 * wide +
                             65 * narrow + 15);
    EXPECT_EQ(test::markedBranch(model, 1), branch);
}

TEST(Painting, AStarWithoutBrightnessIsFollowedByItsGroupsSpaces) {
    test::TempFolder folder;
    folder.copyShippedData();
    std::ifstream in(test::dataFolder() / kMiaFileName, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string mia = bytes.str();
    const std::size_t row = mia.find("\n01");
    ASSERT_NE(row, std::string::npos);
    mia.replace(row + 1, 14, "01000000000000");  // 紫微 at level 0 everywhere
    folder.write(kMiaFileName, mia);
    const MainWindowModel model = test::personChart(wang(), test::kClock, folder.path());
    ASSERT_TRUE(model.fatalError().empty()) << model.fatalError();
    // 紫微 alone on 子, transformed by 科: its mark follows the bare name.
    EXPECT_EQ(test::cellOf(model, 1).Lab04, "紫微　　　");
    const MarkControl& ke = model.state().L4F[2];
    EXPECT_EQ(ke.head, "紫微");
    EXPECT_EQ(ke.left, layout::cellLabelRect(0, layout::CellLabel::Lab04).x + 192 * 2 + 15);
}

TEST(Painting, AMissingRuleFileStopsTheCastWithItsName) {
    test::TempFolder folder;
    folder.copyShippedData();
    std::filesystem::remove(folder.path() / kFourFileName);
    const MainWindowModel model = test::personChart(wang(), test::kClock, folder.path());
    EXPECT_NE(model.fatalError().find("Four"), std::string::npos) << model.fatalError();
}

// The stars' texts are made once for the brightness words in force; words edited between two
// casts show in the next chart as they would in a program started on them.
TEST(Painting, BrightnessWordsEditedBetweenCastsShowInTheNextChart) {
    RuleFiles edited = test::shippedRules();
    for (int level = 1; level <= kHighestLevel; ++level)
        edited.mia.words(level) = "字" + std::to_string(level);
    bool useEdited = false;
    MainWindowModel model(test::shippedNames(), [&]() -> Outcome<RuleFiles> {
        return useEdited ? edited : test::shippedRules();
    });
    const PersonEntry who = test::person("李大同", 1, 1975, 8, 21, 2);
    model.startUp(test::kClock, true);
    model.castPerson(who, test::kClock);
    useEdited = true;
    model.castPerson(who, test::kClock);

    MainWindowModel fresh(test::shippedNames(), [&]() -> Outcome<RuleFiles> { return edited; });
    fresh.startUp(test::kClock, true);
    fresh.castPerson(who, test::kClock);
    EXPECT_EQ(model.state().cells, fresh.state().cells);
    bool anyEditedWord = false;
    for (const CellControls& cell : model.state().cells)
        anyEditedWord = anyEditedWord || cell.Lab04.find("字") != std::string::npos;
    EXPECT_TRUE(anyEditedWord);
}

}  // namespace
}  // namespace orv
