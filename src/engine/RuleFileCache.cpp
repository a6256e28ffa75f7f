#include "engine/RuleFileCache.h"

#include <fcntl.h>
#include <unistd.h>

#include <utility>

namespace orv {

bool RuleFileCache::FileStat::operator==(const FileStat& o) const {
    const auto same = [](const timespec& a, const timespec& b) {
        return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    };
    return device == o.device && inode == o.inode && links == o.links && size == o.size &&
           same(modified, o.modified) && same(changed, o.changed);
}

RuleFileCache::RuleFileCache(DataFolders folders, const Cp950Codec& codec)
    : folders_(std::move(folders)), codec_(codec) {}

RuleFileCache::~RuleFileCache() = default;

void RuleFileCache::OpenFile::open(const std::filesystem::path& file) {
    close();
    fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
}

void RuleFileCache::OpenFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

std::optional<RuleFileCache::FileStat> RuleFileCache::OpenFile::stat() const {
    struct stat s {};
    if (fd_ < 0 || ::fstat(fd_, &s) != 0) return std::nullopt;
    return fileStatOf(s);
}

RuleFileCache::FileStat RuleFileCache::fileStatOf(const struct stat& s) {
    return FileStat{s.st_dev, s.st_ino, s.st_nlink, s.st_size, s.st_mtim, s.st_ctim};
}

std::optional<RuleFileCache::FileStat> RuleFileCache::statOf(const std::filesystem::path& file) {
    struct stat s {};
    if (::stat(file.c_str(), &s) != 0) return std::nullopt;
    return fileStatOf(s);
}

// The paths are compared as spelled: every one comes from findFiles(), which spells the same
// file the same way each time.
bool RuleFileCache::unchanged(const std::optional<Identity>& read,
                              const std::filesystem::path& file,
                              const std::optional<FileStat>& now) {
    return read && now && read->path.native() == file.native() && read->stat == *now;
}

// Which copy of each file is read: in two folders the user's once there is one, looked for on
// every call; in one folder always the same file, so the paths are made once.
void RuleFileCache::findFiles() {
    if (folders_.single() && !miaFile_.empty()) return;
    miaFile_ = folders_.readable(kMiaFileName);
    fourFile_ = folders_.readable(kFourFileName);
}

Outcome<RuleFiles> RuleFileCache::current() {
    const auto now = files();
    if (!now.ok()) return Outcome<RuleFiles>::failure(now.error());
    return now.value().get();
}

Outcome<std::reference_wrapper<const RuleFiles>> RuleFileCache::files() {
    if (looking_ == Looking::whenAsked && !asked_ && files_) return std::cref(*files_);
    asked_ = false;
    findFiles();
    if (folders_.single()) return filesInOneFolder();
    // The identities are taken before the read: a file changed while it is read shows as
    // changed on the next call.
    const auto mia = statOf(miaFile_);
    const auto four = statOf(fourFile_);
    if (files_ && unchanged(mia_, miaFile_, mia) && unchanged(four_, fourFile_, four)) {
        return std::cref(*files_);
    }
    return keep(readRuleFiles(miaFile_, fourFile_, codec_), mia, four);
}

// The files are opened before they are read, and their identities taken from what is open:
// a file put in place of one between its opening and its read leaves the one opened without
// its link, which shows on the next call.
Outcome<std::reference_wrapper<const RuleFiles>> RuleFileCache::filesInOneFolder() {
    if (files_ && unchanged(mia_, miaFile_, miaOpen_.stat()) &&
        unchanged(four_, fourFile_, fourOpen_.stat())) {
        return std::cref(*files_);
    }
    miaOpen_.open(miaFile_);
    fourOpen_.open(fourFile_);
    const auto mia = miaOpen_.stat();
    const auto four = fourOpen_.stat();
    return keep(readRuleFiles(miaFile_, fourFile_, codec_), mia, four);
}

// A file without an identity (one that could not be looked at) leaves the files to be read
// again on the next call.
Outcome<std::reference_wrapper<const RuleFiles>> RuleFileCache::keep(
    Outcome<RuleFiles> read, const std::optional<FileStat>& mia,
    const std::optional<FileStat>& four) {
    files_.reset();
    mia_.reset();
    four_.reset();
    if (!read.ok()) return Outcome<std::reference_wrapper<const RuleFiles>>::failure(read.error());
    files_ = std::move(read).value();
    if (mia && four) {
        mia_ = Identity{miaFile_, *mia};
        four_ = Identity{fourFile_, *four};
    }
    return std::cref(*files_);
}

}  // namespace orv
