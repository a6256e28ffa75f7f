#pragma once
// What both programs do first, the desktop program and orvane-cast alike: find the folder of
// their data files, read the names file there and read the machine's clock. Plain C++; each
// program tells of a failure in its own way.

#include <filesystem>
#include <vector>

#include "calendar/Clock.h"
#include "cp950/Cp950.h"
#include "engine/DataFiles.h"
#include "engine/Names.h"
#include "shared/Outcome.h"

namespace orv {

// The folder of the running program, where its data files lie: that of /proc/self/exe, or the
// working folder when the link cannot be read.
std::filesystem::path programFolder();

// What a program starts from: the names of "ProperN" and the warnings of the three data files.
struct DataFilesRead {
    Names names;
    std::vector<DataFileIssue> warnings;
};

// Reads and checks "ProperN", "Mia" and "Four" of a data folder; fails with the message of the
// first error (the file, the line and what is wrong) when one of them is missing or unusable.
Outcome<DataFilesRead> loadDataFiles(const std::filesystem::path& folder, const Cp950Codec& codec);

// The machine's date and clock, in local time.
Clock systemClock();

}  // namespace orv
