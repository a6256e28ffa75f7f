#include "cp950/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <optional>
#include <system_error>

namespace orv {
namespace fs = std::filesystem;

namespace {

std::string systemError(const std::string& what, const fs::path& path) {
    return what + " " + path.string() + " (" + std::strerror(errno) + ")";
}

const std::string kLoopingLink = "符號連結形成迴圈，找不到真正的檔案";
const std::string kFolder = "這是資料夾，不是檔案";
const std::string kNotRegular = "這不是一般檔案";

std::string danglingLink(const fs::path& link) {
    std::error_code error;
    const fs::path target = fs::read_symlink(link, error);
    return "符號連結指向的檔案不存在" + (error ? std::string() : " (" + target.string() + ")");
}

bool isSymlink(const fs::path& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// Why a file failed to open or is not one to read; `missing` when nothing has the name at all.
struct ReadFailure {
    std::string message;
    bool missing = false;
};

std::string cannotRead(const fs::path& path, const std::string& reason) {
    return "無法讀取檔案 " + path.string() + "：" + reason;
}

ReadFailure openFailure(const fs::path& path, int error) {
    switch (error) {
        case ENOENT:
            if (isSymlink(path)) return {cannotRead(path, danglingLink(path))};
            return {"找不到檔案 " + path.string(), true};
        case ELOOP:
            return {cannotRead(path, kLoopingLink)};
        case EACCES:
        case EPERM:
            return {cannotRead(path, "沒有讀取權限")};
        case ENOTDIR:
            return {cannotRead(path, "路徑中有一段不是資料夾")};
        default:
            return {cannotRead(path, std::strerror(error))};
    }
}

// An open file, closed when it goes.
class OpenFile {
  public:
    explicit OpenFile(int fd) : fd_(fd) {}
    ~OpenFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd() const { return fd_; }

  private:
    int fd_;
};

// A data file opened for reading: a regular file of a size a data file may have, or why not.
// A FIFO is opened without waiting for a writer, and then refused.
struct OpenedForReading {
    int fd = -1;
    std::size_t size = 0;
    ReadFailure failure;
};

OpenedForReading openForReading(const fs::path& path, std::size_t maxBytes) {
    OpenedForReading opened;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        opened.failure = openFailure(path, errno);
        return opened;
    }
    struct stat st {};
    std::string reason;
    if (::fstat(fd, &st) != 0) {
        reason = std::strerror(errno);
    } else if (S_ISDIR(st.st_mode)) {
        reason = kFolder;
    } else if (!S_ISREG(st.st_mode)) {
        reason = kNotRegular;
    } else if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        reason = tooLargeReason(maxBytes);
    }
    if (!reason.empty()) {
        ::close(fd);
        opened.failure = {cannotRead(path, reason)};
        return opened;
    }
    opened.fd = fd;
    opened.size = static_cast<std::size_t>(st.st_size);
    return opened;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The process's umask, read without changing it where the system tells it (Linux 4.7 on), so
// that no other thread ever creates a file under a cleared umask.
mode_t currentUmask() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0)
            return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8) & 0777);
    }
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

// The file a write replaces: the path itself, or the file its symbolic links lead to.
Outcome<fs::path> writeTarget(const fs::path& path) {
    const std::string what = "無法寫入檔案 " + path.string() + "：";
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return path;
        if (errno == ELOOP) return Outcome<fs::path>::failure(what + kLoopingLink);
        return Outcome<fs::path>::failure(systemError("無法寫入檔案", path));
    }
    if (!S_ISLNK(st.st_mode)) return path;
    std::error_code error;
    fs::path target = fs::canonical(path, error);
    if (!error) return target;
    if (error.value() == ELOOP) return Outcome<fs::path>::failure(what + kLoopingLink);
    if (error.value() == ENOENT) return Outcome<fs::path>::failure(what + danglingLink(path));
    return Outcome<fs::path>::failure(what + error.message());
}

void syncFolder(const fs::path& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool isTemporaryName(std::string_view file, std::string_view name) {
    constexpr std::size_t kSuffix = 6;  // mkstemp's XXXXXX
    if (file.size() != name.size() + 2 + kSuffix || file.front() != '.') return false;
    if (file.substr(1, name.size()) != name || file[name.size() + 1] != '.') return false;
    for (const char c : file.substr(name.size() + 2)) {
        const bool alnum =
            (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!alnum) return false;
    }
    return true;
}

}  // namespace

std::string tooLargeReason(std::size_t maxBytes) {
    const std::size_t mebibytes = maxBytes / (1024 * 1024);
    const std::string size =
        mebibytes * 1024 * 1024 == maxBytes
            ? std::to_string(mebibytes) + " MiB（" + std::to_string(maxBytes) + " 位元組）"
            : std::to_string(maxBytes) + " 位元組";
    return "檔案大於 " + size + "，超過本程式資料檔的上限";
}

