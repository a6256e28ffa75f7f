#pragma once
// The data files: Big5 text, lines ended by CR LF, read whole and written whole. Every write goes
// to a temporary file that replaces the old one only once it is complete, so a crash or a full
// disk never leaves half a file.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "cp950/Cp950.h"
#include "shared/Outcome.h"

namespace orv {

// No rule file is near this size; a larger file is not one of ours and is not read. A file that
// grows with its user's records (the person list) has a limit of its own, passed to
// readFileBytes, and every save of it checks that limit too.
inline constexpr std::size_t kMaxDataFileBytes = 1024 * 1024;

// The raw bytes of a file, or a message naming the file and saying why it could not be read:
// missing, a folder, not readable, a symbolic link that loops or leads nowhere, or larger than
// maxBytes. Never throws.
Outcome<std::string> readFileBytes(const std::filesystem::path& path,
                                   std::size_t maxBytes = kMaxDataFileBytes);

// The reason a file of more than maxBytes is refused, as readFileBytes gives it.
std::string tooLargeReason(std::size_t maxBytes);

// Whether a data file is there to be read, without reading it: a missing file (no such name at
// all) is told apart from one that is there but cannot be read, which has the same message
// readFileBytes would give.
enum class FileAccess { Readable, Missing, Unreadable };
struct FileCheck {
    FileAccess access = FileAccess::Readable;
    std::string message;  // empty when readable
};
FileCheck checkFileReadable(const std::filesystem::path& path,
                            std::size_t maxBytes = kMaxDataFileBytes);

// Replaces the file with these bytes, or leaves the old file whole and says why not. A symbolic
// link is followed: its target is replaced, the link stays. The new file keeps the old one's
// permissions; a file the user may not write is refused, not replaced. A file made new gets
// 0644 less the umask.
Outcome<Done> writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Writes an export the user asked for (a picture, a CSV) as writeFileAtomically does, but only
// as a regular file: a folder, a device, a FIFO or a socket at the path is refused, and so is a
// symbolic link that loops or leads nowhere. A link is followed only when it and the file it
// leads to both belong to the user running the program (the effective user), the rule the
// system applies to links in folders that everyone may write; any other link is refused. The
// message names the path and says why.
Outcome<Done> writeExportFile(const std::filesystem::path& path, std::string_view bytes);

// Writes the bytes of one file over another, as writeFileAtomically does, for a backup. The copy
// gets the permissions of the file copied (that of a file of mode 0600 is 0600 too), whatever
// it had before. Fails, leaving `to` as it was, when `from` cannot be read (or passes maxBytes).
Outcome<Done> copyFileAtomically(const std::filesystem::path& from, const std::filesystem::path& to,
                                 std::size_t maxBytes = kMaxDataFileBytes);

// Makes a folder and those above it that are missing, each of mode 0700 (less the umask), as a
// user's data folder is made; a folder already there is left as it is. Fails, saying why, when
// one cannot be made or the name is a file's.
Outcome<Done> makeFolder(const std::filesystem::path& folder);

// The temporary files an interrupted write leaves beside a file: ".<name>.XXXXXX".
// Removes those of the given file names in the folder that were last written longer ago than
// minAge (a write in progress is younger), and gives the paths it removed. Only regular files
// are removed; anything that cannot be read or removed is left alone.
std::vector<std::filesystem::path> removeLeftoverTemporaryFiles(
    const std::filesystem::path& folder, const std::vector<std::string>& names,
    std::chrono::seconds minAge = std::chrono::minutes(1));

// The lines of a file's bytes. Lines end in CR LF (a bare LF is taken too); a last line without
// an end still counts, and the end of the last line does not start another.
std::vector<std::string_view> splitLines(std::string_view bytes);

// The same lines handed one by one to a function, for files read on every cast.
template <class Visit>
void forEachLine(std::string_view bytes, Visit&& visit) {
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        visit(line);
        if (end == std::string_view::npos) break;
        bytes.remove_prefix(end + 1);
    }
}

// The lines as the data files store them: each one encoded in Big5 and ended by CR LF.
Outcome<std::string> encodeLines(const Cp950Codec& codec, const std::vector<std::string>& lines);

}  // namespace orv
