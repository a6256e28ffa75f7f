// True solar time on worked cases: each expected time below is worked out by hand from the
// zone's offset, 4 minutes a degree from the zone's meridian and the equation of time as the
// almanac gives it for that day, and the program must agree within a minute.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "calendar/SolarTime.h"
#include "shared/HourPeriod.h"

namespace orv {
namespace {
using namespace std::chrono;

local_seconds at(int y, int m, int d, int h, int min) {
    return local_days{year{y} / m / d} + hours{h} + minutes{min};
}

// The equation of time at noon UTC against the almanac's values for its four turning points.
TEST(SolarTime, EquationOfTimeWithinAMinuteOfTheAlmanac) {
    struct Case {
        int month, day;
        double minutes;
    };
    const Case cases[] = {{2, 11, -14.23}, {5, 14, 3.68}, {7, 26, -6.53}, {11, 3, 16.43}};
    for (const Case& c : cases) {
        const sys_seconds noon = sys_days{year{2026} / c.month / c.day} + hours{12};
        EXPECT_NEAR(equationOfTimeMinutes(noon), c.minutes, 1.0) << c.month << "-" << c.day;
    }
}

struct SolarCase {
    const char* what;
    local_seconds clock;
    double longitude;
    const char* zone;
    int daylightSavingMinutes;  // exact
    double longitudeMinutes;    // exact
    local_seconds solar;        // within a minute
    int period;                 // the hour period of the solar time
};

void expectWorked(const std::vector<SolarCase>& cases);

TEST(SolarTime, WorkedCases) {
    const std::vector<SolarCase> cases = {
        // Taiwan kept daylight saving from April to September 1975: clock 08:10 is standard
        // 07:10; Taipei lies 1.5° east of 120° (+6 min); the equation of time on 1 July is
        // about −3.9 min: 07:12, 辰.
        {"Taipei, summer 1975", at(1975, 7, 1, 8, 10), 121.5, "Asia/Taipei", -60, 6.0,
         at(1975, 7, 1, 7, 12), 5},
        // China kept daylight saving in 1986-1991, 17 April to 11 September in 1988: 12:00 is
        // standard 11:00; Beijing lies 3.6° west of 120° (−14.4 min); the equation of time on
        // 15 July is about −6.0 min: 10:39.6, 巳.
        {"Beijing, summer 1988", at(1988, 7, 15, 12, 0), 116.4, "Asia/Shanghai", -60, -14.4,
         at(1988, 7, 15, 10, 40), 6},
        // Urumqi keeps Beijing's clock 32.4° west of its meridian (−129.6 min); the equation of
        // time on 10 January is about −7.4 min: 00:20 becomes 22:03 of the day before, 亥.
        {"Urumqi after midnight", at(2000, 1, 10, 0, 20), 87.6, "Asia/Shanghai", 0, -129.6,
         at(2000, 1, 9, 22, 3), 12},
        // The same place at noon on 1 June, equation of time about +2.3 min: 09:52.7, 巳.
        {"Urumqi at noon", at(2000, 6, 1, 12, 0), 87.6, "Asia/Shanghai", 0, -129.6,
         at(2000, 6, 1, 9, 53), 6},
        // Los Angeles in July keeps daylight time; 1.76° east of 120° W (+7.0 min); the
        // equation of time on 4 July is about −4.4 min: 14:02.6, 未.
        {"Los Angeles, summer 2020", at(2020, 7, 4, 15, 0), -118.24, "America/Los_Angeles", -60,
         7.04, at(2020, 7, 4, 14, 3), 8},
    };
    expectWorked(cases);
}

// The zone files list transitions up to 2037 and end with the rule for the years after; every
// year of the calendar keeps its daylight saving, in the north and in the south, and a year
// before the zones' standard time keeps its local mean time.
TEST(SolarTime, EveryYearKeepsItsZonesRules) {
    const std::vector<SolarCase> cases = {
        // New York keeps daylight time from the second Sunday of March to the first of
        // November: 12:30 is standard 11:30; 1° east of 75° W (+4 min); the equation of time on
        // 1 July is about −3.8 min: 11:30, 午.
        {"New York, summer 2030", at(2030, 7, 1, 12, 30), -74, "America/New_York", -60, 4.0,
         at(2030, 7, 1, 11, 30), 7},
        {"New York, summer 2040", at(2040, 7, 1, 12, 30), -74, "America/New_York", -60, 4.0,
         at(2040, 7, 1, 11, 30), 7},
        {"New York, summer 2049", at(2049, 7, 1, 12, 30), -74, "America/New_York", -60, 4.0,
         at(2049, 7, 1, 11, 30), 7},
        {"New York, summer 2199", at(2199, 7, 1, 12, 30), -74, "America/New_York", -60, 4.0,
         at(2199, 7, 1, 11, 30), 7},
        // Winter, no saving; the equation of time on 1 December is about +11.0 min: 12:45.
        {"New York, winter 2049", at(2049, 12, 1, 12, 30), -74, "America/New_York", 0, 4.0,
         at(2049, 12, 1, 12, 45), 7},
        // 4 November 2040, the first Sunday: 01:30 is shown twice and read in daylight time,
        // standard 00:30; the equation of time is about +16.4 min: 00:50, 子.
        {"New York, the hour shown twice in 2040", at(2040, 11, 4, 1, 30), -74, "America/New_York",
         -60, 4.0, at(2040, 11, 4, 0, 50), 1},
        // Sydney keeps daylight time from the first Sunday of October to the first of April:
        // 1.21° east of 150° E (+4.84 min); the equation of time on 15 January is about
        // −9.2 min, on 15 July about −6.0 min.
        {"Sydney, summer 2040", at(2040, 1, 15, 12, 30), 151.21, "Australia/Sydney", -60, 4.84,
         at(2040, 1, 15, 11, 26), 7},
        {"Sydney, winter 2040", at(2040, 7, 15, 12, 30), 151.21, "Australia/Sydney", 0, 4.84,
         at(2040, 7, 15, 12, 29), 7},
        {"Sydney, summer 2049", at(2049, 1, 15, 12, 30), 151.21, "Australia/Sydney", -60, 4.84,
         at(2049, 1, 15, 11, 26), 7},
        {"Sydney, winter 2049", at(2049, 7, 15, 12, 30), 151.21, "Australia/Sydney", 0, 4.84,
         at(2049, 7, 15, 12, 29), 7},
        // Santiago keeps daylight time from the first Sunday of September to the first of
        // April, changing at 24:00 of the Saturday before: 10.67° west of 60° W (−42.68 min);
        // 12:30 − 60 − 42.7 − 9.2 = 10:38, 巳.
        {"Santiago, summer 2049", at(2049, 1, 15, 12, 30), -70.67, "America/Santiago", -60, -42.68,
         at(2049, 1, 15, 10, 38), 6},
        // New York kept local mean time until 18 November 1883, 4:56:02 behind UTC: its
        // meridian is 74.0083° W; the equation of time on 1 July is about −3.6 min: 12:26.
        {"New York, local mean time of 1850", at(1850, 7, 1, 12, 30), -74, "America/New_York", 0,
         0.03, at(1850, 7, 1, 12, 26), 7},
    };
    expectWorked(cases);
}

void expectWorked(const std::vector<SolarCase>& cases) {
    for (const SolarCase& c : cases) {
        const auto steps = trueSolarTime(c.clock, c.longitude, c.zone);
        ASSERT_TRUE(steps.ok()) << c.what << ": " << steps.error();
        const SolarTimeSteps& s = steps.value();
        EXPECT_EQ(s.daylightSavingSeconds, c.daylightSavingMinutes * 60) << c.what;
        EXPECT_NEAR(s.longitudeSeconds / 60.0, c.longitudeMinutes, 0.02) << c.what;
        EXPECT_NEAR(duration<double>(s.solar - c.solar).count(), 0.0, 60.0) << c.what;
        const hh_mm_ss time{s.solar - floor<days>(s.solar)};
        EXPECT_EQ(HourPeriod::ofClockHour(static_cast<int>(time.hours().count())).number(),
                  c.period)
            << c.what;
        EXPECT_EQ(floor<days>(s.solar), floor<days>(c.solar)) << c.what << ": the date moves";
    }
}

TEST(SolarTime, TheStepsAsText) {
    // Summer time in Taipei, 1975: an hour back, six minutes on for the longitude, four back
    // for the equation of time on 26 July (−6.5 min: the almanac's turning point).
    const auto summer = trueSolarTime(at(1975, 7, 26, 8, 10), 121.5, "Asia/Taipei");
    ASSERT_TRUE(summer.ok());
    EXPECT_EQ(summer.value().text(),
              "clock 08:10, daylight saving \u221260 min, longitude +6 min, equation of time "
              "\u22127 min \u2192 solar 07:09");
    // November, no saving: 08:10 + 6 + 16.4 = 08:32.
    const auto autumn = trueSolarTime(at(1975, 11, 3, 8, 10), 121.5, "Asia/Taipei");
    ASSERT_TRUE(autumn.ok());
    EXPECT_EQ(autumn.value().text(),
              "clock 08:10, daylight saving 0 min, longitude +6 min, equation of time +16 min "
              "\u2192 solar 08:32");
}

TEST(SolarTime, RefusalsSayWhy) {
    struct Refusal {
        local_seconds clock;
        double longitude;
        const char* zone;
        const char* named;
    };
    const Refusal cases[] = {
        {at(2000, 1, 1, 12, 0), 121.5, "Mars/Olympus", "Mars/Olympus"},
        {at(2000, 1, 1, 12, 0), 200, "Asia/Taipei", "經度"},
        {at(2000, 1, 1, 12, 0), -180.5, "Asia/Taipei", "經度"},
        // Clocks in Los Angeles went from 02:00 to 03:00 on 8 March 2020, in New York on 11
        // March 2040, in Sydney on 7 October 2040.
        {at(2020, 3, 8, 2, 30), -118.24, "America/Los_Angeles", "不存在"},
        {at(2040, 3, 11, 2, 30), -74, "America/New_York", "不存在"},
        {at(2040, 10, 7, 2, 30), 151.21, "Australia/Sydney", "不存在"},
        // Greenland's rule after 2037 changes clocks at −1:00 of the last Sunday of March (an
        // hour before that day begins), a form the date library's rule reader refuses: the
        // time is refused with the rule, not given in a wrong offset.
        {at(2040, 7, 1, 12, 0), -51.7, "America/Nuuk", "讀不懂"},
    };
    for (const Refusal& c : cases) {
        const auto steps = trueSolarTime(c.clock, c.longitude, c.zone);
        ASSERT_FALSE(steps.ok()) << c.zone;
        EXPECT_NE(steps.error().find(c.named), std::string::npos) << steps.error();
    }
}

}  // namespace
}  // namespace orv
