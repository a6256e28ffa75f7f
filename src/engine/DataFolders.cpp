#include "engine/DataFolders.h"

#include <system_error>
#include <utility>

namespace orv {

DataFolders::DataFolders(std::filesystem::path folder) : user(folder), shared(std::move(folder)) {}

DataFolders::DataFolders(std::filesystem::path userFolder, std::filesystem::path sharedFolder)
    : user(std::move(userFolder)), shared(std::move(sharedFolder)) {}

std::filesystem::path DataFolders::readable(std::string_view name) const {
    std::filesystem::path own = user / name;
    if (single()) return own;
    std::error_code error;
    const auto status = std::filesystem::symlink_status(own, error);
    // Anything but a plain "no such file" (a folder on the way that cannot be searched, say)
    // counts as there: the read then says what is wrong with the user's copy.
    if (status.type() == std::filesystem::file_type::not_found) return shared / name;
    return own;
}

std::filesystem::path DataFolders::writable(std::string_view name) const {
    return user / name;
}

}  // namespace orv