Outcome<std::string> readFileBytes(const fs::path& path, std::size_t maxBytes) {
    const OpenedForReading opened = openForReading(path, maxBytes);
    if (opened.fd < 0) return Outcome<std::string>::failure(opened.failure.message);
    const OpenFile file(opened.fd);
    // Room for one byte past the size fstat gave, so that the end is seen in one read; a file
    // that grows meanwhile, or whose size the system does not tell, is read on to one byte
    // past the limit, which tells a file that fits from one that does not.
    const std::size_t limit = maxBytes + 1;
    std::string bytes(opened.size + 1, '\0');
    std::size_t got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (got == limit) break;
            bytes.resize(std::min(limit, std::max<std::size_t>(2 * got, 4096)));
        }
        const ssize_t n = ::read(file.fd(), bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Outcome<std::string>::failure(cannotRead(path, std::strerror(errno)));
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (got > maxBytes) {
        return Outcome<std::string>::failure(cannotRead(path, tooLargeReason(maxBytes)));
    }
    bytes.resize(got);
    return bytes;
}

FileCheck checkFileReadable(const fs::path& path, std::size_t maxBytes) {
    const OpenedForReading opened = openForReading(path, maxBytes);
    if (opened.fd < 0) {
        return {opened.failure.missing ? FileAccess::Missing : FileAccess::Unreadable,
                opened.failure.message};
    }
    ::close(opened.fd);
    return {};
}

namespace {

// Writes the bytes over `target`, the file `path` names once its links are followed, with the
// permissions the file gets: mode when given, else those of the file replaced, or 0644 less the
// umask for a new one.
Outcome<Done> writeResolved(const fs::path& path, const fs::path& target, std::string_view bytes,
                            std::optional<mode_t> givenMode) {
    // Messages name the path the user knows, and the file it leads to when that is another.
    const std::string named =
        path.string() + (target == path ? std::string() : " (" + target.string() + ")");
    const auto failure = [&](const std::string& what, const std::string& reason) {
        return Outcome<Done>::failure(what + " " + named + "：" + reason);
    };

    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (!replacing && errno != ENOENT) return failure("無法寫入檔案", std::strerror(errno));
    mode_t mode = 0644 & ~currentUmask();
    if (replacing) {
        if (S_ISDIR(old.st_mode)) return failure("無法寫入檔案", kFolder);
        if (!S_ISREG(old.st_mode)) return failure("無法寫入檔案", kNotRegular);
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
            if (errno == EROFS) return failure("無法寫入檔案", "檔案所在的磁碟只能讀取");
            if (errno == EACCES || errno == EPERM)
                return failure("無法寫入檔案", "檔案設為唯讀，沒有寫入權限，檔案未變更");
            return failure("無法寫入檔案", std::strerror(errno));
        }
        mode = old.st_mode & 07777;
    }
    if (givenMode) mode = *givenMode & 0777;

    // The temporary file sits beside the file it replaces, so the final rename never crosses
    // a disk, and a symbolic link is replaced by nothing.
    const fs::path folder = target.parent_path();
    std::string temp = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return failure("無法寫入檔案", std::strerror(errno));
    // The owner first: a change of owner clears the set-id bits the mode may then set again.
    // Only the owner's group or root may change it; otherwise the file is the writer's own.
    if (replacing && (old.st_uid != ::geteuid() || old.st_gid != ::getegid())) {
        if (::fchown(fd, old.st_uid, old.st_gid) != 0 &&
            ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
            // Kept as made: the permissions below still apply.
        }
    }
    const bool written = ::fchmod(fd, mode) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        const std::string reason = std::strerror(written ? errno : writeErrno);
        ::unlink(temp.c_str());
        return failure("無法寫入檔案", reason);
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const std::string reason = std::strerror(errno);
        ::unlink(temp.c_str());
        return failure("無法取代檔案", reason);
    }
    syncFolder(folder);
    return Done{};
}

Outcome<Done> writeAtomically(const fs::path& path, std::string_view bytes,
                              std::optional<mode_t> givenMode) {
    const auto resolved = writeTarget(path);
    if (!resolved.ok()) return Outcome<Done>::failure(resolved.error());
    return writeResolved(path, resolved.value(), bytes, givenMode);
}

// What a file that is not a regular one is, for the refusal of an export over it.
std::string notARegularFile(mode_t mode) {
    if (S_ISDIR(mode)) return kFolder;
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "這是裝置檔，不是一般檔案，不能寫入";
    if (S_ISFIFO(mode)) return "這是具名管道 (FIFO)，不是一般檔案，不能寫入";
    if (S_ISSOCK(mode)) return "這是通訊端 (socket)，不是一般檔案，不能寫入";
    return kNotRegular;
}

