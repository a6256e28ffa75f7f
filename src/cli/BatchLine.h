#pragma once
// A line of orvane-cast --batch: one chart's request as a JSON object.

#include <string>

#include "casting/CastRequest.h"
#include "shared/Outcome.h"

namespace orv {

// One JSON object of a batch: {"date":"1975-08-21","hour":2,"sex":"male","name":"…"}, its keys
// named as the options are (lunarDate, leap, time, longitude, zone, flyText ..); its errors
// name the keys.
Outcome<CastRequest> parseBatchLine(const std::string& line);

}  // namespace orv
