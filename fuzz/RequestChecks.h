/*
 * Tests an accepted request field by field, then hands it to checked() for the rules that span
 * options. The first broken rule aborts the run with its message, so later checks may rely on
 * earlier ones.
 */
#pragma once
// What every cast request that orvane-cast accepts holds, however it was written.

#include <chrono>

#include "FuzzSupport.h"
#include "casting/CastRequest.h"
#include "shared/Utf8.h"

namespace orv::fuzz {

inline bool isChartDate(int y, int m, int d) {
    using namespace std::chrono;
    // The lower bounds come before the casts to unsigned, so a negative month or day never wraps.
    // ok() knows leap years: 29 February 1904 passes, 1901 fails.
    return y >= 1901 && y <= 2049 && m >= 1 && d >= 1 &&
           year_month_day{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}}
               .ok();
}

inline void requireSound(const CastRequest& r) {
    require(isChartDate(r.year, r.month, r.day), "an accepted request has a chart date");
    require(r.hourPeriod >= 1 && r.hourPeriod <= 13, "an accepted request has an hour period");
    require(r.source == 0 || r.source == 1, "an accepted request has a source");
    require(r.view >= 0 && r.view <= 6, "an accepted request has a view");
    // With the next check, source 1 forces view 0 and therefore palace 0.
    require(r.view == 6 ? r.palace >= 1 && r.palace <= 12 : r.palace == 0,
            "an accepted request has a palace exactly in the palace view");
    require(r.source == 0 || r.view == 0, "a request for a chosen date has the natal view");
    require(r.flyFrom >= 0 && r.flyFrom <= 2 && r.flyTo >= 0 && r.flyTo <= 2,
            "an accepted request has flying-text levels");
    // Without a clock, the at fields may hold anything.
    if (r.haveClock) {
        require(isChartDate(r.atYear, r.atMonth, r.atDay), "an accepted clock has a chart date");
        require(r.atHour >= 0 && r.atHour <= 23 && r.atMinute >= 0 && r.atMinute <= 59,
                "an accepted clock has a time of day");
    }
    require(checked(r).ok(), "an accepted request passes the checks across options");
    require(!utf8::firstControlCharacter(r.name), "an accepted name holds no control character");
}

}  // namespace orv::fuzz