// As many links as the system follows in one path before it calls it a loop.
constexpr int kMostLinksFollowed = 40;

// The regular file an export may replace at `path`, or none yet (the path itself, made new), or
// why not. Each symbolic link on the way is followed only when it belongs to the user running
// the program, and the file it leads to must too: a link planted by someone else, in a folder
// others may write, never turns an export into a write over a file the user did not name.
Outcome<fs::path> exportTarget(const fs::path& path) {
    const auto refuse = [&](const std::string& reason) {
        return Outcome<fs::path>::failure("無法寫入檔案 " + path.string() + "：" + reason);
    };
    const uid_t user = ::geteuid();
    fs::path current = path;
    bool throughLink = false;
    for (int links = 0; links <= kMostLinksFollowed; ++links) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0) {
            if (errno == ENOENT && !throughLink) return current;
            if (errno == ENOENT) return refuse(danglingLink(path));
            if (errno == ELOOP) return refuse(kLoopingLink);
            if (errno == ENOTDIR) return refuse("路徑中有一段不是資料夾");
            if (errno == EACCES) return refuse("沒有權限進入檔案所在的資料夾");
            return refuse(std::strerror(errno));
        }
        if (!S_ISLNK(st.st_mode)) {
            if (!S_ISREG(st.st_mode)) return refuse(notARegularFile(st.st_mode));
            if (throughLink && st.st_uid != user)
                return refuse("符號連結指向的檔案不屬於執行本程式的使用者，不會寫入");
            return current;
        }
        if (st.st_uid != user) return refuse("符號連結不屬於執行本程式的使用者，不會跟著它寫入");
        std::error_code error;
        const fs::path next = fs::read_symlink(current, error);
        if (error) return refuse(error.message());
        current = next.is_absolute() ? next : current.parent_path() / next;
        throughLink = true;
    }
    return refuse(kLoopingLink);
}

}  // namespace

Outcome<Done> writeFileAtomically(const fs::path& path, std::string_view bytes) {
    return writeAtomically(path, bytes, std::nullopt);
}

Outcome<Done> writeExportFile(const fs::path& path, std::string_view bytes) {
    const auto target = exportTarget(path);
    if (!target.ok()) return Outcome<Done>::failure(target.error());
    return writeResolved(path, target.value(), bytes, std::nullopt);
}

Outcome<Done> copyFileAtomically(const fs::path& from, const fs::path& to, std::size_t maxBytes) {
    auto bytes = readFileBytes(from, maxBytes);
    if (!bytes.ok()) return Outcome<Done>::failure(bytes.error());
    struct stat st {};
    if (::stat(from.c_str(), &st) != 0) {
        return Outcome<Done>::failure(systemError("無法讀取檔案", from));
    }
    return writeAtomically(to, bytes.value(), static_cast<mode_t>(st.st_mode & 0777));
}

Outcome<Done> makeFolder(const fs::path& folder) {
    if (folder.empty()) return Done{};
    fs::path made;
    for (const fs::path& part : folder) {
        made /= part;
        if (::mkdir(made.c_str(), 0700) == 0 || errno == EEXIST) continue;
        return Outcome<Done>::failure(systemError("無法建立資料夾", made));
    }
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) {
        return Outcome<Done>::failure(systemError("無法建立資料夾", folder));
    }
    if (!S_ISDIR(st.st_mode)) {
        return Outcome<Done>::failure("無法建立資料夾 " + folder.string() + "：已有同名的檔案");
    }
    return Done{};
}

std::vector<fs::path> removeLeftoverTemporaryFiles(const fs::path& folder,
                                                   const std::vector<std::string>& names,
                                                   std::chrono::seconds minAge) {
    std::vector<fs::path> removed;
    std::error_code error;
    const std::time_t cutoff = std::time(nullptr) - static_cast<std::time_t>(minAge.count());
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const fs::path& found = entry->path();
        const std::string file = found.filename().string();
        bool ours = false;
        for (const std::string& name : names) ours = ours || isTemporaryName(file, name);
        if (!ours) continue;
        struct stat st {};
        if (::lstat(found.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (st.st_mtim.tv_sec >= cutoff) continue;
        if (::unlink(found.c_str()) == 0) removed.push_back(found);
    }
    return removed;
}

std::vector<std::string_view> splitLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    forEachLine(bytes, [&](std::string_view line) { lines.push_back(line); });
    return lines;
}

Outcome<std::string> encodeLines(const Cp950Codec& codec, const std::vector<std::string>& lines) {
    std::string bytes;
    for (const auto& line : lines) {
        auto encoded = codec.encode(line);
        if (!encoded.ok()) return encoded;
        bytes += encoded.value();
        bytes += "\r\n";
    }
    return bytes;
}

}  // namespace orv
