#pragma once
// The rule files of the data folders, read again only when one of them has changed. Each call
// finds which copy of each file is read (the user's once there is one; in a single folder
// always the same file) and looks at its identity (the path, device, inode, size, modification
// and change times) with one stat each, and reads them only when that differs from the last
// read: an editor's save, which replaces the file or makes the user's first copy, always shows.

#include <sys/stat.h>

#include <filesystem>
#include <optional>

#include "cp950/Cp950.h"
#include "engine/DataFolders.h"
#include "engine/RuleFiles.h"
#include "shared/Outcome.h"

namespace orv {

class RuleFileCache {
  public:
    RuleFileCache(DataFolders folders, const Cp950Codec& codec);

    // The files as they are now; a failure is never kept, so the next call tries again.
    Outcome<RuleFiles> current();

  private:
    // What one stat tells of a file.
    struct FileStat {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        timespec modified{};
        timespec changed{};
        bool operator==(const FileStat& other) const;
    };
    // A file as it was when it was read.
    struct Identity {
        std::filesystem::path path;
        FileStat stat;
    };
    static std::optional<FileStat> statOf(const std::filesystem::path& file);
    static bool unchanged(const std::optional<Identity>& read, const std::filesystem::path& file,
                          const std::optional<FileStat>& now);
    void findFiles();

    DataFolders folders_;
    const Cp950Codec& codec_;
    std::filesystem::path miaFile_;  // the copies to read now, from findFiles()
    std::filesystem::path fourFile_;
    std::optional<Identity> mia_;
    std::optional<Identity> four_;
    std::optional<RuleFiles> files_;
};

}  // namespace orv
