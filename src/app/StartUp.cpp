/*
 * Finds the executable's folder, loads the data files from a given folder and reads the local
 * time, sharing no state between them.
 */
#include "app/StartUp.h"

#include <chrono>
#include <ctime>
#include <system_error>
#include <utility>

namespace orv {

std::filesystem::path programFolder() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : self.parent_path();
}

Outcome<DataFilesRead> loadDataFiles(const std::filesystem::path& folder, const Cp950Codec& codec) {
    DataFilesCheck check = checkDataFiles(folder, codec);
    // One error fails the load, and only the first is reported; warnings do not.
    if (!check.errors.empty()) return Outcome<DataFilesRead>::failure(check.errors.front().text());
    return DataFilesRead{std::move(check.names), std::move(check.warnings)};
}

Clock systemClock() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0: 126 and 11 give 2026 and 12.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min};
}

}  // namespace orv
