#pragma once
// The data files: Big5 text, lines ended by CR LF, read whole and written whole. Every write goes
// to a temporary file that replaces the old one only once it is complete, so a crash or a full
// disk never leaves half a file.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "cp950/Cp950.h"
#include "shared/Outcome.h"

namespace orv {

// The raw bytes of a file, or a message naming the file that could not be read.
Outcome<std::string> readFileBytes(const std::filesystem::path& path);

// Replaces the file with these bytes, or leaves the old file whole and says why not.
Outcome<Done> writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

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
