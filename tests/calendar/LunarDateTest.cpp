// Known answers for the lunar date of a Gregorian date and hour: new years, leap months, the
// late 子 period, month and year ends, and the 1903 row that runs one day past its year.

#include <gtest/gtest.h>

#include <array>

#include "calendar/CalendarCases.h"
#include "calendar/LunarCalendar.h"
#include "shared/HourPeriod.h"

namespace orv::test {
namespace {

struct LunarCase {
    int year, month, day, hour;
    int lunarYear, lunarMonth, lunarDay, leapFlag;
    const char* why;
};

const LunarCase kLunarCases[] = {
    // Before the 2000 new year (5 February) the 1999 row is used, at any hour.
    {2000, 1, 15, 0, 1999, 12, 9, 1, "before the new year, early 子"},
    {2000, 1, 15, 12, 1999, 12, 9, 1, "before the new year, 午"},
    {2000, 1, 15, 22, 1999, 12, 9, 1, "before the new year, 亥"},
    {2000, 1, 15, 23, 1999, 12, 10, 1, "late 子 is the next lunar day"},
    {2000, 2, 4, 0, 1999, 12, 29, 1, "last day of lunar 1999"},
    {2000, 2, 5, 0, 2000, 1, 1, 1, "new-year day of 2000"},
    // January and February 1901 before its new year (19 February) convert with the 1900 row.
    {1901, 1, 1, 0, 1900, 11, 11, 1, "first chartable day"},
    {1901, 2, 18, 0, 1900, 12, 30, 1, "eve of the 1901 new year"},
    {1901, 2, 19, 0, 1901, 1, 1, 1, "new-year day of 1901"},
    {1901, 2, 18, 23, 1901, 1, 1, 1, "late 子 on the new-year eve"},
    // 1957 has a 29-day leap eighth month after a 30-day eighth month.
    {1957, 9, 23, 0, 1957, 8, 30, 1, "last day of month 8"},
    {1957, 9, 24, 0, 1957, 8, 1, 2, "first day of the leap eighth month"},
    {1957, 10, 22, 0, 1957, 8, 29, 2, "last day of the leap eighth month"},
    {1957, 10, 23, 0, 1957, 9, 1, 1, "month 9 follows the leap month"},
    // 1906: the leap fourth month has 30 days, the fourth month only 29.
    {1906, 5, 22, 0, 1906, 4, 29, 1, "month 4 ends on day 29"},
    {1906, 5, 23, 0, 1906, 4, 1, 2, "leap month 4 begins"},
    {1906, 6, 21, 0, 1906, 4, 30, 2, "leap month 4 runs to day 30"},
    {1906, 6, 22, 0, 1906, 5, 1, 1, "month 5 follows"},
    {1907, 2, 12, 0, 1906, 12, 30, 1, "the last day of the year is the last of month 12"},
    {1907, 2, 13, 0, 1907, 1, 1, 1, "new-year day of 1907"},
    // Leap months written in hexadecimal: "A" in 1984, "B" in 2033.
    {1984, 11, 22, 0, 1984, 10, 30, 1, "month 10 of 1984 ends"},
    {1984, 11, 23, 0, 1984, 10, 1, 2, "leap month 10 of 1984"},
    {2033, 12, 21, 0, 2033, 11, 30, 1, "month 11 of 2033 ends"},
    {2033, 12, 22, 0, 2033, 11, 1, 2, "leap month 11 of 2033"},
    {2034, 1, 19, 0, 2033, 11, 29, 2, "leap month 11 crosses the Gregorian year"},
    {2034, 1, 20, 0, 2033, 12, 1, 1, "month 12 after the leap month 11"},
    // 1903: the row's months run one day past the 1904 new year; month 12 ends on day 29.
    {1904, 1, 18, 0, 1903, 12, 1, 1, "month 12 of 1903 begins"},
    {1904, 2, 15, 0, 1903, 12, 29, 1, "month 12 of 1903 never reaches day 30"},
    {1904, 2, 16, 0, 1904, 1, 1, 1, "new-year day of 1904"},
    {1904, 2, 15, 23, 1904, 1, 1, 1, "late 子 of the 1903 year's last day"},
    // The late 子 period on the last day of a month, of February and of the year.
    {2001, 1, 31, 23, 2001, 1, 9, 1, "31 January late 子 is 1 February"},
    {2000, 2, 29, 23, 2000, 1, 26, 1, "29 February late 子 is 1 March"},
    {2001, 2, 28, 23, 2001, 2, 7, 1, "28 February late 子 is 1 March"},
    {2000, 12, 31, 23, 2000, 12, 7, 1, "31 December late 子 is 1 January"},
    {2049, 12, 31, 23, 2049, 12, 8, 1, "the last chartable hour"},
    {2049, 12, 31, 0, 2049, 12, 7, 1, "the last chartable day"},
    // Leap months from published almanacs.
    {2001, 5, 23, 0, 2001, 4, 1, 2, "閏四月初一 2001"},
    {2001, 6, 1, 0, 2001, 4, 10, 2, "閏四月初十 2001"},
    {2014, 10, 24, 0, 2014, 9, 1, 2, "閏九月初一 2014"},
    {2017, 7, 23, 0, 2017, 6, 1, 2, "閏六月初一 2017"},
    {2020, 5, 23, 0, 2020, 4, 1, 2, "閏四月初一 2020"},
    {2023, 3, 22, 0, 2023, 2, 1, 2, "閏二月初一 2023"},
    // Famous days whose lunar dates every almanac prints.
    {1911, 10, 10, 12, 1911, 8, 19, 1, "武昌起義, 八月十九"},
    {1949, 10, 1, 12, 1949, 8, 10, 1, "1949-10-01, 八月初十"},
    {1997, 7, 1, 0, 1997, 5, 27, 1, "1997-07-01, 五月廿七"},
    {2008, 8, 8, 20, 2008, 7, 8, 1, "2008-08-08, 七月初八"},
};

TEST(LunarDate, KnownAnswers) {
    for (const LunarCase& c : kLunarCases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day << " " << c.hour
                                        << ":00, " << c.why);
        const Converted got = convertDate(c.year, c.month, c.day, c.hour);
        EXPECT_EQ(got.state.LunarYear, c.lunarYear);
        EXPECT_EQ(got.state.LunarMonth, c.lunarMonth);
        EXPECT_EQ(got.state.LunarDay, c.lunarDay);
        EXPECT_EQ(got.state.LeapFlag, c.leapFlag);
    }
}

// Lunar new-year days 1901..2049 as almanacs print them (day 1 of month 1, not a leap month).
TEST(LunarDate, NewYearDaysFromAlmanacs) {
    struct Day {
        int year, month, day;
    };
    const Day newYears[] = {
        {1912, 2, 18}, {1930, 1, 30}, {1949, 1, 29}, {1950, 2, 17}, {1966, 1, 21}, {1976, 1, 31},
        {1984, 2, 2},  {1997, 2, 7},  {2000, 2, 5},  {2001, 1, 24}, {2008, 2, 7},  {2010, 2, 14},
        {2012, 1, 23}, {2020, 1, 25}, {2023, 1, 22}, {2024, 2, 10}, {2033, 1, 31}, {2049, 2, 2},
    };
    for (const Day& d : newYears) {
        SCOPED_TRACE(testing::Message() << d.year << "-" << d.month << "-" << d.day);
        const auto lunar = lunarDateOf(d.year, d.month, d.day);
        ASSERT_TRUE(lunar.has_value());
        EXPECT_EQ(*lunar, (LunarDate{d.year, 1, 1, false}));
        const auto eve = lunarDateOf(d.year, d.month, d.day - 1);
        ASSERT_TRUE(eve.has_value());
        EXPECT_EQ(eve->year, d.year - 1);
        EXPECT_EQ(eve->month, 12);
    }
}

TEST(LunarDate, HourBranchOfEveryHourPeriod) {
    for (int s = 1; s <= 13; ++s) {
        const Converted got = convertDate(2000, 6, 15, HourPeriod::fromNumber(s).clockHour());
        EXPECT_EQ(got.state.HourBranch, s == 13 ? 1 : s) << "hour period " << s;
    }
}

// The late 子 period is read as the next day, but the caller's Gregorian date stays as entered.
TEST(LunarDate, LateZiKeepsTheEnteredSolarDate) {
    const Converted got = convertDate(2000, 12, 31, 23);
    EXPECT_EQ(got.state.SolarYear, 2000);
    EXPECT_EQ(got.state.SolarMonth, 12);
    EXPECT_EQ(got.state.SolarDay, 31);
    EXPECT_EQ(got.state.Hour, 23);
    EXPECT_EQ(got.state.HourBranch, 1);
}

TEST(LunarDate, DayOnePastTheMonthEndIsTheFirstOfTheNext) {
    EXPECT_EQ(lunarDateOf(2000, 12, 32), lunarDateOf(2001, 1, 1));
    EXPECT_EQ(lunarDateOf(2001, 2, 29), lunarDateOf(2001, 3, 1));
    EXPECT_EQ(lunarDateOf(2000, 2, 30), lunarDateOf(2000, 3, 1));
    EXPECT_EQ(lunarDateOf(2000, 4, 31), lunarDateOf(2000, 5, 1));
}

TEST(LunarDate, NothingOutsideTheChartYearsOrTheCalendar) {
    EXPECT_FALSE(lunarDateOf(1900, 12, 31).has_value());
    EXPECT_FALSE(lunarDateOf(2050, 1, 1).has_value());
    EXPECT_FALSE(lunarDateOf(1, 1, 1).has_value());
    EXPECT_FALSE(lunarDateOf(2001, 2, 30).has_value());
    EXPECT_FALSE(lunarDateOf(2001, 13, 1).has_value());
    EXPECT_FALSE(lunarDateOf(2001, 0, 1).has_value());
    EXPECT_FALSE(lunarDateOf(2001, 1, 0).has_value());
    EXPECT_FALSE(lunarDateOf(2001, 1, -5).has_value());
}

// A date that cannot convert leaves every result field as the caller had it.
TEST(LunarDate, UnconvertibleDateLeavesTheRecordAlone) {
    for (const int year : {1900, 2050, 3000, -1}) {
        const Converted got = convertDate(year, 6, 1, 12);
        EXPECT_EQ(got.state.LunarYear, 0) << year;
        EXPECT_EQ(got.state.LunarMonth, 0) << year;
        EXPECT_EQ(got.state.LunarDay, 0) << year;
        EXPECT_EQ(got.state.LeapFlag, 0) << year;
        EXPECT_EQ(got.pillars, PillarTable{}) << year;
    }
}

// The record of a date at an hour period keeps the date as given and the period's clock hour,
// and reads the late 子 period as the next day: 1975-08-21 is the fifteenth of the seventh
// lunar month, its late 子 the sixteenth, as the almanac has them.
TEST(DateRecord, MadeFromADateAndAnHourPeriod) {
    using namespace std::chrono;
    PillarTable late, nextEarly;
    const DateRecord r = dateRecordOf(year{1975} / 8 / 21, HourPeriod::fromNumber(13), late);
    EXPECT_EQ((std::array{r.SolarYear, r.SolarMonth, r.SolarDay, r.Hour}),
              (std::array{1975, 8, 21, 23}));
    EXPECT_EQ((std::array{r.LunarYear, r.LunarMonth, r.LunarDay, r.LeapFlag, r.HourBranch}),
              (std::array{1975, 7, 16, 1, 1}));
    const DateRecord next = dateRecordOf(year{1975} / 8 / 22, HourPeriod::fromNumber(1), nextEarly);
    EXPECT_EQ(late, nextEarly);
    EXPECT_EQ(r.TermDays, next.TermDays);
    PillarTable pillars;
    const DateRecord noon = dateRecordOf(year{1975} / 8 / 21, HourPeriod::fromNumber(7), pillars);
    EXPECT_EQ((std::array{noon.Hour, noon.LunarDay, noon.HourBranch}), (std::array{12, 15, 7}));
    PillarTable outside;
    const DateRecord none = dateRecordOf(year{2050} / 1 / 1, HourPeriod::fromNumber(1), outside);
    EXPECT_EQ(none.LunarYear, 0);
    EXPECT_EQ(outside, PillarTable{});
}

}  // namespace
}  // namespace orv::test

