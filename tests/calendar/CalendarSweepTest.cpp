// One walk over every day of 1901..2049, checking how each day follows the one before: the
// lunar day and month, the leap months, the new years, the sixty-day cycle, the pillar year at
// 立春, the month pillar at each jie term, and the late 子 period of the day before.

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>

#include "calendar/CalendarCases.h"
#include "calendar/LunarCalendar.h"
#include "calendar/LunarTable.h"

namespace orv::test {
namespace {
using namespace std::chrono;

// Reports the first few broken days only: one fault in the table would otherwise flood the log.
class FaultLog {
  public:
    void check(bool ok, const year_month_day& day, const std::string& what) {
        if (ok) return;
        ++count_;
        if (count_ <= 25) {
            ADD_FAILURE() << int(day.year()) << "-" << unsigned(day.month()) << "-"
                          << unsigned(day.day()) << ": " << what;
        }
    }
    int count() const { return count_; }

  private:
    int count_ = 0;
};

int cycleOf(const PillarTable& p, int i) {
    return cycleIndex(p(i, 1), p(i, 2));
}

// The jie term day that opens Gregorian month m of year y, as the table stores it.
int jieDay(int y, int m) {
    return m == 1 ? lunarRow(y - 1).termDay(30) : lunarRow(y).termDay(17 + m);
}

std::string lunarText(const DateRecord& s) {
    std::ostringstream out;
    out << s.LunarYear << "/" << (s.LeapFlag == 2 ? "閏" : "") << s.LunarMonth << "/" << s.LunarDay;
    return out.str();
}

TEST(CalendarSweep, EveryDayFollowsTheDayBefore) {
    FaultLog log;
    int monthsCutShort = 0;
    Converted prev = convertDate(1901, 1, 1, 0);
    ASSERT_EQ(prev.state.LunarYear, 1900);

    const sys_days last = year{2049} / December / 31;
    for (sys_days d = sys_days{year{1901} / January / 2}; d <= last; d += days{1}) {
        const year_month_day ymd{d};
        const int y = int(ymd.year());
        const int m = int(unsigned(ymd.month()));
        const int dd = int(unsigned(ymd.day()));
        const Converted cur = convertDate(y, m, dd, 0);
        const DateRecord& c = cur.state;
        const DateRecord& p = prev.state;
        const std::string step = lunarText(p) + " -> " + lunarText(c);

        log.check(c.LeapFlag == 1 || c.LeapFlag == 2, ymd,
                  "leap flag " + std::to_string(c.LeapFlag));
        log.check(c.HourBranch == 1, ymd, "hour 0 is not the 子 branch");

        // The lunar day runs on by one, or restarts at 1 once the month has run its length.
        if (c.LunarDay != 1) {
            log.check(c.LunarDay == p.LunarDay + 1 && c.LunarMonth == p.LunarMonth &&
                          c.LeapFlag == p.LeapFlag && c.LunarYear == p.LunarYear,
                      ymd, "day does not run on: " + step);
        } else {
            const LunarRow row = lunarRow(p.LunarYear);
            const int length =
                p.LeapFlag == 2 ? row.leapMonthLength() : row.monthLength(p.LunarMonth);
            log.check(p.LunarDay == 29 || p.LunarDay == 30, ymd, "month of odd length: " + step);
            if (p.LunarDay != length) {
                ++monthsCutShort;
                log.check(p.LunarYear == 1903 && p.LunarMonth == 12 && p.LunarDay == 29, ymd,
                          "month ended off its length: " + step);
            }
            if (p.LeapFlag == 1 && row.leapAfter() == p.LunarMonth) {
                log.check(
                    c.LunarYear == p.LunarYear && c.LunarMonth == p.LunarMonth && c.LeapFlag == 2,
                    ymd, "leap month does not follow its month: " + step);
            } else if (p.LunarMonth == 12) {
                log.check(c.LunarYear == p.LunarYear + 1 && c.LunarMonth == 1 && c.LeapFlag == 1,
                          ymd, "year does not turn after month 12: " + step);
            } else {
                log.check(c.LunarYear == p.LunarYear && c.LunarMonth == p.LunarMonth + 1 &&
                              c.LeapFlag == 1,
                          ymd, "month does not run on: " + step);
            }
        }

        // A leap month only after the month the row names; new years on the row's dates.
        const LunarRow ownRow = lunarRow(c.LunarYear);
        if (c.LeapFlag == 2) {
            log.check(ownRow.leapAfter() == c.LunarMonth, ymd,
                      "leap month not in the row: " + step);
        }
        const bool newYearDay = c.LunarMonth == 1 && c.LunarDay == 1 && c.LeapFlag == 1;
        log.check(newYearDay == (year_month_day{d} == lunarRow(y).newYear(y)), ymd,
                  "new year off the table: " + step);
        log.check(c.LunarYear == (d < sys_days{lunarRow(y).newYear(y)} ? y - 1 : y), ymd,
                  "lunar year " + std::to_string(c.LunarYear));

        // The day pillar steps through the sixty cycle by one.
        const int dayCycle = cycleOf(cur.pillars, 3);
        log.check(
            dayCycle != 0 && dayCycle == cycleOf(prev.pillars, 3) % 60 + 1, ymd,
            "day pillar " + pillarText(cur.pillars, 3) + " after " + pillarText(prev.pillars, 3));

        // The pillar year turns on 立春 and on no other day.
        const bool liChun = m == 2 && dd == lunarRow(y).termDay(19);
        const int yearCycle = cycleOf(cur.pillars, 1);
        const int prevYearCycle = cycleOf(prev.pillars, 1);
        log.check(
            yearCycle != 0 && yearCycle == (liChun ? prevYearCycle % 60 + 1 : prevYearCycle), ymd,
            "year pillar " + pillarText(cur.pillars, 1) + " after " + pillarText(prev.pillars, 1));

        // TermDays counts from the month's jie term; the month pillar turns on that day only.
        const bool jie = dd == jieDay(y, m);
        log.check(c.TermDays == dd - jieDay(y, m) + 1, ymd,
                  "TermDays " + std::to_string(c.TermDays));
        const int monthCycle = cycleOf(cur.pillars, 2);
        const int prevMonthCycle = cycleOf(prev.pillars, 2);
        log.check(
            monthCycle != 0 && monthCycle == (jie ? prevMonthCycle % 60 + 1 : prevMonthCycle), ymd,
            "month pillar " + pillarText(cur.pillars, 2) + " after " + pillarText(prev.pillars, 2));
        if (jie) {
            const int branch = m == 1 ? 2 : m % 12 + 1;  // 小寒 opens 丑, 立春 寅 .. 大雪 子
            log.check(cur.pillars(2, 2) == branch, ymd, "jie month " + pillarText(cur.pillars, 2));
        }

        // 晚子 of the day before is this day's 早子, but keeps its own Gregorian day.
        const year_month_day before{d - days{1}};
        const Converted late = convertDate(int(before.year()), int(unsigned(before.month())),
                                           int(unsigned(before.day())), 23);
        log.check(late.state.LunarYear == c.LunarYear && late.state.LunarMonth == c.LunarMonth &&
                      late.state.LunarDay == c.LunarDay && late.state.LeapFlag == c.LeapFlag &&
                      late.state.HourBranch == 1,
                  ymd, "late 子 of the day before is " + lunarText(late.state));
        log.check(late.pillars == cur.pillars, ymd,
                  "late 子 of the day before has " + pillarsText(late.pillars));
        log.check(late.state.SolarDay == int(unsigned(before.day())), ymd,
                  "late 子 moved SolarDay");

        prev = cur;
    }
    EXPECT_EQ(log.count(), 0) << "days broken";
    // The 1903 row's twelfth month is the one month cut short, by the 1904 new year.
    EXPECT_EQ(monthsCutShort, 1);
    EXPECT_EQ(prev.state.LunarYear, 2049);
}

}  // namespace
}  // namespace orv::test
