#pragma once
// What orvane-cast prints for --help and --version.

#include <string>

namespace orv {

// The options, one or two lines each, and how to call the program; ends with a newline.
const char* castUsageText();

// "orvane-cast 3.1" and a newline.
std::string castVersionText();

}  // namespace orv
