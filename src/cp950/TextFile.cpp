#include "cp950/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace orv {
namespace fs = std::filesystem;

Outcome<std::string> readFileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Outcome<std::string>::failure("找不到檔案 " + path.string());
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return Outcome<std::string>::failure("無法讀取檔案 " + path.string());
    return bytes;
}

namespace {

std::string systemError(const std::string& what, const fs::path& path) {
    return what + " " + path.string() + " (" + std::strerror(errno) + ")";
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

}  // namespace

Outcome<Done> writeFileAtomically(const fs::path& path, std::string_view bytes) {
    // The temporary file sits in the same folder, so the final rename never crosses a disk.
    std::string tempName = path.filename().string();
    tempName.insert(0, 1, '.');
    tempName += ".XXXXXX";
    std::string temp = (path.parent_path() / tempName).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return Outcome<Done>::failure(systemError("無法寫入檔案", path));
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    const int savedErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        errno = written ? errno : savedErrno;
        const std::string message = systemError("無法寫入檔案", path);
        ::unlink(temp.c_str());
        return Outcome<Done>::failure(message);
    }
    ::chmod(temp.c_str(), 0644);
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const std::string message = systemError("無法取代檔案", path);
        ::unlink(temp.c_str());
        return Outcome<Done>::failure(message);
    }
    return Done{};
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
