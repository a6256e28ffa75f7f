/*
 * Writes person rows as CSV text and reads such text back into rows. Reading has two stages:
 * splitRecords cuts the text into records by the quoting rules alone, then fromCsv checks the
 * fields of a record in turn and either builds a row or notes one problem. A bad row therefore
 * does not stop those after it, except for an unclosed quote, which swallows the rest of the text.
 * The line numbers in the problems are counted while splitting, because a quoted field may span
 * several lines.
 */
#include "persons/PersonCsv.h"

#include <charconv>
#include <chrono>
#include <cstdio>

#include "persons/BirthEntry.h"

namespace orv {
namespace {

constexpr int kFieldCount = 4;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string quoted(const std::string& field) {
    // A field without these characters is written bare. Otherwise a"b becomes "a""b" within
    // quotes, which splitRecords turns back into a"b.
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
    // The limit of six characters keeps the value well inside an int.
    if (text.empty() || text.size() > 6) return -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end test refuses trailing text such as "12a". from_chars accepts a minus sign, so
    // negative values are refused here, which keeps −1 free as the failure mark.
    if (error != std::errc{} || end != text.data() + text.size() || value < 0) return -1;
    return value;
}

std::string dateText(const PersonRow& row) {
    const int y = wholeNumber(row.field(3));
    const int m = wholeNumber(row.field(4));
    const int d = wholeNumber(row.field(5));
    // A stored date that is not made of numbers is written out as it stands: with an empty month,
    // "1975--15". Reading that back refuses the row instead of inventing a date.
    if (y < 0 || m < 0 || d < 0) return row.field(3) + "-" + row.field(4) + "-" + row.field(5);
    char text[40];  // room for three ints of any size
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
        // The starting line is taken now, since line moves on when a quoted field contains line
        // breaks.
        Record record{line, {}};
        std::string field;
        bool ended = false;
        while (!ended) {
            field.clear();
            // The bounds test matters when the text ends in a comma: "a," comes round here with
            // nothing left and must still give a second, empty field.
            if (at < text.size() && text[at] == '"') {
                ++at;
                bool closed = false;
                while (at < text.size()) {
                    const char c = text[at++];
                    if (c == '"') {
                        // Two quotes in a row stand for one quote in the field; a single one
                        // closes it.
                        if (at < text.size() && text[at] == '"') {
                            field += '"';
                            ++at;
                        } else {
                            closed = true;
                            break;
                        }
                    } else {
                        // Line breaks inside quotes are counted too, so later problems name the
                        // line an editor would show.
                        if (c == '\n') ++line;
                        field += c;
                    }
                }
                // The search for the closing quote has reached the end of the text, so no further
                // record can be found. The records completed before this one are still returned.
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
            if (at < text.size() && text[at] == ',') {
                ++at;
                continue;
            }
            // CR LF is taken as one line end; a CR or an LF alone ends the record as well.
            if (at < text.size() && text[at] == '\r') ++at;
            if (at < text.size() && text[at] == '\n') ++at;
            ++line;
            ended = true;
        }
        // An empty line arrives as one empty field. It is dropped here, or fromCsv would report it
        // for having one field instead of four.
        const bool empty = record.fields.size() == 1 && record.fields[0].empty();
        if (!empty) out.records.push_back(std::move(record));
    }
    return out;
}

// Year, month and day of a YYYY-MM-DD date the lists offer, or an empty result.
bool parseDate(const std::string& text, std::array<int, 3>& ymd) {
    std::size_t first = text.find('-');
    // Without a first dash the second search is skipped, since npos + 1 would wrap to 0 and start
    // over. The test below then covers both missing dashes.
    std::size_t second = first == std::string::npos ? first : text.find('-', first + 1);
    if (second == std::string::npos) return false;
    const std::string_view all(text);
    // A third dash falls into the day part, "12-1" for instance, where wholeNumber refuses it.
    ymd = {wholeNumber(all.substr(0, first)),
           wholeNumber(all.substr(first + 1, second - first - 1)),
           wholeNumber(all.substr(second + 1))};
    if (ymd[0] < 0 || ymd[1] < 0 || ymd[2] < 0) return false;
    const std::chrono::year_month_day date{std::chrono::year{ymd[0]},
                                           std::chrono::month{static_cast<unsigned>(ymd[1])},
                                           std::chrono::day{static_cast<unsigned>(ymd[2])}};
    return date.ok();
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
    // Left in place, the mark would become part of the first field, and the header would no longer
    // match 姓名.
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    Records split = splitRecords(text);
    CsvPersons out;
    const auto refuse = [&](int line, const std::string& why) {
        out.problems.push_back({line, "第 " + std::to_string(line) + " 行：" + why});
    };
    bool first = true;
    for (const Record& record : split.records) {
        // The header is recognised by its first two names and only as the first record. Further
        // down, the same line is read as a person and refused, 性別 being neither 男 nor 女.
        const bool header = first && record.fields.size() == kFieldCount &&
                            record.fields[0] == "姓名" && record.fields[1] == "性別";
        first = false;
        if (header) continue;
        if (record.fields.size() != kFieldCount) {
            refuse(record.line, "應有 4 欄（姓名,性別,日期,時辰），這一行有 " +
                                    std::to_string(record.fields.size()) + " 欄。");
            continue;
        }
        const std::string& name = record.fields[0];
        const std::string& sex = record.fields[1];
        if (name.empty()) {
            refuse(record.line, "沒有姓名。");
            continue;
        }
        auto nameOk = checkPersonName(name, codec);
        if (!nameOk.ok()) {
            refuse(record.line, nameOk.error());
            continue;
        }
        if (sex != "男" && sex != "女") {
            refuse(record.line, "性別「" + sex + "」應為男或女。");
            continue;
        }
        std::array<int, 3> ymd{};
        if (!parseDate(record.fields[2], ymd)) {
            refuse(record.line,
                   "日期「" + record.fields[2] + "」不是有效的西元日期 (YYYY-MM-DD)。");
            continue;
        }
        if (ymd[0] < kFirstEntryYear || ymd[0] > kLastEntryYear) {
            refuse(record.line, "年份 " + std::to_string(ymd[0]) + " 不在 " +
                                    std::to_string(kFirstEntryYear) + " 到 " +
                                    std::to_string(kLastEntryYear) + " 年之間。");
            continue;
        }
        const std::string& hourText = record.fields[3];
        int period = wholeNumber(hourText);
        // A number from 1 to 13 is taken first; other text must equal a list text exactly. "14" is
        // neither and ends as −1.
        if (period < 1 || period > HourNameList::size) {
            period = -1;
            for (int s = 1; s <= HourNameList::size; ++s) {
                if (hourNames(s) == hourText) period = s;
            }
        }
        if (period < 1) {
            refuse(record.line, "時辰「" + hourText + "」不是時辰清單中的一項，也不是 1 到 13。");
            continue;
        }
        // The row is built from the parsed values, not the file's text: "1975-07-05" with hour "2"
        // is stored as "1975", "7", "5" and the second list text, the forms the entry lists use.
        out.rows.push_back(PersonRow::of({name, sex, std::to_string(ymd[0]), std::to_string(ymd[1]),
                                          std::to_string(ymd[2]), hourNames(period)}));
    }
    // The splitter's problem concerns a record behind those examined above, so appending it last
    // keeps the problems in line order.
    for (const FileProblem& problem : split.problems) out.problems.push_back(problem);
    return out;
}

}  // namespace orv
