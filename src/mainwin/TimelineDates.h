#pragma once
// Where the date bar goes for a row of the life's timeline: a date whose year pillar is the
// row's year, so that the year view shows that year's 太歲 and the decade view that decade.

#include <chrono>
#include <optional>

#include "mainwin/Timeline.h"

namespace orv {

// The date with `from`'s month and day in `year` (the last day of a shorter month), moved
// forward to the first day of the year pillar when it falls before 立春; the pillar is read at
// the clock hour of `hourPeriod`. Nothing for a year outside the calendar (1901..2049).
std::optional<std::chrono::year_month_day> dateInPillarYear(int year,
                                                            const std::chrono::year_month_day& from,
                                                            int hourPeriod);

// `from` when its year pillar already lies within the decade's years, else a date of the
// decade's first year (dateInPillarYear), else of its first year inside the calendar.
std::optional<std::chrono::year_month_day> dateInDecade(const DecadeRow& decade,
                                                        const std::chrono::year_month_day& from,
                                                        int hourPeriod);

}  // namespace orv
