/*
 * Finds where the data files lie, loads them and reads the local time. findDataFolders() takes a
 * folder given by its caller for everything, and otherwise hands programFolder() and
 * userDataFolder() to chooseDataFolders(); loadDataFiles() reads from the folders it is passed.
 * The choices themselves are made from arguments, apart from the lookups of the environment and
 * the running program.
 */
#include "casting/StartUp.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <system_error>
#include <utility>

namespace orv {

std::filesystem::path programFolder() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : self.parent_path();
}

std::filesystem::path userDataFolder(const char* xdgDataHome, const char* home) {
    // Any XDG_DATA_HOME that is set, a relative one too, as Qt takes it: both programs must
    // find the same folder.
    if (xdgDataHome != nullptr && *xdgDataHome != '\0') {
        return std::filesystem::path(xdgDataHome) / kApplicationName;
    }
    const std::filesystem::path homeFolder =
        home != nullptr && *home != '\0' ? std::filesystem::path(home) : "/";
    return homeFolder / ".local/share" / kApplicationName;
}

std::filesystem::path userDataFolder() {
    return userDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

DataFolders chooseDataFolders(const std::filesystem::path& programFolder,
                              const std::filesystem::path& userFolder) {
    std::error_code error;
    // symlink_status does not follow a link, so a names file that is a link counts even when its
    // target is gone. The error code keeps a failed lookup from throwing.
    const bool holdsNames = std::filesystem::exists(
        std::filesystem::symlink_status(programFolder / kNamesFileName, error));
    if (!holdsNames) {
        // "/usr/bin" becomes "/usr/share/orvane": the ".." is worked out on the text alone,
        // without asking the disk.
        return DataFolders(userFolder, (programFolder / kSharedDataFolder).lexically_normal());
    }
    if (::access(programFolder.c_str(), W_OK) == 0) return DataFolders(programFolder);
    return DataFolders(userFolder, programFolder);
}

DataFolders findDataFolders(const std::filesystem::path& given) {
    if (!given.empty()) return DataFolders(given);
    return chooseDataFolders(programFolder(), userDataFolder());
}

Outcome<DataFilesRead> loadDataFiles(const DataFolders& folders, const Cp950Codec& codec) {
    DataFilesCheck check = checkDataFiles(folders, codec);
    if (!check.errors.empty()) return Outcome<DataFilesRead>::failure(check.errors.front().text());
    return DataFilesRead{std::move(check.names), std::move(check.warnings)};
}

Clock systemClock() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    // std::tm counts years from 1900 and months from 0, so 90 and 4 mean May 1990.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min};
}

}  // namespace orv
