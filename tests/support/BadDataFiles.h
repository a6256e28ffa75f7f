#pragma once
// Data files broken in one way each, for the tests of the core's check and of both programs:
// each case names the file it replaces in a copy of the shipped data and the line its first
// error (or its warning) is reported on.

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "support/TestData.h"

namespace orv::test {

struct BrokenFile {
    const char* what;
    const char* file;  // ProperN, Mia or Four
    std::string bytes;
    int line;
};

inline std::string shippedBytes(const char* file) {
    std::ifstream in(dataFolder() / file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The shipped file's lines, without their CR LF.
inline std::vector<std::string> shippedLines(const char* file) {
    std::vector<std::string> lines;
    std::istringstream in(shippedBytes(file));
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

inline std::string joinLines(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes;
}

// The shipped file with line `line` (1-based) replaced, or one more line after the last.
inline std::string shippedWithLine(const char* file, int line, const std::string& bytes) {
    std::vector<std::string> lines = shippedLines(file);
    lines.resize(std::max(lines.size(), static_cast<std::size_t>(line)));
    lines[static_cast<std::size_t>(line - 1)] = bytes;
    return joinLines(lines);
}

inline std::string shippedFirstLines(const char* file, std::size_t count) {
    std::vector<std::string> lines = shippedLines(file);
    lines.resize(count);
    return joinLines(lines);
}

inline std::string big5(const std::string& utf8) {
    return codec().encode(utf8).value();
}

inline std::string randomBytes() {
    std::mt19937 random(20240131);
    std::string bytes;
    for (int i = 0; i < 300; ++i) bytes += static_cast<char>(random() & 0xFF);
    return bytes;
}

// UTF-16 (little-endian) after its byte-order mark, as another editor may save a file.
inline std::string utf16(const std::string& ascii) {
    std::string bytes = "\xFF\xFE";
    for (const char c : ascii) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

// Files that cannot give the chart what it reads from them: each is an error.
inline std::vector<BrokenFile> filesWithAnError() {
    std::vector<BrokenFile> cases;
    for (const char* file : {"ProperN", "Mia", "Four"}) {
        cases.push_back({"empty", file, "", 1});
        cases.push_back({"random bytes", file, randomBytes(), 1});
        cases.push_back({"UTF-16 with its mark", file, utf16("06140403\r\n02120108\r\n"), 1});
        cases.push_back(
            {"a UTF-8 mark before the text", file, "\xEF\xBB\xBF" + shippedBytes(file), 1});
    }
    std::string line6 = shippedLines("ProperN")[5];  // stars 29..62
    line6.erase(line6.rfind('.'));
    cases.push_back({"star 62 without a name", "ProperN", shippedWithLine("ProperN", 6, line6), 6});
    cases.push_back({"no line of bureaus", "ProperN", shippedFirstLines("ProperN", 10), 11});
    cases.push_back({"a NUL in a star name", "ProperN",
                     shippedWithLine("ProperN", 4, big5("紫") + '\0' + big5(".天機")), 4});
    cases.push_back({"a palace name not Big5", "ProperN",
                     shippedWithLine("ProperN", 3, big5("命宮.") + "\xFF\xFF"), 3});
    cases.push_back({"a NUL in a star row", "Mia",
                     shippedWithLine("Mia", 3, std::string("0251343251343\0", 14)), 3});
    cases.push_back(
        {"a star row not Big5", "Mia", shippedWithLine("Mia", 4, "03124544433221\xFF"), 4});
    cases.push_back(
        {"no usable star row", "Mia", big5("陷平利旺廟\r\n0112345\r\n00123456701234\r\n"), 2});
    cases.push_back(
        {"a NUL among the words", "Mia", shippedWithLine("Mia", 1, std::string("\0", 1)), 1});
    const std::vector<std::string> mia = shippedLines("Mia");
    cases.push_back({"no words", "Mia", joinLines({mia.begin() + 1, mia.end()}), 1});
    cases.push_back({"nine lines", "Four", shippedFirstLines("Four", 9), 10});
    cases.push_back({"an empty stem line", "Four", shippedWithLine("Four", 4, ""), 4});
    cases.push_back(
        {"a stem line of text", "Four", shippedWithLine("Four", 2, big5("天機天梁")), 2});
    cases.push_back({"a NUL in a stem line", "Four",
                     shippedWithLine("Four", 7,
                                     std::string("0304\0"
                                                 "805",
                                                 8)),
                     7});
    return cases;
}

// Files the chart can do without part of: each gives one warning and no error.
inline std::vector<BrokenFile> filesWithAWarning() {
    return {
        {"an eleventh stem", "ProperN",
         shippedWithLine("ProperN", 1, shippedLines("ProperN")[0] + big5(".甲")), 1},
        {"a sixteenth line", "ProperN", shippedWithLine("ProperN", 16, big5("多")), 16},
        {"a star row with a fifteenth digit", "Mia", shippedWithLine("Mia", 2, "012544345544340"),
         2},
        {"a row naming star 00", "Mia", shippedWithLine("Mia", 36, "00123456701234"), 36},
        {"33 star rows", "Mia", shippedFirstLines("Mia", 34), 35},
        // The editor writes 00 where a stem has no star; the chart shows no mark.
        {"a stem without 祿", "Four", shippedWithLine("Four", 2, "00120108"), 2},
        {"a stem line naming no star in the editor's digits", "Four",
         shippedWithLine("Four", 3, "00000000"), 3},
        {"an eleventh line", "Four", shippedWithLine("Four", 11, "01020304"), 11},
    };
}

}  // namespace orv::test
