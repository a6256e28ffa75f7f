#pragma once
// True solar time: a clock time read from a certificate turned into the local apparent solar
// time of the birth place, the time the hour periods were made for. The steps are kept, so
// that the window and orvane-cast can show each one.

#include <chrono>
#include <string>
#include <string_view>

#include "shared/Outcome.h"

namespace orv {

struct SolarTimeSteps {
    std::chrono::local_seconds clock;  // the date and clock time as entered
    int daylightSavingSeconds = 0;     // minus the daylight saving in force (−3600, or 0)
    int longitudeSeconds = 0;          // 4 minutes a degree east of the zone's meridian
    int equationOfTimeSeconds = 0;     // apparent minus mean solar time on that day
    std::chrono::local_seconds solar;  // the sum: the local apparent solar time

    // "clock 08:10, daylight saving −60 min, longitude −13 min, equation of time +3 min → solar
    // 07:00", each step rounded to the minute.
    std::string text() const;
};

// The steps for a clock time at a place east (positive) or west of Greenwich, in an IANA time
// zone (Asia/Taipei ..). The zone's offset at that date comes from the system's time-zone
// database, daylight saving of any year included: the transitions its files list, and after
// the last of them the rule each file ends with (ZoneOffsets). Fails with a message for a zone
// the database does not know, a longitude outside −180..180, a clock time the zone skipped, or
// a time after the listed transitions whose rule cannot be read.
Outcome<SolarTimeSteps> trueSolarTime(std::chrono::local_seconds clock, double longitude,
                                      std::string_view zone);

// The equation of time in minutes at a moment: how far the sun's hour angle runs ahead of
// mean solar time.
double equationOfTimeMinutes(std::chrono::sys_seconds when);

}  // namespace orv
