#pragma once
// What both programs do first, the desktop program and orvane-cast alike: find the folders of
// their data files, read the names file and read the machine's clock. Plain C++; each program
// tells of a failure in its own way.

#include <filesystem>
#include <vector>

#include "calendar/Clock.h"
#include "cp950/Cp950.h"
#include "engine/DataFiles.h"
#include "engine/DataFolders.h"
#include "engine/Names.h"
#include "shared/Outcome.h"

namespace orv {

// The folder of the running program: that of /proc/self/exe, or the working folder when the
// link cannot be read.
std::filesystem::path programFolder();

// The user's data folder of the programs: "orvane" in $XDG_DATA_HOME when that is set and not
// empty, else in $HOME/.local/share ("/" standing for an unset HOME). It is the folder Qt's
// QStandardPaths::AppDataLocation gives the desktop program, whose application name is
// "orvane" and which has no organization name. Null arguments stand for unset variables.
std::filesystem::path userDataFolder(const char* xdgDataHome, const char* home);
// The same from this process's environment.
std::filesystem::path userDataFolder();

// Where a program in programFolder finds its data files. Portable when that folder holds
// "ProperN" and this process may write in it: everything there. Installed otherwise: the user's
// files in userFolder, the shipped ones in programFolder/../share/orvane (or, for a portable
// folder that may not be written, beside the program, where they are).
DataFolders chooseDataFolders(const std::filesystem::path& programFolder,
                              const std::filesystem::path& userFolder);
// The same for the running program and the user of this process, or, when the command line
// named a folder (given, not empty), that folder for everything.
DataFolders findDataFolders(const std::filesystem::path& given = {});

// The application name of the desktop program, which names the user's data folder.
inline constexpr const char* kApplicationName = "orvane";

// The folder of the installed program's shipped data files, relative to its program folder.
inline constexpr const char* kSharedDataFolder = "../share/orvane";

// What a program starts from: the names of "ProperN" and the warnings of the three data files.
struct DataFilesRead {
    Names names;
    std::vector<DataFileIssue> warnings;
};

// Reads and checks "ProperN", "Mia" and "Four", each where the folders give it; fails with the
// message of the first error (the file, the line and what is wrong) when one of them is
// missing or unusable.
Outcome<DataFilesRead> loadDataFiles(const DataFolders& folders, const Cp950Codec& codec);

// The machine's date and clock, in local time.
Clock systemClock();

}  // namespace orv