namespace orv {
namespace {

// Lunar dates as a family brings them, to the Gregorian date the chart is cast from.
TEST(LunarEntry, KnownDatesAndRefusals) {
    using namespace std::chrono;
    struct Case {
        const char* what;
        LunarDate lunar;
        std::optional<year_month_day> gregorian;
    };
    const std::vector<Case> cases = {
        {"the lunar new year of 1975", {1975, 1, 1, false}, year{1975} / 2 / 11},
        {"15th of the 7th month of 1975", {1975, 7, 15, false}, year{1975} / 8 / 21},
        {"the leap 4th month of 2001, its 1st day", {2001, 4, 1, true}, year{2001} / 5 / 23},
        {"the leap 4th month of 2001, its 10th day", {2001, 4, 10, true}, year{2001} / 6 / 1},
        {"no leap month in 2002", {2002, 4, 1, true}, std::nullopt},
        {"a leap month other than the year's", {2001, 5, 1, true}, std::nullopt},
        {"the first day of the range, 11th of the 11th month of 1900",
         {1900, 11, 11, false},
         year{1901} / 1 / 1},
        {"a day before it", {1900, 11, 10, false}, std::nullopt},
        {"the 12th month of 1900, a month before the new year of 1901",
         {1900, 12, 1, false},
         year{1901} / 1 / 20},
        {"the last day of the range", {2049, 12, 7, false}, year{2049} / 12 / 31},
        {"a day after it", {2049, 12, 8, false}, std::nullopt},
        {"a year past the table", {2050, 1, 1, false}, std::nullopt},
        {"month 13", {1975, 13, 1, false}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(gregorianOfLunar(c.lunar), c.gregorian) << c.what;
}

// A month of 29 days has no 30th; its 29th day is followed by the next month's first.
TEST(LunarEntry, TheThirtiethOnlyInAMonthOfThirty) {
    using namespace std::chrono;
    int checked = 0;
    for (int m = 1; m < 12; ++m) {
        const int length = lunarMonthLength(1975, m, false);
        ASSERT_TRUE(length == 29 || length == 30) << m;
        const auto last = gregorianOfLunar({1975, m, length, false});
        ASSERT_TRUE(last.has_value()) << m;
        EXPECT_FALSE(gregorianOfLunar({1975, m, length + 1, false}).has_value()) << m;
        if (leapMonthOf(1975) == m) continue;
        EXPECT_EQ(gregorianOfLunar({1975, m + 1, 1, false}),
                  year_month_day{sys_days{*last} + days{1}})
            << m;
        checked += length == 29 ? 1 : 0;
    }
    EXPECT_GT(checked, 0) << "1975 has months of 29 days";
}

// Every day of the range turns into a lunar date and back into itself.
TEST(LunarEntry, EveryDayRoundTrips) {
    using namespace std::chrono;
    for (sys_days d = sys_days{year{1901} / 1 / 1}; d <= sys_days{year{2049} / 12 / 31};
         d += days{1}) {
        const year_month_day g{d};
        const auto lunar = lunarDateOf(static_cast<int>(g.year()),
                                       static_cast<int>(static_cast<unsigned>(g.month())),
                                       static_cast<int>(static_cast<unsigned>(g.day())));
        ASSERT_TRUE(lunar.has_value());
        ASSERT_EQ(gregorianOfLunar(*lunar), g)
            << static_cast<int>(g.year()) << "-" << static_cast<unsigned>(g.month()) << "-"
            << static_cast<unsigned>(g.day());
    }
}

}  // namespace
}  // namespace orv
