/*
 * Reads the names file into a table of lines and dot-separated fields, and reports what the
 * program cannot use. parseNamesFile drops a byte order mark, splits the bytes and decodes each
 * field by itself, so one bad field does not cost the rest of its line. missingNames runs
 * afterwards on the result, since it relies on both the filled table and the errors already
 * recorded.
 */
#include "engine/Names.h"

#include <algorithm>

#include "cp950/TextFile.h"

namespace orv {

// The static string lets callers hold the returned reference for as long as the program runs.
const std::string& Names::noName() {
    static const std::string none;
    return none;
}

HourNameList hourNames() {
    HourNameList out;
    std::string_view rest = kHourNamesText;
    for (int s = 1; s <= HourNameList::size; ++s) {
        // Without a further comma the count is npos, so the last name takes all that remains; any
        // entries after it become empty strings.
        const std::size_t comma = rest.find(',');
        out(s) = std::string(rest.substr(0, comma));
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    }
    return out;
}

std::string_view withoutByteOrderMark(std::string_view bytes, std::vector<FileProblem>& problems) {
    const std::size_t mark = bytes.starts_with("\xEF\xBB\xBF")                                ? 3
                             : bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF") ? 2
                                                                                              : 0;
    if (mark == 0) return bytes;
    problems.push_back({1,
                        "檔案開頭是 UTF-8 或 UTF-16 的位元組順序記號 (BOM)；資料檔須以 Big5 "
                        "(code page 950) 儲存",
                        Severity::Error});
    return bytes.substr(mark);
}

// NUL is looked for in the raw bytes, before decoding; the mark is looked for in the decoded text,
// where it appears as its three UTF-8 bytes. A failure of the codec itself is passed on unchanged.
Outcome<std::string> decodeFileText(std::string_view bytes, const Cp950Codec& codec) {
    if (bytes.find('\0') != std::string_view::npos) {
        return Outcome<std::string>::failure("含有 NUL 位元組，不是 Big5 文字");
    }
    auto text = codec.decode(bytes);
    if (!text.ok()) return text;
    if (text.value().find("\xEF\xBB\xBF") != std::string::npos) {
        return Outcome<std::string>::failure("含有位元組順序記號 (BOM)");
    }
    return text;
}

namespace {

std::string fieldText(int field) {
    return "第 " + std::to_string(field) + " 欄";
}

// What the names of line L are, for the message about a missing one.
std::string namesOfLine(int line, int field) {
    switch (line) {
        case 1:
            return "天干";
        case 2:
            return "地支";
        case 3:
            return field == 13 ? "身宮" : "宮位";
        case 10:
            return "四化";
        case 11:
            return "五行局";
        default:
            return "星曜";
    }
}

}  // namespace

NamesFile parseNamesFile(std::string_view bytes, const Cp950Codec& codec) {
    NamesFile file;
    file.names.HourNames = hourNames();
    bytes = withoutByteOrderMark(bytes, file.problems);
    int lineNo = 0;
    for (const std::string_view line : splitLines(bytes)) {
        ++lineNo;
        if (lineNo > NameGrid::rows) {
            file.problems.push_back({lineNo, "名稱表只有十五行，這一行不會讀取"});
            continue;
        }
        // An empty line leaves its row of the table empty; missingNames reports it if names are
        // read from that line.
        if (line.empty()) continue;
        // Zero means that the program reads no names from this line, which makes an undecodable
        // field there a remark rather than an error.
        const int read = namesFieldsRead(lineNo);
        bool unreadNames = false;
        // "." is never part of a Big5 double-byte character, so the bytes split safely.
        std::string_view rest = line;
        for (int field = 1;; ++field) {
            const std::size_t dot = rest.find('.');
            const std::string_view piece = rest.substr(0, dot);
            // If 3 names are read, "A.B.C.D." sets the flag at field 4, while the empty field 5
            // after the last dot does not count. This branch does not stop at the table's width,
            // so the column check before decoding is what keeps the write inside the table.
            if (read > 0 && field > read) {
                // Names past those the program reads: one warning for the line, whatever they are.
                unreadNames = unreadNames || !piece.empty();
            } else if (field > NameGrid::cols) {
                file.problems.push_back({lineNo, "第五十欄以後不會讀取"});
                break;
            }
            if (field <= NameGrid::cols) {
                auto text = decodeFileText(piece, codec);
                if (text.ok()) {
                    // Names beyond those read are stored as well when they decode; when they do
                    // not, the line's single warning covers them.
                    file.names.NamesTable(lineNo, field) = std::move(text).value();
                } else if (read == 0) {
                    file.problems.push_back(
                        {lineNo, fieldText(field) + text.error() + "；程式不讀這一欄"});
                } else if (field <= read) {
                    file.problems.push_back(
                        {lineNo, fieldText(field) + text.error(), Severity::Error});
                }
            }
            if (dot == std::string_view::npos) break;
            rest.remove_prefix(dot + 1);
        }
        if (unreadNames) {
            file.problems.push_back(
                {lineNo, "這一行只讀前 " + std::to_string(read) + " 個名稱，其後的名稱不會讀取"});
        }
    }
    return file;
}

// Compares the table with the number of names read from each line. Lines that the file is too
// short to contain are found too, because their cells were never filled.
std::vector<FileProblem> missingNames(const NamesFile& file) {
    std::vector<FileProblem> missing;
    for (int line = 1; line <= static_cast<int>(kNamesFieldsRead.size()); ++line) {
        const bool reported =
            std::any_of(file.problems.begin(), file.problems.end(), [line](const FileProblem& p) {
                return p.line == line && p.severity == Severity::Error;
            });
        // A field that failed to decode also left its cell empty, so a line that already has an
        // error is skipped rather than having the same field reported again as missing.
        if (reported) continue;
        const int read = namesFieldsRead(line);
        for (int field = 1; field <= read; ++field) {
            if (!file.names.NamesTable(line, field).empty()) continue;
            missing.push_back({line,
                               fieldText(field) + "缺少" + namesOfLine(line, field) +
                                   "名稱（這一行應有 " + std::to_string(read) + " 個名稱）",
                               Severity::Error});
            // One report a line is enough: a wholly empty line is reported for field 1 only, with
            // the number of names expected.
            break;
        }
    }
    return missing;
}

}  // namespace orv
