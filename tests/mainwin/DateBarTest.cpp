/*
 * Drives the window model's year, month, day and period bars as a user would, then tests the same
 * moves on the plain DateBar value through functions that take the bounds as an argument. The
 * model tests scroll a bar and compare the shown date, the chart and the bar positions, because in
 * the date source a scroll also casts a new chart. The value tests need no window and pin what
 * happens at month ends, at year edges and at both bounds. The last group uses a person's chart,
 * where the lower bound is the birth date and the bar may be locked, so a view has to be chosen
 * before scrolling.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MainWinFixtures.h"
#include "mainwin/DateBar.h"
#include "shared/HourPeriod.h"

namespace orv {
namespace {

// Dates are compared as unpadded text, such as "2009-1-15", so a failure prints a readable date.
// Nothing is validated: a day 32 left in a record would come out as "2049-1-32" and fail the
// comparison instead of being normalised.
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
    // The raw position the bar is sent to. It may lie just outside the month or year, such as day
    // 0 or month 13, and that is what asks for a roll.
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
    // The first three bars are year, month and day. After month 13 from 2008-12-15 they must read
    // 2009, 1 and 15; a month bar still at 13 would make the next scroll start from a wrong place.
    const auto& bars = model.state().VScroll1;
    EXPECT_EQ((Ymd{bars[0].value, bars[1].value, bars[2].value}.text()), shown.text()) << what;
}

// Month 13 and month 0 mean one month on or back from the shown month, not a fixed January or
// December: 2009-3-31 sent to 13 becomes April, shortened to the 30th. A roll past a bound lands
// on the bound itself, so 2049-12-15 becomes 2049-12-31, whereas a year that is too large is only
// limited to 2049 and keeps 15 June.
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
        // The start is asserted first, since a wrong starting date would make the result of the
        // step meaningless. A failure here leaves the whole test, so the cases after it do not
        // run.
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
        // The day rolls in the calendar's first and last years as in any other: only the bounds
        // stop it, so no day 32 is cast and no date line of zeros is written.
        expectSettledOn(model, c.shown, c.what);
    }
}

// One model takes all the steps in turn, so each starts from what the one before left behind, and
// the order of the list matters.
TEST(DateBar, EveryStepInTheDateSourceCastsTheShownMoment) {
    MainWindowModel model = test::dateChart(2008, 2, 27, 5, 0);
    const std::vector<std::pair<int, int>> steps = {
        {2, 28}, {2, 29}, {2, 30}, {3, 6}, {1, 0}, {0, 2010}, {3, 13}, {2, 0},
    };
    for (const auto& [bar, value] : steps) {
        model.scrollDateBar(bar, value);
        const std::string what = "bar " + std::to_string(bar) + " to " + std::to_string(value);
        // Read back from the fourth bar after each step, because two of the steps change the
        // period and the chart's hour must follow it.
        const int period = model.state().VScroll1[3].value;
        EXPECT_EQ(test::chartDate(model), test::shownDate(model)) << what;
        EXPECT_EQ(model.chart().DateState.Hour, HourPeriod::fromNumber(period).clockHour()) << what;
        EXPECT_EQ(model.chart().BirthInfo(5, 2), 0) << what << ": the prompt's sex stays";
        EXPECT_EQ(model.state().Label6[1], "") << what << ": no age in the date source";
    }
    // The path is 28 and 29 February 2008, then day 30 rolls to 1 March; month 0 goes back to 1
    // February, the year becomes 2010, and day 0 gives 31 January. The hour is 23 because period
    // 13 was set before that last day step and must survive it.
    EXPECT_EQ(test::shownDate(model), "2010-1-31");
    EXPECT_EQ(model.chart().DateState.Hour, 23);
}

struct RangeCase {
    int y, m;
    int dayMax;
};

// The range runs from 0 to the month's length plus one, so a single step can leave the month at
// either end: 30 for February 2000, 29 for February 2001. December 2049 still reaches 32, although
// the upper bound then holds the date in place.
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
    // Periods 1 and 13 both belong to 子 but lie at opposite ends of the same date, so they must
    // give different clock hours, 0 and 23.
    const std::vector<std::pair<int, int>> periods = {{1, 0}, {12, 22}, {13, 23}};
    for (const auto& [period, hour] : periods) {
        model.scrollDateBar(3, period);
        EXPECT_EQ(model.state().Label3[3], model.names().HourNames(period)) << period;
        EXPECT_EQ(model.chart().DateState.Hour, hour) << period;
    }
    // 晚子 belongs to the next day for the lunar date and the pillars; the shown date stays.
    EXPECT_EQ(test::shownDate(model), "1990-5-5");
    // A copy is needed here, because the two scrolls below cast new charts into the model. They
    // move to period 1 of 6 May, whose lunar day and pillars must equal those of period 13 on 5
    // May.
    const ChartRecord late = model.chart();
    model.scrollDateBar(2, 6);
    model.scrollDateBar(3, 1);
    EXPECT_EQ(late.DateState.LunarDay, model.chart().DateState.LunarDay);
    EXPECT_EQ(late.Pillars, model.chart().Pillars);
    EXPECT_EQ(late.BirthInfo(3, 1), 5);
}

// ---- The value and its steps --------------------------------------------------------------

using namespace std::chrono;

// The date is put together unchecked, as chrono's slash operators do not reject a day the month
// lacks, so callers must pass a real date.
DateBar barOn(int y, unsigned m, unsigned d, int period = 1) {
    return {year{y} / month{m} / day{d}, HourPeriod::fromNumber(period)};
}

std::string iso(const DateBar& bar) {
    const year_month_day& d = bar.date;
    return Ymd{static_cast<int>(d.year()), static_cast<int>(static_cast<unsigned>(d.month())),
               static_cast<int>(static_cast<unsigned>(d.day()))}
        .text();
}

using DateStep = DateBar (*)(const DateBar&, const DateBounds&);

// The step is held as a function pointer, so one loop can run day, month and year steps alike,
// each case with its own bounds.
struct ValueCase {
    const char* what;
    DateStep step;
    DateBar from;
    DateBounds bounds;
    const char* to;
};

// A person's bounds: from the birth to the calendar's end.
constexpr DateBounds bornOn(int y, unsigned m, unsigned d) {
    return {year{y} / month{m} / day{d}, kCalendarBounds.upper};
}

// Month steps are coarser than day steps near a bound: within the bound's own year they go
// straight to it, so 15 May 2049 becomes 31 December and not 15 June. From 15 January 1981 a
// person born in February 1980 still gets an ordinary step back, to 15 December 1980.
TEST(DateBarValue, DateStepsAtMonthEndsYearEdgesAndBounds) {
    const DateBounds calendar = kCalendarBounds;
    const std::vector<ValueCase> cases = {
        {"day on across the year", nextDay, barOn(2008, 12, 31), calendar, "2009-1-1"},
        {"day on past 29 Feb", nextDay, barOn(2008, 2, 29), calendar, "2008-3-1"},
        {"day on at the upper bound stays", nextDay, barOn(2049, 12, 31), calendar, "2049-12-31"},
        {"day on in the last year", nextDay, barOn(2049, 1, 31), calendar, "2049-2-1"},
        {"day back into a leap February", previousDay, barOn(2008, 3, 1), calendar, "2008-2-29"},
        {"day back at the lower bound stays", previousDay, barOn(1901, 1, 1), calendar, "1901-1-1"},
        {"day back in the first year", previousDay, barOn(1901, 3, 1), calendar, "1901-2-28"},
        // The check looks at the previous month's last day: in the birth month it fails and the
        // date goes to the birth, however far from it the step began.
        {"day back in the birth month", previousDay, barOn(1980, 2, 20), bornOn(1980, 2, 10),
         "1980-2-10"},
        {"day back in the month after the birth", previousDay, barOn(1980, 3, 5),
         bornOn(1980, 2, 29), "1980-3-4"},
        {"month on from 31 January", nextMonth, barOn(2009, 1, 31), calendar, "2009-2-28"},
        {"month on from 31 January of a leap year", nextMonth, barOn(2008, 1, 31), calendar,
         "2008-2-29"},
        {"month on across the year", nextMonth, barOn(2008, 12, 15), calendar, "2009-1-15"},
        {"month on in the last year goes to the bound", nextMonth, barOn(2049, 5, 15), calendar,
         "2049-12-31"},
        {"month back across the year", previousMonth, barOn(2008, 1, 31), calendar, "2007-12-31"},
        {"month back from 31 March", previousMonth, barOn(2009, 3, 31), calendar, "2009-2-28"},
        {"month back in the first year goes to the bound", previousMonth, barOn(1901, 6, 15),
         calendar, "1901-1-1"},
        {"month back in the birth year goes to the birth", previousMonth, barOn(1980, 4, 10),
         bornOn(1980, 2, 29), "1980-2-29"},
        {"month back into the birth year", previousMonth, barOn(1981, 1, 15), bornOn(1980, 2, 29),
         "1980-12-15"},
        {"year on from 29 February", nextYear, barOn(2008, 2, 29), calendar, "2009-2-28"},
        {"year back from 29 February", previousYear, barOn(2008, 2, 29), calendar, "2007-2-28"},
        {"year on at the last year stays", nextYear, barOn(2049, 6, 15), calendar, "2049-6-15"},
        {"year back before the birth goes to the birth", previousYear, barOn(1975, 3, 1),
         bornOn(1975, 6, 10), "1975-6-10"},
    };
    for (const ValueCase& c : cases) {
        const DateBar next = c.step(c.from, c.bounds);
        EXPECT_EQ(iso(next), c.to) << c.what;
        EXPECT_EQ(next.period, c.from.period) << c.what << ": the period stays";
    }
}

// A year out of range is limited and the day then shortened, so 29 February sent to 2100 gives
// 2049-2-28. A day or month that does not exist leaves the date as it was, unlike on the window's
// bars, where it means a roll.
TEST(DateBarValue, FieldsSetOneByOneKeepTheMonthsLengthAndTheBounds) {
    const DateBar from = barOn(2008, 1, 31, 5);
    EXPECT_EQ(iso(withMonth(from, 2, kCalendarBounds)), "2008-2-29");
    EXPECT_EQ(iso(withYear(barOn(2008, 2, 29), 2100, kCalendarBounds)), "2049-2-28");
    EXPECT_EQ(iso(withYear(barOn(2008, 2, 29), 1800, kCalendarBounds)), "1901-2-28");
    EXPECT_EQ(iso(withDay(from, 32, kCalendarBounds)), "2008-1-31") << "no 32 January";
    EXPECT_EQ(iso(withMonth(from, 13, kCalendarBounds)), "2008-1-31") << "no month 13";
    EXPECT_EQ(iso(withDay(barOn(1975, 6, 20), 5, bornOn(1975, 6, 10))), "1975-6-10");

    // Set field by field, a date reached through a shorter month still ends where it was sent:
    // 31 March 2008 to 29 February 2008 passes through 29 February on the month.
    const DateBar set =
        setTo(barOn(2023, 3, 31), year{2008} / 2 / 29, HourPeriod::fromNumber(13), kCalendarBounds);
    EXPECT_EQ(iso(set), "2008-2-29");
    EXPECT_TRUE(set.period.isLateZi());
    EXPECT_EQ(iso(setTo(barOn(2000, 1, 1), year{1974} / 3 / 4, HourPeriod::fromNumber(1),
                        bornOn(1975, 6, 10))),
              "1975-6-10");
}

TEST(DateBarValue, PeriodsStopAtBothZiWithoutTouchingTheDate) {
    const DateBar late = barOn(1990, 5, 5, 13);
    EXPECT_EQ(nextPeriod(late), late) << "晚子 does not roll into the next day";
    EXPECT_EQ(previousPeriod(barOn(1990, 5, 5, 1)), barOn(1990, 5, 5, 1));
    EXPECT_EQ(nextPeriod(barOn(1990, 5, 5, 12)), late);
    EXPECT_EQ(previousPeriod(late), barOn(1990, 5, 5, 12));
    // A default-built HourPeriod stands for no period, and setting it must leave the bar
    // unchanged.
    EXPECT_EQ(withPeriod(late, HourPeriod()), late) << "no period is not a step";
}

// ---- The person source ------------------------------------------------------------------

TEST(DateBar, PersonChartsCannotGoBeforeTheBirth) {
    MainWindowModel model = test::personChart(test::person("甲", 1, 1975, 6, 10, 3));
    // The bar is locked in the natal view that a person's chart opens in, so another view has to
    // be chosen before the scroll can have an effect.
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
    // Half past one falls in period 2, and 23:10 further down in period 13. Once the lower bound
    // is back at 1901, the year 1974 is accepted with its month and day kept, although it lies
    // before the birth in 1975.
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
    // Scrolling while locked must change nothing: the model itself ignores the call, and the date
    // stays where the fixture put it. Returning to view 0 must lock the bar again.
    model.scrollDateBar(0, 2000);
    EXPECT_EQ(test::shownDate(model), "2026-1-2");
    model.clickView(2);
    EXPECT_TRUE(model.state().dateBarEnabled);
    model.clickView(0);
    EXPECT_FALSE(model.state().dateBarEnabled);
}

}  // namespace
}  // namespace orv
