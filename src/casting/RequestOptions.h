#pragma once
// A checked request written as the options that give it, each input once and in its plain form:
// the Gregorian date and the hour period the chart is cast from, the clock as --at. orvane-cast
// hands the desktop program a request it has read this way, and the desktop program reads it
// back without orvane-cast's command line.

#include <string>
#include <vector>

#include "casting/CastRequest.h"
#include "shared/Outcome.h"

namespace orv {

std::vector<std::string> requestOptions(const CastRequest& request);

// The request those options give, checked as the command line checks it; an option of any
// other kind is refused, and every refusal names the option.
Outcome<CastRequest> parseRequestOptions(const std::vector<std::string>& options);

}  // namespace orv
