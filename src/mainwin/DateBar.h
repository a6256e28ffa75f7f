#pragma once
// The date bar under the chart: a Gregorian date and an hour period, moved by steps that keep
// the date inside its bounds. Every step is a pure function from one value to the next.

#include <chrono>

#include "shared/HourPeriod.h"

namespace orv {

// The dates the date bar may show, both ends included.
struct DateBounds {
    std::chrono::year_month_day lower;
    std::chrono::year_month_day upper;
    bool operator==(const DateBounds&) const = default;
};

// The calendar's range: the bar's own bounds before a person's birth narrows the lower one.
inline constexpr DateBounds kCalendarBounds{std::chrono::year{1901} / std::chrono::January / 1,
                                            std::chrono::year{2049} / std::chrono::December / 31};

struct DateBar {
    std::chrono::year_month_day date = kCalendarBounds.lower;
    HourPeriod period = HourPeriod::fromNumber(1);
    bool operator==(const DateBar&) const = default;
};

// Each step below keeps the hour period; the date steps end inside `bounds` whenever the date
// they start from is inside them.

// The day: one day on or back, across month and year ends. Past an end the date stops on the
// bound. The check is made on the first day of the next month (the last day of the previous
// one going back), so a person born on the 10th who steps back from the 20th of the same
// month lands on the birth date, not the 19th.
DateBar nextDay(const DateBar& bar, const DateBounds& bounds);
DateBar previousDay(const DateBar& bar, const DateBounds& bounds);

// The month: the same day of the next or previous month, or that month's last day when it is
// shorter (31 January goes to 28 or 29 February). The check is made on January of the next
// year (December of the previous one going back) on the same day, so any step on in the upper
// bound's year goes to the upper bound (2049-12-31), and any step back in the lower bound's
// year to the lower bound.
DateBar nextMonth(const DateBar& bar, const DateBounds& bounds);
DateBar previousMonth(const DateBar& bar, const DateBounds& bounds);

// The year: the same month and day, the day kept to the month's length (29 February goes to
// the 28th), the date then kept inside the bounds.
DateBar nextYear(const DateBar& bar, const DateBounds& bounds);
DateBar previousYear(const DateBar& bar, const DateBounds& bounds);

// The hour period: 早子 to 晚子 and no further either way. The late 子 stays on its Gregorian
// day; that the lunar date and the pillars count it with the next day is the calendar's affair.
DateBar nextPeriod(const DateBar& bar);
DateBar previousPeriod(const DateBar& bar);

// One field set, as a person sets one bar: the year (kept to the bounds' years first) and the
// month keep the day within the month's length; the date is then kept inside the bounds. A
// month outside 1..12 or a day outside the month is not a date: the bar stays as it was.
DateBar withYear(const DateBar& bar, int year, const DateBounds& bounds);
DateBar withMonth(const DateBar& bar, unsigned month, const DateBounds& bounds);
DateBar withDay(const DateBar& bar, unsigned day, const DateBounds& bounds);
DateBar withPeriod(const DateBar& bar, HourPeriod period);

// A date and period set field by field, year, month, day, then period, each as withYear ..
// withPeriod do it; a date outside the bounds ends on the bound.
DateBar setTo(const DateBar& bar, const std::chrono::year_month_day& date, HourPeriod period,
              const DateBounds& bounds);

// The date brought inside the bounds.
std::chrono::year_month_day clampedDate(const std::chrono::year_month_day& date,
                                        const DateBounds& bounds);

// The number of days in the date bar's month.
unsigned daysInMonth(const std::chrono::year_month_day& date);

}  // namespace orv
