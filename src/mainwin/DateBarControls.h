#pragma once
// The date bar as the window shows it: four vertical scroll bars (year, month, day, hour) and
// their captions, made from the date bar's value, and a bar moved by hand read as a step of
// that value. The bars reach one past each end of the month and the day, where a move rolls
// the date on or back.

#include <array>
#include <string>

#include "engine/Names.h"
#include "mainwin/DateBar.h"
#include "mainwin/MainWindowState.h"

namespace orv {

// The bars in VScroll1's order.
enum class DateBarField { Year, Month, Day, Hour };

// The four bars for a value: the year over the calendar's years, the month over 0..13, the
// day over 0 .. one past the month's last day, the hour over the thirteen periods.
std::array<ScrollControl, 4> dateScrollBars(const DateBar& bar);

// The four captions: the year, month and day as numbers and the hour period's name.
std::array<std::string, 4> dateCaptions(const DateBar& bar, const Names& names);

// The value after the bar `field` moved to `value` (already inside the bar's range): month 13
// and 0 step a month on and back, a day one past the month's end or 0 a day on and back, any
// other value sets its field.
DateBar movedDateBar(const DateBar& bar, DateBarField field, int value, const DateBounds& bounds);

}  // namespace orv
