#include "engine/Names.h"

#include "cp950/TextFile.h"

namespace orv {

const std::string& Names::field(int line, int k) const {
    static const std::string none;
    return NameGrid::contains(line, k) ? NamesTable(line, k) : none;
}

const std::string& Names::star(int k) const {
    if (k >= 1 && k <= 14) return field(4, k);
    if (k >= 15 && k <= 28) return field(5, k - 14);
    if (k >= 29 && k <= 62) return field(6, k - 28);
    if (k >= 63 && k <= 86) return field(7, k - 62);
    if (k >= 87 && k <= 98) return field(8, k - 86);
    if (k >= 99 && k <= 110) return field(9, k - 98);
    return field(0, 0);
}

HourNameList hourNames() {
    HourNameList out;
    std::string_view rest = kHourNamesText;
    for (int s = 1; s <= HourNameList::size; ++s) {
        const std::size_t comma = rest.find(',');
        out(s) = std::string(rest.substr(0, comma));
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    }
    return out;
}

NamesFile parseNamesFile(std::string_view bytes, const Cp950Codec& codec) {
    NamesFile file;
    file.names.HourNames = hourNames();
    int lineNo = 0;
    for (const std::string_view line : splitLines(bytes)) {
        ++lineNo;
        if (lineNo > NameGrid::rows) {
            file.problems.push_back({lineNo, "lines past the fifteenth are not read"});
            continue;
        }
        if (line.empty()) continue;
        // "." is never part of a Big5 double-byte character, so the bytes split safely.
        std::string_view rest = line;
        for (int field = 1;; ++field) {
            const std::size_t dot = rest.find('.');
            const std::string_view piece = rest.substr(0, dot);
            if (field > NameGrid::cols) {
                file.problems.push_back({lineNo, "fields past the fiftieth are not read"});
                break;
            }
            auto text = codec.decode(piece);
            if (text.ok()) {
                file.names.NamesTable(lineNo, field) = std::move(text).value();
            } else {
                file.problems.push_back(
                    {lineNo, "field " + std::to_string(field) + ": " + text.error()});
            }
            if (dot == std::string_view::npos) break;
            rest.remove_prefix(dot + 1);
        }
    }
    return file;
}

}  // namespace orv
