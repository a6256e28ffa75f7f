#include "engine/RuleFileCache.h"

#include <utility>

namespace orv {

bool RuleFileCache::Identity::operator==(const Identity& o) const {
    const auto same = [](const timespec& a, const timespec& b) {
        return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    };
    return path == o.path && device == o.device && inode == o.inode && size == o.size &&
           same(modified, o.modified) && same(changed, o.changed);
}

RuleFileCache::RuleFileCache(DataFolders folders, const Cp950Codec& codec)
    : folders_(std::move(folders)), codec_(codec) {}

std::optional<RuleFileCache::Identity> RuleFileCache::identityOf(
    const std::filesystem::path& file) {
    struct stat s {};
    if (::stat(file.c_str(), &s) != 0) return std::nullopt;
    return Identity{file, s.st_dev, s.st_ino, s.st_size, s.st_mtim, s.st_ctim};
}

Outcome<RuleFiles> RuleFileCache::current() {
    // The identities are taken before the read: a file changed while it is read shows as
    // changed on the next call.
    const std::filesystem::path miaFile = folders_.readable(kMiaFileName);
    const std::filesystem::path fourFile = folders_.readable(kFourFileName);
    const auto mia = identityOf(miaFile);
    const auto four = identityOf(fourFile);
    if (files_ && mia && four && mia == mia_ && four == four_) return *files_;
    files_.reset();
    auto read = readRuleFiles(miaFile, fourFile, codec_);
    if (!read.ok()) return read;
    if (mia && four) {
        mia_ = mia;
        four_ = four;
        files_ = read.value();
    }
    return read;
}

}  // namespace orv
