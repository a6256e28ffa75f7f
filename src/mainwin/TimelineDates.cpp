/*
 * Finds a date whose year pillar belongs to a wanted year or decade. pillarYear turns a date's
 * stem and branch back into a Gregorian year, dateInPillarYear steps forward from a first guess
 * until that year fits, and dateInDecade tries the decade's years in order through it.
 */
#include "mainwin/TimelineDates.h"

#include <algorithm>

#include "calendar/Gregorian.h"
#include "calendar/LunarCalendar.h"
#include "shared/HourPeriod.h"

namespace orv {
namespace {

using namespace std::chrono;

constexpr int kFirstYear = 1901;
constexpr int kLastYear = 2049;

// The Gregorian year whose stem and branch the date's year pillar carries.
int pillarYear(const year_month_day& date, int hourPeriod) {
    const HourPeriod hour = HourPeriod::fromNumber(hourPeriod);
    PillarTable pillars;
    const DateRecord state =
        dateRecordOf(date, hour.ok() ? hour : HourPeriod::ofClockHour(12), pillars);
    const int index = cycleIndex(pillars(1, 1), pillars(1, 2));
    // The 60-year cycle repeats, so only the three years round SolarYear are tried and at most one
    // can fit. For 1984, (1984 - 4) % 60 + 1 gives 1; for 1983 it gives 60.
    for (const int y : {state.SolarYear - 1, state.SolarYear, state.SolarYear + 1}) {
        if (((y - 4) % 60 + 60) % 60 + 1 == index) return y;
    }
    return 0;
}

}  // namespace

std::optional<year_month_day> dateInPillarYear(int year, const year_month_day& from,
                                               int hourPeriod) {
    if (year < kFirstYear || year > kLastYear) return std::nullopt;
    const int month = static_cast<int>(static_cast<unsigned>(from.month()));
    const int day =
        std::min(static_cast<int>(static_cast<unsigned>(from.day())), monthLength(year, month));
    year_month_day date{std::chrono::year{year} / month / day};
    // 立春 comes by the first week of February.
    for (int k = 0; k < 40 && pillarYear(date, hourPeriod) < year; ++k)
        date = year_month_day{sys_days{date} + days{1}};
    // Also reached when forty steps were not enough or pillarYear gave 0, its sign for no fit.
    if (pillarYear(date, hourPeriod) != year) return std::nullopt;
    return date;
}

std::optional<year_month_day> dateInDecade(const DecadeRow& decade, const year_month_day& from,
                                           int hourPeriod) {
    const int now = pillarYear(from, hourPeriod);
    if (now >= decade.firstYear && now <= decade.lastYear) return from;
    for (int y = std::max(decade.firstYear, kFirstYear); y <= decade.lastYear; ++y) {
        if (auto date = dateInPillarYear(y, from, hourPeriod)) return date;
    }
    return std::nullopt;
}

}  // namespace orv
