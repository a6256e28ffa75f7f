#pragma once
// The birth date as the person window enters it: the day count of a month and the lunar
// preview written under the lists.

#include <optional>
#include <string>
#include <string_view>

#include "calendar/Gregorian.h"

namespace orv {

inline constexpr int kFirstEntryYear = 1902;
inline constexpr int kLastEntryYear = 2044;

// The preview text shown for a chosen Gregorian date, converted at the given clock hour:
// "陰曆  西元 1975年  7月  15日 ", with 閏 before the space ahead of a leap month's number.
std::string lunarPreviewText(int year, int month, int day, int hour);

// The preview text while the month or the day is not chosen.
inline constexpr std::string_view kNoPreviewText = "陰曆";

}  // namespace orv
