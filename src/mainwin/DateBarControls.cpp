/*
 * Turns a date bar's value into scroll ranges and captions, and a moved bar back into a new value.
 * The two directions must agree: the extra end positions dateScrollBars gives month and day are
 * the ones movedDateBar reads as steps.
 */
#include "mainwin/DateBarControls.h"

namespace orv {
namespace {

int yearOf(const DateBar& bar) {
    return static_cast<int>(bar.date.year());
}
int monthOf(const DateBar& bar) {
    // std::chrono::month converts explicitly to unsigned only, hence the two casts.
    return static_cast<int>(static_cast<unsigned>(bar.date.month()));
}
int dayOf(const DateBar& bar) {
    return static_cast<int>(static_cast<unsigned>(bar.date.day()));
}

}  // namespace

std::array<ScrollControl, 4> dateScrollBars(const DateBar& bar) {
    // Taken from the bar's own month, so the day range changes with it: April gives 0..31, and 31
    // there means a step on.
    const int lastDay = static_cast<int>(daysInMonth(bar.date));
    return {{{static_cast<int>(kCalendarBounds.lower.year()),
              static_cast<int>(kCalendarBounds.upper.year()), yearOf(bar)},
             {0, 13, monthOf(bar)},
             {0, lastDay + 1, dayOf(bar)},
             {1, 13, bar.period.number()}}};
}

std::array<std::string, 4> dateCaptions(const DateBar& bar, const Names& names) {
    return {std::to_string(yearOf(bar)), std::to_string(monthOf(bar)), std::to_string(dayOf(bar)),
            names.HourNames(bar.period.number())};
}

DateBar movedDateBar(const DateBar& bar, DateBarField field, int value, const DateBounds& bounds) {
    switch (field) {
        case DateBarField::Year:
            return withYear(bar, value, bounds);
        case DateBarField::Month:
            if (value == 13) return nextMonth(bar, bounds);
            if (value == 0) return previousMonth(bar, bounds);
            return withMonth(bar, static_cast<unsigned>(value), bounds);
        case DateBarField::Day:
            if (value > static_cast<int>(daysInMonth(bar.date))) return nextDay(bar, bounds);
            if (value == 0) return previousDay(bar, bounds);
            return withDay(bar, static_cast<unsigned>(value), bounds);
        case DateBarField::Hour:
            // The hour range has no extra ends, so 1 and 13 are plain periods and never roll the
            // day.
            return withPeriod(bar, HourPeriod::fromNumber(value));
    }
    return bar;
}

}  // namespace orv
