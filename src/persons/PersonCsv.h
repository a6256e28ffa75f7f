#pragma once
// The person list as a CSV file (RFC 4180, UTF-8) for other programs: a header line
// 姓名,性別,日期,時辰, then one person a line: the name, 男 or 女, the Gregorian date as
// YYYY-MM-DD and the hour period as the list shows it ("丑  (01:00-02:59)"). Reading also takes
// the hour period as its number, 1 早子 to 13 晚子, and a date of one-digit month or day.
// A field holding a comma, a quote or a line break is quoted, its quotes doubled.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "cp950/Cp950.h"
#include "engine/Names.h"
#include "persons/UserFile.h"
#include "shared/Outcome.h"

namespace orv {

inline constexpr std::string_view kCsvHeader = "姓名,性別,日期,時辰";

// The largest CSV file an import reads. Its text is UTF-8, where a Chinese character takes three
// bytes to Big5's two, so the export of a full "User" comes to about one and a half times the
// file; twice leaves room for a spreadsheet's quotes.
inline constexpr std::size_t kMaxCsvImportBytes = 2 * kMaxUserFileBytes;

// The rows with the header line, CR LF line ends, no byte order mark.
std::string toCsv(const std::vector<PersonRow>& rows);

struct CsvPersons {
    std::vector<PersonRow> rows;  // the rows "User" can hold, in the file's order
    // One a refused row, with the line the row starts on.
    std::vector<FileProblem> problems;
};

// Reads a CSV file; a leading byte order mark and the header line are skipped, empty lines too.
// A row is refused when it has not four fields, its sex is not 男 or 女, its date is not a day
// of the years the lists offer, its hour period is neither a list text nor 1..13, or its name is
// empty or one "User" cannot hold: the person window's checks (checkedPersonRow).
CsvPersons fromCsv(std::string_view text, const HourNameList& hourNames, const Cp950Codec& codec);

// The text of a CSV file to import, or why it cannot be read: what readFileBytes says, or, for
// a file over kMaxCsvImportBytes, that the CSV file is too large and what the limit is.
Outcome<std::string> readCsvFile(const std::filesystem::path& path);

}  // namespace orv
