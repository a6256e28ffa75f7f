// Nothing is shown where there is nothing to show: no chart yet, or a date before the birth.

#include <gtest/gtest.h>

#include "MainWinFixtures.h"

namespace orv {
namespace {

TEST(EmptyStates, BeforeAnyChartTheTextPaneAndTheAgeStayEmpty) {
    MainWindowModel model = test::newModel();
    model.startUp(test::kClock, false);
    EXPECT_EQ(model.state().Label6[1], "") << "no age without a birth";
    model.clickView(3);
    model.clickFlyingText(true);
    EXPECT_EQ(model.state().Text1, "") << "no flying text without a chart";
    for (const int level : {0, 1, 2}) {
        model.clickFromLevel(level);
        model.clickToLevel(level);
        EXPECT_EQ(model.state().Text1, "") << level;
    }
    model.clickWorkText();
    EXPECT_EQ(model.state().textWindowText, "");
}

TEST(EmptyStates, ADateBeforeTheBirthHasNoAge) {
    // Born in 2039; the clock reads 2026.
    MainWindowModel model = test::personChart(test::person("未來", 1, 2039, 5, 1, 7));
    EXPECT_EQ(model.state().Label6[1], "");
    EXPECT_EQ(model.values().nominalAge, 0);
    // The date bar runs from the birth on; on the birthday itself the age is 1.
    model.clickView(3);
    model.setDateBar(2039, 5, 1, 7);
    EXPECT_EQ(model.state().Label6[1], "1");
    model.setDateBar(2040, 5, 1, 7);
    EXPECT_EQ(model.state().Label6[1], "2");
}

}  // namespace
}  // namespace orv
