#pragma once
// Gregorian to lunar conversion and the four pillars of a date.

#include <optional>

#include "calendar/DateState.h"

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

// Converts DateState's Gregorian date and hour into its lunar fields, then runs computePillars.
// A date outside 1901..2049 leaves the lunar fields and the pillars as they were.
void convertDate(DateRecord& DateState, PillarTable& Pillars);

// The four pillars and TermDays of DateState's date; the late 子 period counts as the next day.
void computePillars(DateRecord& DateState, PillarTable& Pillars);

// Position 1..60 of a stem-branch pair in the sixty cycle (甲子 = 1 .. 癸亥 = 60); 0 for a pair of
// unlike polarity or numbers outside the stems and branches.
constexpr int cycleIndex(int stem, int branch) {
    if (stem < 1 || stem > 10 || branch < 1 || branch > 12 || (stem - branch) % 2 != 0) return 0;
    for (int n = 1; n <= 60; ++n) {
        if ((n - 1) % 10 + 1 == stem && (n - 1) % 12 + 1 == branch) return n;
    }
    return 0;
}

static_assert(cycleIndex(1, 1) == 1 && cycleIndex(10, 12) == 60 && cycleIndex(1, 11) == 11 &&
              cycleIndex(1, 2) == 0);

}  // namespace orv
