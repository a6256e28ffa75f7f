/*
 * Writes person rows as CSV text, reads such text back into rows, and loads a CSV file's bytes
 * under a size limit. Reading runs in two stages: the text is split into records that remember
 * their starting line, then each record is checked for its column count, its date is taken apart
 * and checkedPersonRow decides on the rest. A refused row becomes a problem with its line number
 * and the rows after it are still read. Dates pass through wholeNumber both ways, where -1 means
 * the text is not a number.
 */
#include "persons/PersonCsv.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <limits>

#include "cp950/TextFile.h"
#include "persons/PersonRowCheck.h"

namespace orv {
namespace {

constexpr int kFieldCount = 4;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string quoted(const std::string& field) {
    if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
    std::string out = "\"";
    for (const char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

// A whole decimal number, or -1.
int wholeNumber(std::string_view text) {
    int value = 0;
    // Longer text gives -1 before it is parsed, so 999999 is the largest value that can come back.
    if (text.empty() || text.size() > 6) return -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit, so "12a" parses as 12 and is
    // caught by the end check. It also takes a minus sign, hence the test for a negative value.
    if (error != std::errc{} || end != text.data() + text.size() || value < 0) return -1;
    return value;
}

std::string dateText(const PersonRow& row) {
    const int y = wholeNumber(row.field(3));
    const int m = wholeNumber(row.field(4));
    const int d = wholeNumber(row.field(5));
    // A date with a part that is no number is written as it stands, so the row is still exported.
    // Reading it back fails in parseDate.
    if (y < 0 || m < 0 || d < 0) return row.field(3) + "-" + row.field(4) + "-" + row.field(5);
    char text[40];  // room for three ints of any size
    // Padding makes 1975, 7 and 5 into "1975-07-05".
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", y, m, d);
    return text;
}

struct Record {
    int line = 0;  // where it starts, 1-based
    std::vector<std::string> fields;
};

struct Records {
    std::vector<Record> records;
    std::vector<FileProblem> problems;
};

// RFC 4180 records; a bare LF ends a line as CR LF does. A quote in an unquoted field is kept
// as it is.
Records splitRecords(std::string_view text) {
    Records out;
    int line = 1;
    std::size_t at = 0;
    while (at < text.size()) {
        // The line is taken before the fields are read, because a quoted field with line breaks
        // moves the counter on.
        Record record{line, {}};
        std::string field;
        bool ended = false;
        while (!ended) {
            field.clear();
            if (at < text.size() && text[at] == '"') {
                ++at;
                bool closed = false;
                while (at < text.size()) {
                    const char c = text[at++];
                    if (c == '"') {
                        // Inside quotes a doubled quote stands for one and a single quote ends the
                        // field, so "a""b" reads as a"b.
                        if (at < text.size() && text[at] == '"') {
                            field += '"';
                            ++at;
                        } else {
                            closed = true;
                            break;
                        }
                    } else {
                        // A line break inside quotes stays in the field but still counts, or the
                        // records after it would report too low a line.
                        if (c == '\n') ++line;
                        field += c;
                    }
                }
                // The open quote has taken in the rest of the text, so there is nothing left to
                // split. The records before it are kept.
                if (!closed) {
                    out.problems.push_back({record.line, "第 " + std::to_string(record.line) +
                                                             " 行：引號沒有結束，這一筆未匯入。"});
                    return out;
                }
                // Anything between the closing quote and the next comma belongs to the field.
                while (at < text.size() && text[at] != ',' && text[at] != '\r' &&
                       text[at] != '\n') {
                    field += text[at++];
                }
            } else {
                while (at < text.size() && text[at] != ',' && text[at] != '\r' &&
                       text[at] != '\n') {
                    field += text[at++];
                }
            }
            record.fields.push_back(field);
            // A comma promises another field even at the end of the text: "a," gives "a" and an
            // empty field.
            if (at < text.size() && text[at] == ',') {
                ++at;
                continue;
            }
            // CR LF, a lone LF and a lone CR each end the record and count as one line.
            if (at < text.size() && text[at] == '\r') ++at;
            if (at < text.size() && text[at] == '\n') ++at;
            ++line;
            ended = true;
        }
        const bool empty = record.fields.size() == 1 && record.fields[0].empty();
        if (!empty) out.records.push_back(std::move(record));
    }
    return out;
}

// Year, month and day of a date written YYYY-MM-DD (one-digit month and day too), whether or not
// it is a day of the calendar.
bool parseDate(const std::string& text, std::array<int, 3>& ymd) {
    std::size_t first = text.find('-');
    // A missing first hyphen is carried on as npos, so one test covers both. With a third hyphen
    // the day part becomes text like "5-1", which wholeNumber turns down.
    std::size_t second = first == std::string::npos ? first : text.find('-', first + 1);
    if (second == std::string::npos) return false;
    const std::string_view all(text);
    ymd = {wholeNumber(all.substr(0, first)),
           wholeNumber(all.substr(first + 1, second - first - 1)),
           wholeNumber(all.substr(second + 1))};
    return ymd[0] >= 0 && ymd[1] >= 0 && ymd[2] >= 0;
}

}  // namespace

std::string toCsv(const std::vector<PersonRow>& rows) {
    std::string out(kCsvHeader);
    out += "\r\n";
    for (const PersonRow& row : rows) {
        out += quoted(row.field(1)) + ',' + quoted(row.field(2)) + ',' + quoted(dateText(row)) +
               ',' + quoted(row.field(6)) + "\r\n";
    }
    return out;
}

CsvPersons fromCsv(std::string_view text, const HourNameList& hourNames, const Cp950Codec& codec) {
    // Left in place, the mark would become part of the first field and the header would not be
    // recognised.
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    Records split = splitRecords(text);
    CsvPersons out;
    const auto refuse = [&](int line, const std::string& why) {
        out.problems.push_back({line, "第 " + std::to_string(line) + " 行：" + why});
    };
    bool first = true;
    for (const Record& record : split.records) {
        // Only the first record can be the header. A file without one has its first record read as
        // a person.
        const bool header = first && record.fields.size() == kFieldCount &&
                            record.fields[0] == "姓名" && record.fields[1] == "性別";
        first = false;
        if (header) continue;
        if (record.fields.size() != kFieldCount) {
            refuse(record.line, "應有 4 欄（姓名,性別,日期,時辰），這一行有 " +
                                    std::to_string(record.fields.size()) + " 欄。");
            continue;
        }
        // A date not written YYYY-MM-DD is no day of the calendar: it stays 0-0-0.
        std::array<int, 3> ymd{};
        // A failed parse may leave real numbers beside a -1, so all three parts are cleared
        // together.
        if (!parseDate(record.fields[2], ymd)) ymd = {};
        auto row = checkedPersonRow({record.fields[0], record.fields[1], ymd[0], ymd[1], ymd[2],
                                     record.fields[3], record.fields[2]},
                                    hourNames, codec);
        if (!row.ok()) {
            refuse(record.line, row.error());
            continue;
        }
        out.rows.push_back(std::move(row).value());
    }
    // An unclosed quote ends the splitting, so its record starts after all the others and the
    // problems stay in line order.
    for (const FileProblem& problem : split.problems) out.problems.push_back(problem);
    return out;
}

Outcome<std::string> readCsvFile(const std::filesystem::path& path) {
    auto bytes = readFileBytes(path, kMaxCsvImportBytes);
    if (bytes.ok()) return bytes;
    // Readable without a limit: it was refused for its size alone.
    if (checkFileReadable(path, std::numeric_limits<std::size_t>::max()).access !=
        FileAccess::Readable) {
        return bytes;
    }
    return Outcome<std::string>::failure("CSV 檔 " + path.string() + " 太大：匯入的 CSV 檔最多 " +
                                         std::to_string(kMaxCsvImportBytes / (1024 * 1024)) +
                                         " MiB（" + std::to_string(kMaxCsvImportBytes) +
                                         " 位元組），可分成幾個較小的檔案再匯入。");
}

}  // namespace orv
