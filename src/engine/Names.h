#pragma once
// Every name the chart shows comes from the names file "ProperN": line L, field k.
//   1 stems, 2 branches, 3 palaces (field 13: the body-palace word), 4..9 stars 1..110,
//   10 the four transformations, 11 the five bureaus.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "cp950/Cp950.h"
#include "shared/Outcome.h"
#include "shared/Tables.h"

namespace orv {

using NameGrid = Grid<std::string, 15, 50>;
using HourNameList = OneBased<std::string, 13>;

struct Names {
    NameGrid NamesTable;
    HourNameList HourNames;

    // Field k of line L, or an empty name where the table has no such field. Inline: a chart's
    // texts look up some five hundred names.
    const std::string& field(int line, int k) const {
        return NameGrid::contains(line, k) ? NamesTable(line, k) : noName();
    }
    const std::string& stem(int s) const { return field(1, s); }
    const std::string& branch(int b) const { return field(2, b); }
    const std::string& palace(int p) const { return field(3, p); }
    // The name of star k (1..110), from whichever line holds it; empty for other numbers.
    const std::string& star(int k) const {
        if (k >= 1 && k <= 14) return field(4, k);
        if (k >= 15 && k <= 28) return field(5, k - 14);
        if (k >= 29 && k <= 62) return field(6, k - 28);
        if (k >= 63 && k <= 86) return field(7, k - 62);
        if (k >= 87 && k <= 98) return field(8, k - 86);
        if (k >= 99 && k <= 110) return field(9, k - 98);
        return noName();
    }

  private:
    static const std::string& noName();
};

// An error leaves the file unable to give a chart what it reads from it; a warning is something
// of the file that is left out or missing while the chart still has all it needs.
enum class Severity { Warning, Error };

// A line or field of the file that did not fit or could not be read.
struct FileProblem {
    int line = 0;
    std::string what;
    Severity severity = Severity::Warning;
    bool operator==(const FileProblem&) const = default;
};

// How many fields of lines 1..11 the program reads: the stems, the branches, the palaces and the
// body word, the stars 1..110 on lines 4..9, the four transformations and the five bureaus.
// Lines 12..15 are kept but nothing reads them.
inline constexpr std::array<int, 11> kNamesFieldsRead = {10, 12, 13, 14, 14, 34, 24, 12, 12, 4, 5};
constexpr int namesFieldsRead(int line) {
    return line >= 1 && line <= static_cast<int>(kNamesFieldsRead.size())
               ? kNamesFieldsRead[static_cast<std::size_t>(line - 1)]
               : 0;
}

// The bytes without a UTF-8 or UTF-16 byte-order mark at their start, which is reported as an
// error of line 1: the file was saved in another encoding.
std::string_view withoutByteOrderMark(std::string_view bytes, std::vector<FileProblem>& problems);

// A text of a data file: valid Big5 holding no NUL and no byte-order mark, else why not.
Outcome<std::string> decodeFileText(std::string_view bytes, const Cp950Codec& codec);

struct NamesFile {
    Names names;
    std::vector<FileProblem> problems;
};

// The thirteen hour-period labels, split at ",".
inline constexpr std::string_view kHourNamesText =
    "早子(00:00-00:59),丑  (01:00-02:59),寅  (03:00-04:59),卯  (05:00-06:59),辰  (07:00-08:59),"
    "巳  (09:00-10:59),午  (11:00-12:59),未  (13:00-14:59),申  (15:00-16:59),酉  (17:00-18:59),"
    "戌  (19:00-20:59),亥  (21:00-22:59),晚子(23:00-23:59)";

HourNameList hourNames();

// Reads the names file's bytes. Lines past the fifteenth and fields past the fiftieth are left
// out, and a field that is not a text decodeFileText() takes stays empty; each is reported with
// its line number: an error in a field the program reads, a warning elsewhere. Names beyond
// those the program reads, lines 12..15 that hold any and a byte-order mark are reported too.
NamesFile parseNamesFile(std::string_view bytes, const Cp950Codec& codec);

// The names the chart shows and the file lacks: for each line, an error naming its first empty
// field among those the program reads. A field already reported as unreadable is not repeated.
std::vector<FileProblem> missingNames(const NamesFile& file);

}  // namespace orv
