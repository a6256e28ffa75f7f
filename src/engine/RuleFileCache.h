#pragma once
// The rule files of a data folder, read again only when one of them has changed. Each call
// looks at both files' identity (device, inode, size, modification and change times) with one
// stat each, and reads them only when that differs from the last read: an editor's save, which
// replaces the file, always shows.

#include <sys/stat.h>

#include <filesystem>
#include <optional>

#include "cp950/Cp950.h"
#include "engine/RuleFiles.h"
#include "shared/Outcome.h"

namespace orv {

class RuleFileCache {
  public:
    RuleFileCache(std::filesystem::path folder, const Cp950Codec& codec);

    // The files as they are now; a failure is never kept, so the next call tries again.
    Outcome<RuleFiles> current();

  private:
    struct Identity {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        timespec modified{};
        timespec changed{};
        bool operator==(const Identity& other) const;
    };
    static std::optional<Identity> identityOf(const std::filesystem::path& file);

    std::filesystem::path folder_;
    const Cp950Codec& codec_;
    std::optional<Identity> mia_;
    std::optional<Identity> four_;
    std::optional<RuleFiles> files_;
};

}  // namespace orv
