#pragma once
// The date being charted: a Gregorian date and clock hour in, its lunar date and pillars out.

#include "shared/Tables.h"

namespace orv {

struct DateRecord {
    // Set by the caller.
    int SolarYear = 0;   // 1901..2049
    int SolarMonth = 0;  // 1..12
    int SolarDay = 0;    // day of month
    int Hour = 0;        // 0, 2, .. 22 for 早子 .. 亥; 23 for the late 子 period
    // Set by convertDate.
    int LunarYear = 0;   // named by the Gregorian year in which the lunar year begins
    int LunarMonth = 0;  // 1..12; a leap month carries the number of the month it follows
    int LunarDay = 0;    // 1..30
    int HourBranch = 0;  // 1..12
    int LeapFlag = 0;    // 2 in a leap month, 1 otherwise
    // Set by computePillars: days from the jie term of the date's own month, the term day being 1.
    int TermDays = 0;

    bool operator==(const DateRecord&) const = default;
};

// Pillars(i, 1) is the stem and Pillars(i, 2) the branch of pillar i: 1 year, 2 month, 3 day,
// 4 hour.
using PillarTable = Grid<int, 4, 2>;

}  // namespace orv
