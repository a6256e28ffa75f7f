#pragma once
// The length of a Gregorian month, the one place the program asks it, by std::chrono.

#include <chrono>

namespace orv {

// Days of a Gregorian month; February has 29 in a leap year. 0 for a month outside 1..12.
constexpr int monthLength(int year, int month) {
    if (month < 1 || month > 12) return 0;
    const std::chrono::year_month_day_last last{
        std::chrono::year{year},
        std::chrono::month_day_last{std::chrono::month{static_cast<unsigned>(month)}}};
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

static_assert(monthLength(2000, 2) == 29 && monthLength(1900, 2) == 28 &&
              monthLength(2004, 2) == 29 && monthLength(2001, 2) == 28 &&
              monthLength(2001, 4) == 30 && monthLength(2001, 13) == 0);

}  // namespace orv
