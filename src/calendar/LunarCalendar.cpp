#include "calendar/LunarCalendar.h"

#include <chrono>

#include "calendar/Gregorian.h"
#include "calendar/LunarTable.h"
#include "shared/Branch.h"
#include "shared/Stem.h"

namespace orv {
namespace {
using namespace std::chrono;

// A day one past the month's end runs into the next month (32 December into 1 January).
sys_days dateCarried(int y, int m, int d) {
    return sys_days{year{y} / month{static_cast<unsigned>(m)} / 1} + days{d - 1};
}

bool isCarriableDate(int y, int m, int d) {
    return m >= 1 && m <= 12 && d >= 1 && d <= monthLength(y, m) + 1;
}

int daysBetween(sys_days from, sys_days to) {
    return static_cast<int>((to - from).count());
}

// The jie term that opens Gregorian month m of year y (小寒, January's, is kept with y - 1).
sys_days jieDate(int y, int m) {
    if (m == 1) return dateCarried(y, 1, lunarRow(y - 1).termDay(30));
    return dateCarried(y, m, lunarRow(y).termDay(17 + m));
}

}  // namespace

std::optional<LunarDate> lunarDateOf(int y, int m, int d) {
    if (y < kFirstChartYear || y > kLastChartYear || !isCarriableDate(y, m, d)) return std::nullopt;
    const sys_days target = dateCarried(y, m, d);
    int lunarYear = y;
    while (target < sys_days{lunarRow(lunarYear).newYear(lunarYear)}) --lunarYear;
    const LunarRow row = lunarRow(lunarYear);
    int left = daysBetween(sys_days{row.newYear(lunarYear)}, target);

    // Walk whole months from the new year; the leap month follows the month it is named after.
    LunarDate out{lunarYear, 1, 1, false};
    while (true) {
        const int length = out.leap ? row.leapMonthLength() : row.monthLength(out.month);
        if (left < length || (out.month == 12 && !out.leap && row.leapAfter() != 12)) break;
        left -= length;
        if (!out.leap && row.leapAfter() == out.month) {
            out.leap = true;
        } else {
            out.leap = false;
            ++out.month;
        }
    }
    out.day = left + 1;
    return out;
}

int leapMonthOf(int lunarYear) {
    if (lunarYear < kFirstTableYear || lunarYear > kLastChartYear) return 0;
    return lunarRow(lunarYear).leapAfter();
}

int lunarMonthLength(int lunarYear, int month, bool leap) {
    if (lunarYear < kFirstTableYear || lunarYear > kLastChartYear || month < 1 || month > 12)
        return 0;
    const LunarRow row = lunarRow(lunarYear);
    if (!leap) return row.monthLength(month);
    return row.leapAfter() == month ? row.leapMonthLength() : 0;
}

std::optional<year_month_day> gregorianOfLunar(const LunarDate& lunar) {
    const int length = lunarMonthLength(lunar.year, lunar.month, lunar.leap);
    if (length == 0 || lunar.day < 1 || lunar.day > length) return std::nullopt;
    // Whole months from the new year: each month, then its leap month where it has one.
    const LunarRow row = lunarRow(lunar.year);
    int before = 0;
    for (int m = 1; m < lunar.month; ++m) {
        before += row.monthLength(m);
        if (row.leapAfter() == m) before += row.leapMonthLength();
    }
    if (lunar.leap) before += row.monthLength(lunar.month);
    const year_month_day date{sys_days{row.newYear(lunar.year)} + days{before + lunar.day - 1}};
    if (date < year{kFirstChartYear} / 1 / 1 || date > year{kLastChartYear} / 12 / 31)
        return std::nullopt;
    // The 1903 row holds a day more than its year has: that last day is the next year's first,
    // and the conversion back says so. Only a date that converts back to itself is one.
    const auto back = lunarDateOf(static_cast<int>(date.year()),
                                  static_cast<int>(static_cast<unsigned>(date.month())),
                                  static_cast<int>(static_cast<unsigned>(date.day())));
    if (!back || *back != lunar) return std::nullopt;
    return date;
}

void convertDate(DateRecord& DateState, PillarTable& Pillars) {
    int d = DateState.SolarDay;
    int h = DateState.Hour;
    if (h > 22) {  // the late 子 period belongs to the next day
        d += 1;
        h = 0;
    }
    const auto lunar = lunarDateOf(DateState.SolarYear, DateState.SolarMonth, d);
    if (!lunar) return;
    DateState.HourBranch = h / 2 + 1;
    DateState.LunarYear = lunar->year;
    DateState.LunarMonth = lunar->month;
    DateState.LunarDay = lunar->day;
    DateState.LeapFlag = lunar->leap ? 2 : 1;
    computePillars(DateState, Pillars);
}

DateRecord dateRecordOf(year_month_day date, HourPeriod hour, PillarTable& pillars) {
    DateRecord record;
    record.SolarYear = static_cast<int>(date.year());
    record.SolarMonth = static_cast<int>(static_cast<unsigned>(date.month()));
    record.SolarDay = static_cast<int>(static_cast<unsigned>(date.day()));
    record.Hour = hour.clockHour();
    convertDate(record, pillars);
    return record;
}

void computePillars(DateRecord& DateState, PillarTable& Pillars) {
    const int y = DateState.SolarYear;
    const int m = DateState.SolarMonth;
    const int d = DateState.SolarDay + (DateState.Hour > 22 ? 1 : 0);
    if (y < kFirstChartYear || y > kLastChartYear || !isCarriableDate(y, m, d)) return;
    const sys_days target = dateCarried(y, m, d);

    // The pillar year changes at 立春, not at the lunar new year.
    const int pillarYear = target < dateCarried(y, 2, lunarRow(y).termDay(19)) ? y - 1 : y;
    Pillars(1, 1) = yearName(pillarYear).stem.number();
    Pillars(1, 2) = yearName(pillarYear).branch.number();

    // Jie months are counted from the 寅 month; a date before its month's term is in the one
    // before.
    const sys_days jie = jieDate(y, m);
    int monthIndex = m == 1 ? 12 : m - 1;
    if (target < jie) monthIndex = monthIndex == 1 ? 12 : monthIndex - 1;
    DateState.TermDays = daysBetween(jie, target) + 1;
    Pillars(2, 2) = Branch::of(monthIndex + 2).number();
    Pillars(2, 1) = Stem::of((12 * (pillarYear - 1900) + monthIndex) % 10 + 4).number();

    // 20 February 1900 is a 甲子 day.
    const int n = daysBetween(dateCarried(1900, 2, 20), target) % 60 + 1;
    Pillars(3, 1) = Stem::of(n).number();
    Pillars(3, 2) = Branch::of(n).number();

    // The 子 hour of a 甲 or 己 day is 甲子, of 乙 or 庚 丙子, and so on.
    const int hourBranch = DateState.HourBranch;
    const int t = Pillars(3, 1) % 5 == 0 ? 5 : Pillars(3, 1) % 5;
    Pillars(4, 1) = Stem::of(2 * (t - 1) + 1 + hourBranch - 1).number();
    Pillars(4, 2) = hourBranch;
}

}  // namespace orv
