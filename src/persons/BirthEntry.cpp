/*
 * Converts birth entries between text and values and words the results for the user. Lunar months
 * are written by lunarMonthText() and read back by parseLunarMonth(), so the two must keep the
 * same form. Text that cannot be read gives an empty optional, while a lunar date that cannot be
 * converted gives a failure with a message to show. The functions keep no state between calls.
 */
#include "persons/BirthEntry.h"

#include <cmath>
#include <cstdio>

#include "calendar/DateText.h"
#include "calendar/LunarCalendar.h"
#include "shared/NumberText.h"

namespace orv {
namespace {

constexpr std::string_view kLeap = "閏";

std::string twoDigits(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

std::string clockText(std::chrono::local_seconds at) {
    using namespace std::chrono;
    // Rounds before splitting, so that seconds carry over: 23:59:40 becomes 00:00. The day it
    // moves into is not shown.
    const auto minute = round<minutes>(at);
    // floor, unlike a truncating cast, also suits times before 1970, whose counts are negative:
    // -60 minutes less the day's start at -1440 leaves 1380, which is 23:00.
    const hh_mm_ss time{minute - floor<days>(minute)};
    return twoDigits(static_cast<int>(time.hours().count())) + ":" +
           twoDigits(static_cast<int>(time.minutes().count()));
}

// "+6", "−60", "0": minutes rounded, with a true minus sign.
std::string signedMinutes(int seconds) {
    // Halves round away from zero: 90 seconds give +2 and -90 give −2. The test for zero comes
    // after rounding, so -29 seconds read "0" without a sign.
    const long minutes = std::lround(seconds / 60.0);
    if (minutes == 0) return "0";
    return (minutes > 0 ? "+" : "\u2212") + std::to_string(std::labs(minutes));
}

}  // namespace

std::string lunarPreviewText(int year, int month, int day, int hour) {
    // Only the late 子 period moves the lunar date, so the hour's period is all that counts.
    const std::chrono::year_month_day date{std::chrono::year{year} / month / day};
    PillarTable pillars;
    return lunarDateText(dateRecordOf(date, HourPeriod::ofClockHour(hour), pillars));
}

std::string lunarMonthText(int month, bool leap) {
    return (leap ? std::string(kLeap) : std::string()) + std::to_string(month);
}

// The leap month stands right after the month whose number it repeats: with leapAfter 4 the items
// run 4, 閏4, 5 and come to 13. A value outside 1..12 adds none.
std::vector<std::string> lunarMonthItems(int lunarYear) {
    const int leapAfter = leapMonthOf(lunarYear);
    std::vector<std::string> items;
    for (int m = 1; m <= 12; ++m) {
        items.push_back(lunarMonthText(m, false));
        if (m == leapAfter) items.push_back(lunarMonthText(m, true));
    }
    return items;
}

// "閏4" gives month 4 with leap set. Whether a given year has that leap month is not checked here;
// gregorianOfLunarEntry() finds that out.
std::optional<LunarMonth> parseLunarMonth(std::string_view text) {
    LunarMonth month;
    if (text.starts_with(kLeap)) {
        month.leap = true;
        // The size is in bytes, as remove_prefix() needs, not in characters.
        text.remove_prefix(kLeap.size());
    }
    const auto n = parseNumber(text);
    if (!n || *n < 1 || *n > 12) return std::nullopt;
    month.month = *n;
    return month;
}

Outcome<std::chrono::year_month_day> gregorianOfLunarEntry(int lunarYear, const LunarMonth& month,
                                                           int day) {
    using Result = Outcome<std::chrono::year_month_day>;
    const std::string named =
        "陰曆 " + std::to_string(lunarYear) + "年" + lunarMonthText(month.month, month.leap) + "月";
    const int length = lunarMonthLength(lunarYear, month.month, month.leap);
    // Length 0 stands for a month the year does not have. It must be tested before the day, or the
    // message would speak of a month of 0 days.
    if (length == 0) return Result::failure("曆表中沒有" + named + "，請重新選擇月份。");
    if (day < 1 || day > length) {
        return Result::failure(named + "只有 " + std::to_string(length) + " 日，沒有 " +
                               std::to_string(day) + " 日，請重新選擇日期。");
    }
    const auto date = gregorianOfLunar(LunarDate{lunarYear, month.month, day, month.leap});
    // A month and day that passed both checks can still have no Gregorian date in the tables.
    if (!date) {
        return Result::failure(named + std::to_string(day) +
                               "日不在曆表的範圍內（西元 1901 年至 2049 年）。");
    }
    return *date;
}

std::optional<int> clockMinutes(std::string_view text) {
    const auto colon = text.find(':');
    // Takes one or two characters for the hour and exactly two for the minutes: "7:05" gives 425,
    // while "7:5" and "123:00" are refused.
    if (colon == std::string_view::npos || colon == 0 || colon > 2 || text.size() != colon + 3)
        return std::nullopt;
    const auto h = parseNumber(text.substr(0, colon));
    const auto m = parseNumber(text.substr(colon + 1));
    if (!h || !m || *h < 0 || *h > 23 || *m < 0 || *m > 59) return std::nullopt;
    return *h * 60 + *m;
}

std::string gregorianDateText(const std::chrono::year_month_day& date) {
    return std::to_string(static_cast<int>(date.year())) + "年" +
           std::to_string(static_cast<unsigned>(date.month())) + "月" +
           std::to_string(static_cast<unsigned>(date.day())) + "日";
}

// Every figure is rounded to minutes separately, so the printed steps need not add up: two
// corrections of 20 seconds both read "0", yet together they can move the final time by a minute.
std::string solarStepsText(const SolarTimeSteps& steps) {
    return "鐘錶 " + clockText(steps.clock) + "，日光節約 " +
           signedMinutes(steps.daylightSavingSeconds) + " 分，經度 " +
           signedMinutes(steps.longitudeSeconds) + " 分，均時差 " +
           signedMinutes(steps.equationOfTimeSeconds) + " 分 → 真太陽時 " + clockText(steps.solar);
}

}  // namespace orv
