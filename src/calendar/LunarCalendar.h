#pragma once
// Gregorian to lunar conversion and the four pillars of a date.

#include <chrono>
#include <optional>

#include "calendar/DateState.h"
#include "shared/Branch.h"
#include "shared/HourPeriod.h"
#include "shared/Stem.h"

namespace orv {

struct LunarDate {
    int year = 0;
    int month = 0;
    int day = 0;
    bool leap = false;
    bool operator==(const LunarDate&) const = default;
};

// The lunar date of a Gregorian date. The day may be one past the month's end (the following
// day, for the late 子 period). Only years 1901..2049 convert; any other gives no result.
std::optional<LunarDate> lunarDateOf(int year, int month, int day);

// The Gregorian date of a lunar date: year as the table names it (by the Gregorian year in
// which the lunar year begins), month 1..12, leap for the leap month that follows that month,
// day 1..29 or 30 as the month has it. Nothing for a month or day the table does not have, or
// a date outside 1901-01-01 .. 2049-12-31.
std::optional<std::chrono::year_month_day> gregorianOfLunar(const LunarDate& lunar);

// The days of a lunar month (29 or 30), 0 when the table has no such month; the month after
// which a lunar year has its leap month, 0 for none.
int lunarMonthLength(int lunarYear, int month, bool leap);
int leapMonthOf(int lunarYear);

// Converts DateState's Gregorian date and hour into its lunar fields, then runs computePillars.
// A date outside 1901..2049 leaves the lunar fields and the pillars as they were.
void convertDate(DateRecord& DateState, PillarTable& Pillars);

// The date record of a Gregorian date at an hour period, converted by convertDate, its pillars
// written to `pillars`: the one way a record is made from a date.
DateRecord dateRecordOf(std::chrono::year_month_day date, HourPeriod hour, PillarTable& pillars);

// The four pillars and TermDays of DateState's date; the late 子 period counts as the next day.
void computePillars(DateRecord& DateState, PillarTable& Pillars);

// The stem and branch that name a year in the sixty cycle, 1984 (and 4, 1924 ..) being 甲子:
// the year less 3, on the stems' and branches' own wrapping counts.
struct YearName {
    Stem stem;
    Branch branch;
};
constexpr YearName yearName(int year) {
    return {Stem::of(year - 3), Branch::of(year - 3)};
}

// Position 1..60 of a stem-branch pair in the sixty cycle (甲子 = 1 .. 癸亥 = 60); 0 for a pair of
// unlike polarity or numbers outside the stems and branches.
// The position is the n with n - 1 = stem - 1 modulo 10 and branch - 1 modulo 12:
// 6 (stem - 1) - 5 (branch - 1) modulo 60 is it, found at once rather than by a search of the
// sixty (the main window asks for it several times a chart).
constexpr int cycleIndex(int stem, int branch) {
    if (stem < 1 || stem > 10 || branch < 1 || branch > 12 || (stem - branch) % 2 != 0) return 0;
    return ((6 * (stem - 1) - 5 * (branch - 1)) % 60 + 60) % 60 + 1;
}

static_assert(cycleIndex(1, 1) == 1 && cycleIndex(10, 12) == 60 && cycleIndex(1, 11) == 11 &&
              cycleIndex(1, 2) == 0);
// Every position n of the cycle is found from its own stem and branch.
static_assert([] {
    for (int n = 1; n <= 60; ++n) {
        if (cycleIndex((n - 1) % 10 + 1, (n - 1) % 12 + 1) != n) return false;
    }
    return true;
}());

}  // namespace orv
