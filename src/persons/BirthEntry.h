#pragma once
// The birth date as the person window enters it: the day count of a month and the lunar
// preview written under the lists.

#include <optional>
#include <string>
#include <string_view>

#include "shared/DigitString.h"

namespace orv {

inline constexpr int kFirstEntryYear = 1902;
inline constexpr int kLastEntryYear = 2044;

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

// A field of the person file read as a number: decimal digits only, nothing else.
std::optional<int> entryNumber(std::string_view text);

// The preview text shown for a chosen Gregorian date, converted at the given clock hour:
// "陰曆  西元 1975年  7月  15日 ", with 閏 before the space ahead of a leap month's number.
std::string lunarPreviewText(int year, int month, int day, int hour);

// The preview text while the month or the day is not chosen.
inline constexpr std::string_view kNoPreviewText = "陰曆";

}  // namespace orv
