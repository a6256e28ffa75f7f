#pragma once
// A time zone's offsets at a clock time, for any year. The system's zone files list their
// transitions up to 2037 and end with the rule that holds after the last one (a POSIX TZ
// string, the file's footer: RFC 8536 §3.3); the date library reads the transitions only, so
// past them the rule is applied here, through the library's own reader of such rules.

#include <chrono>
#include <string_view>

#include "shared/Outcome.h"

namespace orv {

struct ZoneOffsets {
    std::chrono::seconds offset;    // how far the zone's clocks ran ahead of UTC
    std::chrono::seconds standard;  // the same for the zone's standard time then
};

// The offsets of an IANA zone (Asia/Taipei ..) at a clock time of that zone. A time the clocks
// showed twice is read in the first of the two offsets. Fails with a message for a zone the
// system's database does not know, a clock time the zone skipped, and a time past the zone's
// listed transitions whose rule cannot be read.
Outcome<ZoneOffsets> zoneOffsets(std::string_view zone, std::chrono::local_seconds clock);

}  // namespace orv
