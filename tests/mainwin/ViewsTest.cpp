#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MainWinFixtures.h"
#include "engine/Decades.h"
#include "engine/RuleFiles.h"
#include "mainwin/ViewRules.h"

namespace orv {
namespace {

// ---- Rule D and rule M as functions -------------------------------------------------------

struct DecadeCase {
    const char* what;
    int age, bureau, life;
    bool forward;
    int branch;
};

TEST(ViewRules, DecadeBranch) {
    const std::vector<DecadeCase> cases = {
        {"bureau 4 yang man, before the first decade", 3, 4, 3, true, 2},
        {"first year of the first decade", 4, 4, 3, true, 3},
        {"last year of the first decade", 13, 4, 3, true, 3},
        {"second decade", 14, 4, 3, true, 4},
        {"yang woman counts backward", 14, 4, 3, false, 2},
        {"yang woman before her first decade", 3, 4, 3, false, 4},
        {"bureau 3 aged 12 still in the first", 12, 3, 5, true, 5},
        {"bureau 3 aged 13 in the second", 13, 3, 5, true, 6},
        {"bureau 3 aged 22 in the second", 22, 3, 5, true, 6},
        {"bureau 3 aged 23 in the third", 23, 3, 5, true, 7},
        {"forward past 亥 wraps to 子", 14, 4, 12, true, 1},
        {"backward past 子 wraps to 亥", 14, 4, 1, false, 12},
        {"before the first decade at 子, forward", 1, 2, 1, true, 12},
        {"bureau 6, aged 5, backward", 5, 6, 12, false, 1},
        {"bureau 6, aged 95, backward: the tenth decade", 95, 6, 12, false, 4},
    };
    for (const DecadeCase& c : cases) {
        EXPECT_EQ(decadeBranch(c.age, c.bureau, Branch::of(c.life), c.forward),
                  Branch::of(c.branch))
            << c.what;
    }
}

struct MinorCase {
    int age, yearBranch, sex;
    int branch;
};

TEST(ViewRules, MinorLimitBranch) {
    const std::vector<MinorCase> cases = {
        // 子 year: the man walks forward from 戌, the woman backward.
        {1, 1, 1, 11},
        {2, 1, 1, 12},
        {3, 1, 1, 1},
        {12, 1, 1, 10},
        {1, 1, 0, 11},
        {2, 1, 0, 10},
        {3, 1, 0, 9},
        {12, 1, 0, 12},
        {13, 1, 1, 11},
        {25, 1, 0, 11},  // every twelve years the same palace
        // The other starts: 丑巳酉 at 未, 寅午戌 at 辰, 卯未亥 at 丑, 辰申 like 子.
        {1, 2, 1, 8},
        {1, 6, 0, 8},
        {1, 10, 1, 8},
        {1, 3, 1, 5},
        {1, 7, 0, 5},
        {1, 11, 1, 5},
        {1, 4, 1, 2},
        {1, 8, 0, 2},
        {1, 12, 1, 2},
        {1, 5, 1, 11},
        {1, 9, 0, 11},
        {2, 4, 0, 1},
        {3, 4, 0, 12},  // 卯 woman: 丑, 子, 亥
    };
    for (const MinorCase& c : cases) {
        EXPECT_EQ(minorLimitBranch(c.age, Branch::of(c.yearBranch), sexOfNumber(c.sex)),
                  Branch::of(c.branch))
            << "age " << c.age << ", year branch " << c.yearBranch << ", sex " << c.sex;
    }
}

TEST(ViewRules, MinorMonthBranch) {
    const auto b = [](int n) { return Branch::of(n); };
    EXPECT_EQ(minorMonthBranch(b(12), b(12), b(12)), b(8));  // 32 − 24
    EXPECT_EQ(minorMonthBranch(b(1), b(1), b(1)), b(11));    // −1 + 12
    EXPECT_EQ(minorMonthBranch(b(6), b(7), b(1)), b(10));
}

// ---- The views on a cast person -----------------------------------------------------------

// 5 Mar 1975 at 午, a man: 乙卯 year (yin), lunar 1st month, day 23; the life palace on 申, the
// water bureau (2), 子年斗君 at 午. At 2 Jan 2026 (乙巳 year, 戊子 month) he is 51.
PersonEntry wang() {
    return test::person("王小明", 1, 1975, 3, 5, 7);
}

struct ViewCase {
    int view;
    const char* caption;
    int fourStem;
    int lifeBranch;
};

TEST(Views, EachViewPicksItsStemAndLifePalace) {
    const std::vector<ViewCase> cases = {
        {0, "本命", 2, 9},  // the year stem 乙; 申
        {1, "大限", 7, 5},  // yin man backward, aged 51 < 2 + 50: four back from 申 = 辰 (庚)
        {2, "小限", 6, 4},  // 卯 year starts at 丑; 51 mod 12 = 3: 卯 (己)
        {3, "太歲", 2, 6},  // 乙巳
        {4, "太歲流月", 5, 1},   // 戊子
        {5, "小限流月", 5, 10},  // 巳 6 + 午 7 + 子 1 − 4 = 酉
    };
    for (const ViewCase& c : cases) {
        MainWindowModel model = test::personChart(wang());
        ASSERT_EQ(model.state().Label6[1], "51");
        ASSERT_EQ(model.chart().PalaceTable(1, 2), 9);
        if (c.view == 0) model.clickView(3);  // leave the natal view to come back to it
        model.clickView(c.view);
        EXPECT_EQ(static_cast<int>(model.view()), c.view) << c.caption;
        EXPECT_EQ(model.values().marks.stem.number(), c.fourStem) << c.caption;
        EXPECT_EQ(model.values().viewLifeBranch.number(), c.lifeBranch) << c.caption;
        // The marks stand on the stars that the view's stem transforms.
        const ChartRecord& chart = model.chart();
        for (int t = 1; t <= 4; ++t) {
            const int star = fourStar(chart.FourTable(c.fourStem), t);
            EXPECT_EQ(test::markedStar(model, t), star) << c.caption << " " << t;
            EXPECT_EQ(test::markedBranch(model, t), chart.StarPos(star, 1))
                << c.caption << " " << t;
            EXPECT_EQ(model.state().L4F[static_cast<std::size_t>(t - 1)].cell,
                      chart.StarPos(star, 1) - 1)
                << c.caption << " " << t;
        }
        // Short title form once a view is applied; the palace names of the view in Lab02.
        EXPECT_EQ(model.state().Label6[0],
                  std::string("【") + c.caption + "】   王小明    (陰男)   虛歲");
        for (int b = 1; b <= 12; ++b) {
            const CellControls& cell = test::cellOf(model, b);
            const int palace = (c.lifeBranch - b + 12) % 12 + 1;
            if (c.view == 0) {
                EXPECT_EQ(cell.Lab01Colour, "#FF0000") << c.caption << " " << b;
                EXPECT_FALSE(cell.Lab02Visible) << c.caption << " " << b;
            } else {
                EXPECT_EQ(cell.Lab01Colour, "#000000") << c.caption << " " << b;
                EXPECT_TRUE(cell.Lab02Visible) << c.caption << " " << b;
                EXPECT_EQ(cell.Lab02, model.names().palace(palace)) << c.caption << " " << b;
            }
        }
        EXPECT_EQ(model.state().Line4[0].fromBranch, c.lifeBranch) << c.caption;
        EXPECT_EQ(model.state().Command6Enabled, c.view == 3) << c.caption;
        // The decade level is recorded by every view after the natal one.
        if (c.view > 0) {
            EXPECT_EQ(model.values().levels[FlyLevel::Decade].branch.number(), 5) << c.caption;
        }
    }
}

TEST(Views, TitleKeepsItsLongFormAfterACastUntilAViewIsApplied) {
    MainWindowModel model = test::personChart(wang());
    // 本命 was already selected at start-up, so the cast's selection of it runs nothing.
    EXPECT_EQ(model.state().Label6[0], "【本命命盤】   命主 王小明    (陰男)   虛歲");
    model.clickView(0);
    EXPECT_EQ(model.state().Label6[0], "【本命命盤】   命主 王小明    (陰男)   虛歲");
    model.clickView(1);
    model.clickView(0);
    EXPECT_EQ(model.state().Label6[0], "【本命】   王小明    (陰男)   虛歲");

    // When the cast moves the date bar (the clock passed into another hour period since start),
    // the bar's change applies the natal view again, which writes the short form.
    MainWindowModel later = test::newModel();
    later.startUp({2026, 1, 2, 8, 0}, true);
    later.castPerson(wang(), {2026, 1, 2, 10, 0});
    EXPECT_EQ(later.state().Label6[0], "【本命】   王小明    (陰男)   虛歲");
}

TEST(Views, OnlyTheYearViewEnablesTheWorkText) {
    MainWindowModel model = test::personChart(wang());
    for (const int view : {3, 1, 3, 4, 6, 3, 0}) {
        model.clickView(view);
        EXPECT_EQ(model.state().Command6Enabled, view == 3) << view;
    }
}

// 3 Mar 1992 at 早子: 壬申 year (yang), the metal bureau (4) and the life palace on 寅.
struct DecadeAgeCase {
    int sex;
    int year;  // the date bar's year, on 1 Jun
    int age;
    int branch;
};

TEST(Views, DecadeViewFollowsTheAgeOfTheDateBar) {
    const std::vector<DecadeAgeCase> cases = {
        {1, 1994, 3, 2},  // before the first decade: one step against the direction
        {1, 1995, 4, 3}, {1, 2004, 13, 3}, {1, 2005, 14, 4}, {0, 2005, 14, 2}, {0, 1994, 3, 4},
    };
    for (const DecadeAgeCase& c : cases) {
        const Clock at{c.year, 6, 1, 10, 0};
        MainWindowModel model = test::personChart(test::person("乙", c.sex, 1992, 3, 3, 1), at);
        ASSERT_EQ(model.values().bureauNumber, 4);
        ASSERT_EQ(model.chart().PalaceTable(1, 2), 3);
        EXPECT_EQ(model.values().nominalAge, c.age) << c.year;
        model.clickView(1);
        const std::string what = (c.sex ? "man " : "woman ") + std::to_string(c.age);
        EXPECT_EQ(model.values().viewLifeBranch.number(), c.branch) << what;
        EXPECT_EQ(model.values().marks.stem.number(), test::stemOn(model.chart(), c.branch))
            << what;
        EXPECT_EQ(model.values().levels[FlyLevel::Decade].branch.number(), c.branch) << what;
        EXPECT_EQ(model.values().levels[FlyLevel::Decade].stem.number(),
                  model.values().marks.stem.number())
            << what;
    }
}

TEST(Views, YearViewMovesTheDecadeWhenTheDateCrossesIntoTheNext) {
    const Clock at{2004, 6, 1, 10, 0};  // aged 13, the last year of the first decade (寅)
    MainWindowModel model = test::personChart(test::person("乙", 1, 1992, 3, 3, 1), at);
    model.clickView(3);
    EXPECT_EQ(model.values().levels[FlyLevel::Decade].branch.number(), 3);
    model.scrollDateBar(0, 2005);  // 14: the second decade, on 卯
    EXPECT_EQ(model.values().nominalAge, 14);
    EXPECT_EQ(model.values().levels[FlyLevel::Decade].branch.number(), 4);
    EXPECT_EQ(model.values().levels[FlyLevel::Decade].stem.number(),
              test::stemOn(model.chart(), 4));
    model.scrollDateBar(0, 2004);
    EXPECT_EQ(model.values().levels[FlyLevel::Decade].branch.number(), 3);
    // The year view's own stem and palace follow the date bar.
    EXPECT_EQ(model.values().marks.stem.number(), model.chart().Pillars(1, 1));
    EXPECT_EQ(model.values().viewLifeBranch.number(), model.chart().Pillars(1, 2));
    EXPECT_EQ(model.values().levels[FlyLevel::Year].branch.number(), model.chart().Pillars(1, 2));
}

// 3 Mar 2020 at 早子, a man: 庚子 year (yang), the earth bureau (5), the life palace on 卯. On
// 1 Jun 2022 he is 3, before his first decade.
TEST(Views, YearViewBeforeTheFirstDecadeKeepsRuleDsPalace) {
    const Clock at{2022, 6, 1, 10, 0};
    MainWindowModel model = test::personChart(test::person("丙", 1, 2020, 3, 3, 1), at);
    ASSERT_EQ(model.values().bureauNumber, 5);
    ASSERT_EQ(model.chart().PalaceTable(1, 2), 4);
    ASSERT_EQ(model.values().nominalAge, 3);
    model.clickView(1);
    EXPECT_EQ(model.values().viewLifeBranch.number(), 3)
        << "the decade view shows the palace before the first";
    model.clickView(3);
    EXPECT_EQ(model.values().levels[FlyLevel::Decade].branch.number(), 3);
    for (const int day : {2, 3, 4, 5, 6}) {
        model.scrollDateBar(2, day);
        EXPECT_EQ(model.values().levels[FlyLevel::Decade].branch.number(), 3)
            << "1 Jun → " << day << " Jun";
        EXPECT_EQ(model.values().levels[FlyLevel::Decade].stem.number(),
                  test::stemOn(model.chart(), 3))
            << day;
    }
    model.scrollDateBar(0, 2023);
    EXPECT_EQ(model.values().nominalAge, 4);
    EXPECT_EQ(model.values().levels[FlyLevel::Decade].branch.number(), 3);
}

TEST(Views, YearViewReachingTheFirstDecadeFromBeforeIt) {
    const Clock at{2022, 6, 1, 10, 0};
    MainWindowModel model = test::personChart(test::person("丙", 1, 2020, 3, 3, 1), at);
    model.clickView(3);
    model.scrollDateBar(0, 2024);  // aged 5 = the bureau: the first decade, on the life palace
    ASSERT_EQ(model.values().nominalAge, 5);
    // The palace before the first decade also shows the twelfth decade's ages (" 115  -   124
    // "); read as such, the age 5 would lie far below it and the check would step backward.
    // The year view stands in the decade that holds the age: the first, on the life palace 卯.
    EXPECT_EQ(model.values().levels[FlyLevel::Decade].branch.number(), 4);
    EXPECT_EQ(model.values().levels[FlyLevel::Decade].branch,
              decadeBranch(5, 5, Branch::of(4), true));
    EXPECT_EQ(model.values().levels[FlyLevel::Decade].stem.number(),
              test::stemOn(model.chart(), 4));
    for (const int year : {2025, 2033}) {
        model.scrollDateBar(0, year);
        EXPECT_EQ(model.values().levels[FlyLevel::Decade].branch.number(), 4)
            << year << ": still the first decade";
    }
    model.scrollDateBar(0, 2034);  // aged 15: the second decade, on 辰
    EXPECT_EQ(model.values().levels[FlyLevel::Decade].branch.number(), 5);
    model.scrollDateBar(0, 2024);
    EXPECT_EQ(model.values().levels[FlyLevel::Decade].branch.number(), 4);
    model.scrollDateBar(0, 2023);  // back before the first decade
    EXPECT_EQ(model.values().levels[FlyLevel::Decade].branch.number(), 3);
}

// ---- 宮干四化 --------------------------------------------------------------------------

TEST(PalaceStemView, ClickMovesMarksFigureAndHatching) {
    MainWindowModel model = test::personChart(wang());
    model.clickView(1);
    const MainWindowState before = model.state();
    model.clickView(6);
    EXPECT_EQ(model.state().Timer1Interval, 500);
    EXPECT_FALSE(model.state().Shape1Visible) << "no hatching before the first click";
    EXPECT_EQ(model.values().marks.stem.number(), 7)
        << "the chart keeps the decade view until a click";

    // 戌 (cell 10) holds the palace of stem 丙: 天同 祿, 天機 權, 文昌 科, 廉貞 忌.
    model.clickCell(10);
    const MainWindowState& s = model.state();
    EXPECT_TRUE(s.Shape1Visible);
    EXPECT_EQ(s.Shape1Cell, 10);
    EXPECT_EQ(model.values().marks.stem.number(), 3);
    EXPECT_EQ(test::markedStars(model), (std::array<int, 4>{5, 2, 19, 6}));
    const ChartRecord& chart = model.chart();
    for (int t = 1; t <= 4; ++t) {
        const MarkControl& mark = s.L4F[static_cast<std::size_t>(t - 1)];
        EXPECT_EQ(mark.cell, chart.StarPos(test::markedStar(model, t), 1) - 1) << t;
        EXPECT_EQ(mark.label, t == 3 ? layout::CellLabel::Lab05 : layout::CellLabel::Lab04) << t;
        EXPECT_TRUE(mark.found) << t;
    }
    EXPECT_EQ(model.values().viewLifeBranch.number(), 11);
    EXPECT_EQ(s.Line4[0].fromBranch, 11);
    // Only the figure moves: title, view palace names, patterns and text pane stay.
    EXPECT_EQ(s.Label6[0], before.Label6[0]);
    EXPECT_EQ(s.Label7, before.Label7);
    EXPECT_EQ(s.Label8, before.Label8);
    EXPECT_EQ(s.Text1, before.Text1);
    for (std::size_t i = 0; i < 12; ++i) EXPECT_EQ(s.cells[i], before.cells[i]) << i;
}

TEST(PalaceStemView, TimerBlinksTheMarksAndLeavingRestoresThem) {
    const std::array<std::string, 4> colours{"#FFE0C0", "#C0FFC0", "#E0E0E0", "#FFC0C0"};
    MainWindowModel model = test::personChart(wang());
    model.timerTick();
    EXPECT_EQ(model.values().blinkCount, 0) << "the timer does nothing outside 宮干四化";
    model.clickView(6);
    model.clickCell(3);
    for (int tick = 1; tick <= 5; ++tick) {
        model.timerTick();
        EXPECT_EQ(model.values().blinkCount, tick);
        for (std::size_t t = 0; t < 4; ++t) {
            EXPECT_EQ(model.state().L4F[t].background, tick % 2 == 1 ? "#FFFFFF" : colours[t])
                << "tick " << tick << ", mark " << t;
        }
    }
    // Left while the marks are white.
    model.clickView(2);
    EXPECT_EQ(model.state().Timer1Interval, 0);
    EXPECT_FALSE(model.state().Shape1Visible);
    for (std::size_t t = 0; t < 4; ++t) EXPECT_EQ(model.state().L4F[t].background, colours[t]);
}

TEST(PalaceStemView, CounterWrapsAfterTwoThousandTicks) {
    MainWindowModel model = test::personChart(wang());
    model.clickView(6);
    for (int tick = 1; tick <= 2000; ++tick) model.timerTick();
    ASSERT_EQ(model.values().blinkCount, 2000);
    model.timerTick();
    EXPECT_EQ(model.values().blinkCount, 0);
    EXPECT_EQ(model.state().L4F[0].background, "#FFE0C0");
}

TEST(PalaceStemView, ClicksInOtherViewsDoNothing) {
    for (const int view : {0, 1, 3, 5}) {
        MainWindowModel model = test::personChart(wang());
        model.clickView(view);
        const MainWindowModel before = model;
        model.clickCell(4);
        test::expectSameScreen(model, before, "view " + std::to_string(view));
        EXPECT_EQ(model.values().marks.stem.number(), before.values().marks.stem.number()) << view;
        EXPECT_FALSE(model.state().Shape1Visible) << view;
    }
}

}  // namespace
}  // namespace orv
