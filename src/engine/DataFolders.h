#pragma once
// Where the data files are. A portable program keeps all four beside itself, in one folder. An
// installed one reads the shipped "ProperN", "Mia" and "Four" from its shared folder and keeps
// what the user changes ("User", and "Mia" and "Four" once an editor has saved them) in the
// user's own data folder; a file there is read in preference to the shipped one.

#include <filesystem>
#include <string_view>

namespace orv {

struct DataFolders {
    std::filesystem::path user;  // every file written, and the copies read first
    std::filesystem::path
        shared;  // the shipped files, read when the user has no copy; never written

    DataFolders() = default;
    // One folder for everything: a portable program, or a folder named on the command line.
    DataFolders(std::filesystem::path folder);  // NOLINT(google-explicit-constructor)
    DataFolders(std::filesystem::path userFolder, std::filesystem::path sharedFolder);

    // Whether both folders are the same one.
    bool single() const { return user == shared; }

    // The file to read: the user's copy when there is one (any entry by that name, even a
    // symbolic link that leads nowhere, which is then reported rather than passed over), else
    // the shared one.
    std::filesystem::path readable(std::string_view name) const;
    // The file to write: always the user's copy.
    std::filesystem::path writable(std::string_view name) const;

    bool operator==(const DataFolders&) const = default;
};

}  // namespace orv
