#include "mainwin/DateBar.h"

#include <algorithm>

#include "calendar/Gregorian.h"

namespace orv {
namespace {
using namespace std::chrono;

// The date a step checks against the bounds, or the date kept inside them when the check
// fails; `moved` is where the step goes when the check passes.
DateBar checkedStep(const DateBar& bar, const year_month_day& checked, const year_month_day& moved,
                    const DateBounds& bounds) {
    DateBar next = bar;
    const sys_days at{checked};
    if (at > sys_days{bounds.upper}) {
        next.date = bounds.upper;
    } else if (at < sys_days{bounds.lower}) {
        next.date = bounds.lower;
    } else {
        next.date = clampedDate(moved, bounds);
    }
    return next;
}

// The day of `date` in the month `to`, or that month's last day when it is shorter.
year_month_day sameDayIn(const year_month& to, const year_month_day& date) {
    const day lastDay{daysInMonth(to / 1)};
    return to / std::min(date.day(), lastDay);
}

// The same day `n` months on, kept to the month's length.
year_month_day monthsOn(const year_month_day& date, int n) {
    return sameDayIn(date.year() / date.month() + months{n}, date);
}

DateBar withDate(const DateBar& bar, const year_month_day& date, const DateBounds& bounds) {
    return checkedStep(bar, date, date, bounds);
}

}  // namespace

unsigned daysInMonth(const year_month_day& date) {
    return static_cast<unsigned>(monthLength(
        static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month()))));
}

year_month_day clampedDate(const year_month_day& date, const DateBounds& bounds) {
    const sys_days at{date};
    if (at > sys_days{bounds.upper}) return bounds.upper;
    if (at < sys_days{bounds.lower}) return bounds.lower;
    return date;
}

DateBar nextDay(const DateBar& bar, const DateBounds& bounds) {
    const year_month_day firstOfNext{sys_days{bar.date.year() / bar.date.month() / last} + days{1}};
    return checkedStep(bar, firstOfNext, year_month_day{sys_days{bar.date} + days{1}}, bounds);
}

DateBar previousDay(const DateBar& bar, const DateBounds& bounds) {
    const year_month_day lastOfPrevious{sys_days{bar.date.year() / bar.date.month() / 1} - days{1}};
    return checkedStep(bar, lastOfPrevious, year_month_day{sys_days{bar.date} - days{1}}, bounds);
}

DateBar nextMonth(const DateBar& bar, const DateBounds& bounds) {
    const year_month_day januaryNext = (bar.date.year() + years{1}) / January / bar.date.day();
    return checkedStep(bar, januaryNext, monthsOn(bar.date, 1), bounds);
}

DateBar previousMonth(const DateBar& bar, const DateBounds& bounds) {
    const year_month_day decemberBefore = (bar.date.year() - years{1}) / December / bar.date.day();
    return checkedStep(bar, decemberBefore, monthsOn(bar.date, -1), bounds);
}

DateBar nextYear(const DateBar& bar, const DateBounds& bounds) {
    return withYear(bar, static_cast<int>(bar.date.year()) + 1, bounds);
}

DateBar previousYear(const DateBar& bar, const DateBounds& bounds) {
    return withYear(bar, static_cast<int>(bar.date.year()) - 1, bounds);
}

DateBar nextPeriod(const DateBar& bar) {
    return withPeriod(bar, HourPeriod::fromNumber(std::min(bar.period.number() + 1, 13)));
}

DateBar previousPeriod(const DateBar& bar) {
    return withPeriod(bar, HourPeriod::fromNumber(std::max(bar.period.number() - 1, 1)));
}

// The year is kept to the calendar's years, as far as the year bar reaches, before the date is
// kept to the bounds, which may be narrower.
DateBar withYear(const DateBar& bar, int y, const DateBounds& bounds) {
    const int first = static_cast<int>(kCalendarBounds.lower.year());
    const int lastYear = static_cast<int>(kCalendarBounds.upper.year());
    const year to{std::clamp(y, first, lastYear)};
    return withDate(bar, sameDayIn(to / bar.date.month(), bar.date), bounds);
}

DateBar withMonth(const DateBar& bar, unsigned m, const DateBounds& bounds) {
    if (m < 1 || m > 12) return bar;
    return withDate(bar, sameDayIn(bar.date.year() / month{m}, bar.date), bounds);
}

DateBar withDay(const DateBar& bar, unsigned d, const DateBounds& bounds) {
    if (d < 1 || d > daysInMonth(bar.date)) return bar;
    return withDate(bar, bar.date.year() / bar.date.month() / day{d}, bounds);
}

DateBar withPeriod(const DateBar& bar, HourPeriod period) {
    if (!period.ok()) return bar;
    DateBar next = bar;
    next.period = period;
    return next;
}

DateBar setTo(const DateBar& bar, const year_month_day& date, HourPeriod period,
              const DateBounds& bounds) {
    DateBar next = withYear(bar, static_cast<int>(date.year()), bounds);
    next = withMonth(next, static_cast<unsigned>(date.month()), bounds);
    next = withDay(next, static_cast<unsigned>(date.day()), bounds);
    return withPeriod(next, period);
}

}  // namespace orv
