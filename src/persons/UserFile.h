#pragma once
// The person records file "User": one person a line, six fields joined by TAB (name, sex, year,
// month, day, hour-period text), Big5 text with CR LF line ends, rewritten whole on each change.

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "cp950/Cp950.h"
#include "engine/Names.h"
#include "shared/Outcome.h"

namespace orv {

inline constexpr int kPersonFields = 6;

// The largest "User" the program reads or writes. A line takes at most some 60 bytes, so this
// holds well over 100 000 persons, while a file this size still loads at once. Every save is
// held to it, so that the program never writes a file it would then refuse to read.
inline constexpr std::size_t kMaxUserFileBytes = 8 * 1024 * 1024;

// The fields of one person, 1-based: 1 姓名, 2 性別, 3 西元, 4 月, 5 日, 6 時.
struct PersonRow {
    // As many fields as the line had, up to six: a short line from an older or hand-edited
    // file is written back as it was read, never padded.
    std::vector<std::string> fields;
    // The line's own bytes, without its line end, for every row read from the file: a row is
    // written back as the bytes it was read from until it is changed, so that another person's
    // line never changes by a save (a character with two Big5 codes keeps its own, a line the
    // program could not read whole stays as it was). Empty for a row made here.
    std::string rawLine;

    // Field i, or empty when the line had fewer fields.
    const std::string& field(int i) const;

    static PersonRow of(std::array<std::string, kPersonFields> values);
    bool operator==(const PersonRow&) const = default;
};

struct UserFile {
    std::vector<PersonRow> rows;
    std::vector<FileProblem> problems;
};

// Empty lines are skipped; fields past the sixth are not shown but stay in the line's bytes.
// Nothing else is refused: a line with bytes that are not Big5, or with a CR inside it (which no
// field may hold), is shown as far as it can be read, kept as it was and reported with its
// line number.
UserFile parseUser(std::string_view bytes, const Cp950Codec& codec);

// The bytes of the whole file, rows in list order: each row read from the file as its own bytes,
// each other row encoded. Fails when a field of a row made here cannot be written in Big5 or
// would break the line layout, or when the file would pass kMaxUserFileBytes; a row read from
// the file never makes a save fail by itself.
Outcome<std::string> encodeUser(const std::vector<PersonRow>& rows, const Cp950Codec& codec);

// How many of `added`, taken from the first, fit after `rows` in a "User" of at most
// kMaxUserFileBytes. A row that cannot be encoded ends the count.
std::size_t rowsThatFit(const std::vector<PersonRow>& rows, const std::vector<PersonRow>& added,
                        const Cp950Codec& codec);

std::filesystem::path userFilePath(const std::filesystem::path& folder);

Outcome<UserFile> readUserFile(const std::filesystem::path& folder, const Cp950Codec& codec);

// Replaces "User" with the rows, the file it replaces kept as "User.bak" (one generation). A
// save that is refused (rows that cannot be encoded, a file over the limit, a "User" or a folder
// that may not be written) changes nothing, the backup included, and the message says why.
Outcome<Done> saveUserFile(const std::filesystem::path& folder, const std::vector<PersonRow>& rows,
                           const Cp950Codec& codec);

// A name the file can hold: no TAB (it would split the line into more fields), no line break
// (it would start another person), no other control character (C0, DEL, C1: it would reach a
// terminal or a text output raw), and only characters code page 950 gives back exactly.
Outcome<Done> checkPersonName(std::string_view name, const Cp950Codec& codec);

}  // namespace orv
