#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MainWinFixtures.h"
#include "shared/HourPeriod.h"

namespace orv {
namespace {

struct Ymd {
    int y, m, d;
    std::string text() const {
        return std::to_string(y) + "-" + std::to_string(m) + "-" + std::to_string(d);
    }
};

struct StepCase {
    const char* what;
    Ymd from;
    int bar;  // 0 year, 1 month, 2 day
    int value;
    Ymd shown;
};

// In the 擇盤 source every change casts: the chart left on screen must be the shown date's, and
// the bars must sit on the shown date again once the change has settled.
void expectSettledOn(const MainWindowModel& model, const Ymd& shown, const std::string& what) {
    EXPECT_EQ(test::shownDate(model), shown.text()) << what;
    EXPECT_EQ(test::chartDate(model), shown.text()) << what << " (the last cast)";
    const DateRecord& d = model.chart().DateState;
    EXPECT_EQ((Ymd{d.SolarYear, d.SolarMonth, d.SolarDay}.text()), shown.text()) << what;
    const auto& bars = model.state().VScroll1;
    EXPECT_EQ((Ymd{bars[0].value, bars[1].value, bars[2].value}.text()), shown.text()) << what;
}

TEST(DateBar, StepsRollBoundAndShortenInTheDateSource) {
    const std::vector<StepCase> cases = {
        {"month 12→13 rolls into January", {2008, 12, 15}, 1, 13, {2009, 1, 15}},
        {"month 1→0 rolls into December", {2008, 1, 31}, 1, 0, {2007, 12, 31}},
        {"month dragged to 13 adds one month", {2009, 3, 31}, 1, 13, {2009, 4, 30}},
        {"day past 29 Feb of a leap year", {2008, 2, 29}, 2, 30, {2008, 3, 1}},
        {"day 0 of March in a leap year", {2008, 3, 1}, 2, 0, {2008, 2, 29}},
        {"day past the year's last day", {2008, 12, 31}, 2, 32, {2009, 1, 1}},
        {"day 0 of the year's first day", {2009, 1, 1}, 2, 0, {2008, 12, 31}},
        {"month 13 in 2049 is pulled back by the upper bound",
         {2049, 12, 15},
         1,
         13,
         {2049, 12, 31}},
        {"day 32 of 31 Dec 2049 stays", {2049, 12, 31}, 2, 32, {2049, 12, 31}},
        {"month 0 in 1901 is pulled up by the lower bound", {1901, 1, 15}, 1, 0, {1901, 1, 1}},
        {"day 0 of 1 Jan 1901 stays", {1901, 1, 1}, 2, 0, {1901, 1, 1}},
        {"year bar beyond 2049 stops at 2049", {2040, 6, 15}, 0, 2100, {2049, 6, 15}},
        // A change of year or month that makes the month shorter than the shown day keeps the
        // month and takes its last day.
        {"29 Feb 2008, year to 2009", {2008, 2, 29}, 0, 2009, {2009, 2, 28}},
        {"29 Feb 2008, year to 2007", {2008, 2, 29}, 0, 2007, {2007, 2, 28}},
        {"31 Jan 2008, month to 2", {2008, 1, 31}, 1, 2, {2008, 2, 29}},
        {"31 Jan 2009, month to 2", {2009, 1, 31}, 1, 2, {2009, 2, 28}},
        {"31 May 2009, month to 6", {2009, 5, 31}, 1, 6, {2009, 6, 30}},
        {"31 Mar 2009, month to 4", {2009, 3, 31}, 1, 4, {2009, 4, 30}},
    };
    for (const StepCase& c : cases) {
        MainWindowModel model = test::dateChart(c.from.y, c.from.m, c.from.d, 1, 1);
        ASSERT_EQ(test::shownDate(model), c.from.text()) << c.what;
        model.scrollDateBar(c.bar, c.value);
        expectSettledOn(model, c.shown, c.what);
    }
}

TEST(DateBar, DaysRollInsideTheFirstAndLastYears) {
    const std::vector<StepCase> cases = {
        {"day past 31 Jan 2049", {2049, 1, 31}, 2, 32, {2049, 2, 1}},
        {"day 0 of 1 Mar 1901", {1901, 3, 1}, 2, 0, {1901, 2, 28}},
    };
    for (const StepCase& c : cases) {
        MainWindowModel model = test::dateChart(c.from.y, c.from.m, c.from.d, 1, 1);
        model.scrollDateBar(c.bar, c.value);
        // FAULT (kept failing on purpose): MainWindowModel::dateChange rolls the day only while
        // the year bar is below 2049 (forward) or above 1901 (backward), so inside those two
        // years the day bar's extra step is shown as it is: "2049-1-32" is cast as a chart of
        // day 32, and "1901-3-0" leaves a date line of zeros ("西元 0年  0月  0日 時"). The
        // year-bar test is there to stop at the range's ends, which the bounds already do;
        // stepping past a month's last day moves to the 1st of the next, and below the 1st to
        // the last day of the previous month.
        expectSettledOn(model, c.shown, c.what);
    }
}

TEST(DateBar, EveryStepInTheDateSourceCastsTheShownMoment) {
    MainWindowModel model = test::dateChart(2008, 2, 27, 5, 0);
    const std::vector<std::pair<int, int>> steps = {
        {2, 28}, {2, 29}, {2, 30}, {3, 6}, {1, 0}, {0, 2010}, {3, 13}, {2, 0},
    };
    for (const auto& [bar, value] : steps) {
        model.scrollDateBar(bar, value);
        const std::string what = "bar " + std::to_string(bar) + " to " + std::to_string(value);
        const int period = model.state().VScroll1[3].value;
        EXPECT_EQ(test::chartDate(model), test::shownDate(model)) << what;
        EXPECT_EQ(model.chart().DateState.Hour, HourPeriod::fromNumber(period).clockHour()) << what;
        EXPECT_EQ(model.chart().BirthInfo(5, 2), 0) << what << ": the prompt's sex stays";
        EXPECT_EQ(model.state().Label6[1], "") << what << ": no age in the date source";
    }
    EXPECT_EQ(test::shownDate(model), "2010-1-31");
    EXPECT_EQ(model.chart().DateState.Hour, 23);
}

struct RangeCase {
    int y, m;
    int dayMax;
};

TEST(DateBar, DayBarReachesOnePastTheMonthsEnd) {
    const std::vector<RangeCase> cases = {
        {2000, 2, 30},  {2004, 2, 30}, {2001, 2, 29}, {2005, 2, 29},  {2001, 4, 31},
        {2001, 11, 31}, {2001, 1, 32}, {2001, 8, 32}, {2049, 12, 32},
    };
    for (const RangeCase& c : cases) {
        MainWindowModel model = test::dateChart(c.y, c.m, 1, 1, 1);
        const ScrollControl& day = model.state().VScroll1[2];
        EXPECT_EQ(day.min, 0) << c.y << "-" << c.m;
        EXPECT_EQ(day.max, c.dayMax) << c.y << "-" << c.m;
    }
}

TEST(DateBar, HourBarLabelsThePeriodAndCastsIt) {
    MainWindowModel model = test::dateChart(1990, 5, 5, 2, 1);
    const std::vector<std::pair<int, int>> periods = {{1, 0}, {12, 22}, {13, 23}};
    for (const auto& [period, hour] : periods) {
        model.scrollDateBar(3, period);
        EXPECT_EQ(model.state().Label3[3], model.names().HourNames(period)) << period;
        EXPECT_EQ(model.chart().DateState.Hour, hour) << period;
    }
    // 晚子 belongs to the next day for the lunar date and the pillars; the shown date stays.
    EXPECT_EQ(test::shownDate(model), "1990-5-5");
    const ChartRecord late = model.chart();
    model.scrollDateBar(2, 6);
    model.scrollDateBar(3, 1);
    EXPECT_EQ(late.DateState.LunarDay, model.chart().DateState.LunarDay);
    EXPECT_EQ(late.Pillars, model.chart().Pillars);
    EXPECT_EQ(late.BirthInfo(3, 1), 5);
}

// ---- The person source ------------------------------------------------------------------

TEST(DateBar, PersonChartsCannotGoBeforeTheBirth) {
    MainWindowModel model = test::personChart(test::person("甲", 1, 1975, 6, 10, 3));
    model.clickView(1);
    ASSERT_TRUE(model.state().dateBarEnabled);
    model.scrollDateBar(0, 1974);
    EXPECT_EQ(test::shownDate(model), "1975-6-10");
    EXPECT_EQ(model.state().Label6[1], "1") << "the birth year itself is age 1";
    // The bar only chooses the moment: the person's chart is not cast again.
    EXPECT_EQ(test::chartDate(model), "1975-6-10");
    EXPECT_EQ(model.chart().PersonName, "甲");
    EXPECT_EQ(model.view(), View::Decade);
}

TEST(DateBar, NowLowersTheLowerBoundUntilTheNextCast) {
    MainWindowModel model = test::personChart(test::person("甲", 1, 1975, 6, 10, 3));
    model.clickView(3);
    model.clickNow({2026, 3, 4, 1, 30});
    EXPECT_EQ(test::isoDate(model.values().dateLower), "1901-1-1");
    EXPECT_EQ(test::shownDate(model), "2026-3-4");
    EXPECT_EQ(model.state().VScroll1[3].value, 2);
    model.scrollDateBar(0, 1974);
    EXPECT_EQ(test::shownDate(model), "1974-3-4");
    model.clickNow({2026, 3, 4, 23, 10});
    EXPECT_EQ(model.state().VScroll1[3].value, 13);
    EXPECT_EQ(model.state().Label3[3], model.names().HourNames(13));
    // The next cast puts the bound back on the birth date.
    model.castPerson(test::person("乙", 0, 1980, 2, 29, 5), test::kClock);
    EXPECT_EQ(test::isoDate(model.values().dateLower), "1980-2-29");
}

TEST(DateBar, LockedInThePersonsNatalView) {
    MainWindowModel model = test::personChart(test::person("甲", 1, 1975, 6, 10, 3));
    EXPECT_FALSE(model.state().dateBarEnabled);
    model.scrollDateBar(0, 2000);
    EXPECT_EQ(test::shownDate(model), "2026-1-2");
    model.clickView(2);
    EXPECT_TRUE(model.state().dateBarEnabled);
    model.clickView(0);
    EXPECT_FALSE(model.state().dateBarEnabled);
}

}  // namespace
}  // namespace orv
