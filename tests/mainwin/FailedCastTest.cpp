// A cast whose rule files cannot be read must leave the window with a whole chart: the fatal
// error is set for the window to show, and every event until the program ends still paints.

#include <gtest/gtest.h>

#include "MainWinFixtures.h"

namespace orv {
namespace {

// A model whose rule files can be made unreadable between two casts, as a user deleting "Mia"
// while the program runs would.
struct Switchable {
    bool readable = true;
    MainWindowModel model{test::shippedNames(), [this]() -> Outcome<RuleFiles> {
                              if (!readable) return Outcome<RuleFiles>::failure("找不到檔案 Mia");
                              return test::shippedRules();
                          }};
};

// Every kind of event a person can send after the failure.
void sendEveryEvent(MainWindowModel& model) {
    for (int view = 0; view < kViewCount; ++view) {
        model.clickView(view);
        model.clickCell(view);
        model.timerTick();
    }
    model.clickView(3);
    model.scrollDateBar(2, 1);
    model.scrollDateBar(1, 13);
    model.clickStarView(1);
    model.clickFlyingText(true);
    model.clickFromLevel(2);
    model.clickWorkText();
    model.clickStarView(0);
    model.clickNow(test::kClock);
}

TEST(FailedCast, APersonCastKeepsTheChartOnScreen) {
    Switchable s;
    s.model.startUp(test::kClock, true);
    s.model.castPerson(test::person("李大同", 1, 1975, 8, 21, 2), test::kClock);
    s.model.clickView(3);
    const ChartRecord before = s.model.chart();
    const MainWindowState shown = s.model.state();

    s.readable = false;
    s.model.castPerson(test::person("陳美", 0, 2000, 2, 29, 13), test::kClock);
    EXPECT_EQ(s.model.fatalError(), "找不到檔案 Mia");
    EXPECT_EQ(s.model.chart(), before);
    EXPECT_EQ(s.model.state().cells, shown.cells);
    EXPECT_EQ(s.model.state().dialog, Dialog::None);
    sendEveryEvent(s.model);
    EXPECT_EQ(s.model.chart().BirthInfo, before.BirthInfo);
}

TEST(FailedCast, ADateChartBeforeAnyCastPaintsNothingAndHoldsNoChart) {
    Switchable s;
    s.readable = false;
    s.model.startUp(test::kClock, false);
    s.model.clickSource(1);
    s.model.confirmSex(Sex::Male);
    EXPECT_EQ(s.model.fatalError(), "找不到檔案 Mia");
    EXPECT_FALSE(s.model.chart().StarPos.branch(1).ok()) << "no half-cast chart";
    s.model.setDateBar(1990, 12, 31, 13);
    sendEveryEvent(s.model);
    for (const MarkControl& mark : s.model.state().L4F) EXPECT_FALSE(mark.visible);
}

}  // namespace
}  // namespace orv
