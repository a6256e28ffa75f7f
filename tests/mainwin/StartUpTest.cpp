#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MainWinFixtures.h"

namespace orv {
namespace {

struct StartCase {
    Clock now;
    int period;
};

TEST(StartUp, HourBarTakesThePeriodOfTheClock) {
    const std::vector<StartCase> cases = {
        {{2026, 1, 2, 0, 10}, 1},    // 早子
        {{2026, 1, 2, 1, 30}, 2},    // 丑 starts at 01:00
        {{2026, 1, 2, 22, 59}, 12},  // 亥
        {{2026, 1, 2, 23, 40}, 13},  // 晚子
    };
    for (const StartCase& c : cases) {
        MainWindowModel model = test::newModel();
        model.startUp(c.now, false);
        const MainWindowState& s = model.state();
        const std::string at = std::to_string(c.now.hour) + ":" + std::to_string(c.now.minute);
        EXPECT_EQ(s.VScroll1[3].value, c.period) << at;
        EXPECT_EQ(model.chart().DateState.Hour, c.period == 13 ? 23 : 2 * c.period - 2) << at;
        EXPECT_EQ(s.Label3[0], "2026") << at;
        EXPECT_EQ(s.Label3[1], "1") << at;
        EXPECT_EQ(s.Label3[2], "2") << at;
        // The hour bar starts on period 1, so at 00:10 it does not move: its label must be
        // named all the same.
        EXPECT_EQ(s.Label3[3], model.names().HourNames(c.period)) << at;
    }
}

TEST(StartUp, DateLineOfALeapMonthDay) {
    // 1 Jun 2001 is day 10 of the leap fourth month; pillars 辛巳 癸巳 乙未 丙子 at 00:10.
    MainWindowModel model = test::newModel();
    model.startUp({2001, 6, 1, 0, 10}, false);
    EXPECT_EQ(model.state().Label2,
              "陰曆  西元 2001年 閏 4月  10日 子時   四柱=  辛巳-癸巳-乙未-丙子");
    EXPECT_EQ(model.chart().DateState.LeapFlag, 2);
}

TEST(StartUp, WithAUserFileThePersonListOpensOverADisabledWindow) {
    for (const bool userFile : {true, false}) {
        MainWindowModel model = test::newModel();
        model.startUp(test::kClock, userFile);
        const MainWindowState& s = model.state();
        EXPECT_EQ(s.dialog, userFile ? Dialog::PersonList : Dialog::None) << userFile;
        EXPECT_EQ(s.formEnabled, !userFile) << userFile;
        // Either way: the natal view selected, no chart, the date bar locked in the natal view.
        EXPECT_EQ(s.Option2, 0) << userFile;
        EXPECT_EQ(model.view(), View::Natal) << userFile;
        EXPECT_EQ(model.values().personChartCast, false) << userFile;
        EXPECT_FALSE(s.dateBarEnabled) << userFile;
        EXPECT_FALSE(s.Command5Enabled) << userFile;
        EXPECT_EQ(s.Text1, "滑鼠點擊兩下可開新視窗") << userFile;
        EXPECT_EQ(test::isoDate(model.values().dateLower), "1901-1-1") << userFile;
        EXPECT_EQ(test::isoDate(model.values().dateUpper), "2049-12-31") << userFile;
    }
}

TEST(StartUp, PersonListClosedWithoutCastingEnablesTheWindowAndPaintsNothing) {
    MainWindowModel model = test::newModel();
    model.startUp(test::kClock, true);
    model.dialogClosed();
    EXPECT_TRUE(model.state().formEnabled);
    EXPECT_EQ(model.state().dialog, Dialog::None);
    // View buttons without a cast chart paint nothing.
    model.clickView(3);
    EXPECT_EQ(model.view(), View::Year);
    EXPECT_EQ(model.values().marks.stem.number(), 0);
    EXPECT_EQ(model.state().cells[0].Lab01, "");
    EXPECT_EQ(model.state().Label6[0], "");
}

}  // namespace
}  // namespace orv
