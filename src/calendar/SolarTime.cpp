/*
 * Turns a clock time at a longitude into solar time by adding three corrections in whole seconds:
 * daylight saving removed, distance from the zone's standard meridian, and the equation of time.
 * trueSolarTime checks the longitude, then asks for the zone's offsets, and either failure ends
 * the work with an error. Its result keeps each correction beside the sum, so text() only formats
 * them.
 */
#include "calendar/SolarTime.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "calendar/ZoneOffsets.h"

namespace orv {
namespace {
using namespace std::chrono;

// Halves round away from zero: -90 seconds gives 2 with a minus sign, 29 seconds a bare 0.
std::string signedMinutes(int seconds) {
    const long minutes = std::lround(seconds / 60.0);
    if (minutes == 0) return "0";
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%s%ld", minutes < 0 ? "\u2212" : "+", std::labs(minutes));
    return buffer;
}

std::string clockText(local_seconds t) {
    // Floor, not truncation, keeps a moment before 1970, whose count is negative, within its own
    // day.
    const auto day = floor<days>(t);
    const hh_mm_ss time{floor<minutes>(t - day)};
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", static_cast<int>(time.hours().count()),
                  static_cast<int>(time.minutes().count()));
    return buffer;
}

}  // namespace

// Spencer's Fourier series for the equation of time (J. W. Spencer, "Fourier series
// representation of the position of the sun", Search 2(5), 1971), in the form NOAA's solar
// calculator notes give it: within about half a minute of the almanac all year.
double equationOfTimeMinutes(sys_seconds when) {
    const auto day = floor<days>(when);
    const year_month_day date{day};
    const double dayOfYear = (day - sys_days{date.year() / 1 / 1}).count();
    const double hour = duration<double, std::ratio<3600>>(when - day).count();
    const double daysInYear = date.year().is_leap() ? 366.0 : 365.0;
    // dayOfYear is 0 on 1 January, so g is 0 at noon UTC that day.
    const double g = 2 * std::numbers::pi / daysInYear * (dayOfYear + (hour - 12) / 24);
    return 229.18 * (0.000075 + 0.001868 * std::cos(g) - 0.032077 * std::sin(g) -
                     0.014615 * std::cos(2 * g) - 0.040849 * std::sin(2 * g));
}

Outcome<SolarTimeSteps> trueSolarTime(local_seconds clock, double longitude,
                                      std::string_view zoneName) {
    // The negated range also refuses NaN, which fails every comparison.
    if (!(longitude >= -180 && longitude <= 180)) {
        return Outcome<SolarTimeSteps>::failure("經度必須在 -180 到 180 度之間");
    }
    const auto offsets = zoneOffsets(zoneName, clock);
    if (!offsets.ok()) return Outcome<SolarTimeSteps>::failure(offsets.error());
    const seconds offset = offsets.value().offset;
    const seconds standard = offsets.value().standard;
    // Uses the standard offset because daylight saving is corrected separately; 28800 seconds
    // gives 120 degrees.
    const double meridian = standard.count() / 3600.0 * 15.0;

    SolarTimeSteps steps;
    steps.clock = clock;
    steps.daylightSavingSeconds = static_cast<int>(-(offset - standard).count());
    // Four minutes a degree, positive to the east: 121.5 against meridian 120 gives 360 seconds.
    steps.longitudeSeconds = static_cast<int>(std::lround((longitude - meridian) * 240.0));
    const sys_seconds utc{clock.time_since_epoch() - offset};
    steps.equationOfTimeSeconds = static_cast<int>(std::lround(equationOfTimeMinutes(utc) * 60));
    steps.solar = clock + seconds{steps.daylightSavingSeconds + steps.longitudeSeconds +
                                  steps.equationOfTimeSeconds};
    return steps;
}

std::string SolarTimeSteps::text() const {
    return "clock " + clockText(clock) + ", daylight saving " +
           signedMinutes(daylightSavingSeconds) + " min, longitude " +
           signedMinutes(longitudeSeconds) + " min, equation of time " +
           signedMinutes(equationOfTimeSeconds) + " min \u2192 solar " + clockText(solar);
}

}  // namespace orv
