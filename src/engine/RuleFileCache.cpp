#include "engine/RuleFileCache.h"

#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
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

RuleFileCache::FolderWatch::~FolderWatch() {
    if (fd_ >= 0) ::close(fd_);
}

// The folder's watch sees its entries made, removed, renamed, written and changed, and the
// folder itself moved or removed; each file's own watch sees it written or changed through any
// of its names.
bool RuleFileCache::FolderWatch::watch(const std::filesystem::path& folder,
                                       const std::filesystem::path& firstFile,
                                       const std::filesystem::path& secondFile) {
    constexpr std::uint32_t fileEvents =
        IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_MOVE_SELF | IN_DELETE_SELF;
    constexpr std::uint32_t folderEvents =
        fileEvents | IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
    if (fd_ < 0) fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0) return false;
    if (!folderWatched_)
        folderWatched_ = ::inotify_add_watch(fd_, folder.c_str(), folderEvents) >= 0;
    return folderWatched_ && ::inotify_add_watch(fd_, firstFile.c_str(), fileEvents) >= 0 &&
           ::inotify_add_watch(fd_, secondFile.c_str(), fileEvents) >= 0;
}

bool RuleFileCache::FolderWatch::quiet() {
    if (fd_ < 0) return false;
    alignas(inotify_event) char events[4096];
    if (::read(fd_, events, sizeof events) < 0) return errno == EAGAIN;
    drain();
    return false;
}

void RuleFileCache::FolderWatch::drain() {
    if (fd_ < 0) return;
    alignas(inotify_event) char events[4096];
    while (::read(fd_, events, sizeof events) > 0) {
    }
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
//
// The watch is read first and the events it held are dropped before the files are looked at:
// whatever changes after that look sends an event the next call finds.
Outcome<std::reference_wrapper<const RuleFiles>> RuleFileCache::filesInOneFolder() {
    const auto now = std::chrono::steady_clock::now();
    const bool lookAgain = now - lastLook_ >= std::chrono::seconds(1);
    if (files_ && watching_ && !lookAgain && watch_.quiet()) return std::cref(*files_);
    watch_.drain();
    lastLook_ = now;
    if (files_ && unchanged(mia_, miaFile_, miaOpen_.stat()) &&
        unchanged(four_, fourFile_, fourOpen_.stat())) {
        return std::cref(*files_);
    }
    watching_ = watch_.watch(folders_.user, miaFile_, fourFile_);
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
