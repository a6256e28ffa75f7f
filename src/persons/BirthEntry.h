#pragma once
// The birth date as the person window enters it: the day count of a month and the lunar
// preview written under the lists.

#include <optional>
#include <string>
#include <string_view>

#include "calendar/Gregorian.h"
#include "shared/Outcome.h"

namespace orv {

inline constexpr int kFirstEntryYear = 1902;
inline constexpr int kLastEntryYear = 2044;

// The preview text shown for a chosen Gregorian date, converted at the given clock hour:
// "陰曆  西元 1975年  7月  15日 ", with 閏 before the space ahead of a leap month's number.
std::string lunarPreviewText(int year, int month, int day, int hour);

// The preview text while the month or the day is not chosen.
inline constexpr std::string_view kNoPreviewText = "陰曆";

}  // namespace orv

#include <chrono>
#include <vector>

#include "calendar/SolarTime.h"

namespace orv {

// The month list of a lunar year: "1" .. "12", with the leap month after the month it
// follows ("閏4" after "4") in a year that has one.
std::vector<std::string> lunarMonthItems(int lunarYear);
std::string lunarMonthText(int month, bool leap);
// "閏4" → {4, true}, "4" → {4, false}; nothing for any other text.
struct LunarMonth {
    int month = 0;
    bool leap = false;
};
std::optional<LunarMonth> parseLunarMonth(std::string_view text);

// The Gregorian date of a lunar date, or why the lunar table has no such date, in Chinese.
Outcome<std::chrono::year_month_day> gregorianOfLunarEntry(int lunarYear, const LunarMonth& month,
                                                           int day);

// A clock time typed as H:MM or HH:MM, 00:00 to 23:59, in minutes after midnight.
std::optional<int> clockMinutes(std::string_view text);

// "2001年6月12日".
std::string gregorianDateText(const std::chrono::year_month_day& date);

// The true solar time's steps as the person window shows them, each rounded to the minute:
// "鐘錶 08:10，日光節約 −60 分，經度 +6 分，均時差 −4 分 → 真太陽時 07:12".
std::string solarStepsText(const SolarTimeSteps& steps);

}  // namespace orv
