#pragma once
// What both programs do first, the desktop program and orvane-cast alike: find the folder of
// their data files, read the names file there and read the machine's clock. Plain C++; each
// program tells of a failure in its own way.

#include <filesystem>

#include "calendar/Clock.h"
#include "cp950/Cp950.h"
#include "engine/Names.h"
#include "shared/Outcome.h"

namespace orv {

// The folder of the running program, where its data files lie: that of /proc/self/exe, or the
// working folder when the link cannot be read.
std::filesystem::path programFolder();

// The names file "ProperN" of a data folder, read and parsed; a message naming the file when it
// cannot be read.
Outcome<Names> loadNames(const std::filesystem::path& folder, const Cp950Codec& codec);

// The machine's date and clock, in local time.
Clock systemClock();

}  // namespace orv
