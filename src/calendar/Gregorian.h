#pragma once
// The length of a Gregorian month.

#include "shared/DigitString.h"

namespace orv {

// Divisible by 4 and not by 100, or divisible by 400.
constexpr bool isGregorianLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Days of each month of a common year, January first.
inline constexpr DigitString kMonthDays{"312831303130313130313031"};

// Days of a Gregorian month; February has 29 in a leap year. 0 for a month outside 1..12.
constexpr int monthLength(int year, int month) {
    if (month < 1 || month > 12) return 0;
    return kMonthDays.byIndex(month) + (month == 2 && isGregorianLeapYear(year) ? 1 : 0);
}

static_assert(monthLength(2000, 2) == 29 && monthLength(1900, 2) == 28 &&
              monthLength(2004, 2) == 29 && monthLength(2001, 2) == 28 &&
              monthLength(2001, 4) == 30);

}  // namespace orv
