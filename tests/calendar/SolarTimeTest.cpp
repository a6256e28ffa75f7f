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
        // Clocks in Los Angeles went from 02:00 to 03:00 on 8 March 2020.
        {at(2020, 3, 8, 2, 30), -118.24, "America/Los_Angeles", "不存在"},
    };
    for (const Refusal& c : cases) {
        const auto steps = trueSolarTime(c.clock, c.longitude, c.zone);
        ASSERT_FALSE(steps.ok()) << c.zone;
        EXPECT_NE(steps.error().find(c.named), std::string::npos) << steps.error();
    }
}

}  // namespace
}  // namespace orv
