/*
 * Turns the raw bytes of the two rule files into parsed tables plus a list of problems, and
 * decides whether a cast may use them. The parsers do not fail: they note what is wrong under its
 * line number, leave out what cannot be used and go on to the next line. Two further checks look
 * at a finished parse for parts that are absent altogether. The last function joins these steps,
 * refusing both files together when either holds an error.
 */
#include "engine/RuleFiles.h"

#include <algorithm>
#include <array>

#include "cp950/TextFile.h"
#include "engine/DataFiles.h"
#include "shared/Numbering.h"
#include "shared/Utf8.h"

namespace orv {
namespace {

// An empty text passes, so callers test the length as well.
bool allDigits(std::string_view text) {
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// Both characters must already be known to be digits, since neither the length nor the range is
// checked here.
int twoDigits(std::string_view text) {
    return (text[0] - '0') * 10 + (text[1] - '0');
}

constexpr std::size_t kMiaRowLength = 14;
constexpr std::size_t kFourLineLength = 8;

// The whole line must be digits here, while readStarRow() looks only at the first fourteen
// characters.
bool isRowLike(std::string_view line) {
    return line.size() >= kMiaRowLength && allDigits(line);
}

// A row is kept whole or not at all: each failed test notes one problem and returns before
// anything is stored. For example, "14012345670123" gives star 14 with level 0 at 子, 1 at 丑 and 3
// at 亥.
void readStarRow(std::string_view line, int lineNo, const Cp950Codec& codec, MiaFile& mia) {
    // Text that is not even Big5 is no hand-edited row but a broken file.
    if (const auto text = decodeFileText(line, codec); !text.ok()) {
        mia.problems.push_back({lineNo, "星曜列" + text.error(), Severity::Error});
        return;
    }
    // The length is tested first because substr() clips quietly, and a short row of digits would
    // pass the second test.
    if (line.size() < kMiaRowLength || !allDigits(line.substr(0, kMiaRowLength))) {
        mia.problems.push_back(
            {lineNo, "星曜列應是兩位數字的星號加十二個 0 到 7 的等級，這一列不會讀取"});
        return;
    }
    const int star = twoDigits(line);
    // Two digits reach 99 at most, so 00 is the one number turned away here, and stars 100 to 110
    // cannot have a row.
    if (!isStar(star)) {
        mia.problems.push_back(
            {lineNo, "沒有星號 " + std::to_string(star) + " 的星曜，這一列不會讀取"});
        return;
    }
    // Levels are gathered plainly and checked once: the file is read on every cast.
    std::array<int, 12> levels{};
    int highest = 0;
    for (std::size_t b = 0; b < 12; ++b) {
        levels[b] = line[b + 2] - '0';
        highest = std::max(highest, levels[b]);
    }
    // Each level is one digit, so this catches 8 and 9; a single one of them drops the whole row.
    if (highest > kHighestLevel) {
        mia.problems.push_back({lineNo, "等級只能是 0 到 7，這一列不會讀取"});
        return;
    }
    // Tested last, so that only a row that is kept gets this warning.
    if (line.size() > kMiaRowLength) {
        mia.problems.push_back({lineNo, "第 14 個字元以後不會讀取"});
    }
    mia.rows.push_back(MiaRow{star, OneBased<int, 12>(levels)});
}

void readWords(std::string_view line, int lineNo, const Cp950Codec& codec, MiaFile& mia) {
    // Set before the tests, so that an unusable words line still counts as present and
    // missingMiaParts() does not report it a second time.
    mia.wordsLine = lineNo;
    if (isRowLike(line)) {
        mia.problems.push_back({lineNo, "第一行應是廟旺名稱，卻是一列星曜列", Severity::Error});
        return;
    }
    auto text = decodeFileText(line, codec);
    if (!text.ok()) {
        mia.problems.push_back({lineNo, "廟旺名稱" + text.error(), Severity::Error});
        return;
    }
    const auto chars = utf8::chars(text.value());
    // A shorter line leaves the remaining words empty.
    for (int i = 1; i <= 7 && i <= static_cast<int>(chars.size()); ++i) {
        mia.words(i) = std::string(chars[static_cast<std::size_t>(i - 1)]);
    }
    if (chars.size() > 7) {
        mia.problems.push_back({lineNo, "廟旺名稱只讀前七個字，其後的字不會讀取"});
    }
}

constexpr std::array<const char*, 10> kStemChars = {"甲", "乙", "丙", "丁", "戊",
                                                    "己", "庚", "辛", "壬", "癸"};
constexpr std::array<const char*, 4> kWayChars = {"祿", "權", "科", "忌"};

// The warnings and errors of one of the ten lines, as the cast will read it.
void checkFourLine(std::string_view line, int lineNo, FourFile& four) {
    std::string none;
    int named = 0;
    for (int t = 1; t <= 4; ++t) {
        if (fourStar(line, t) != 0) {
            ++named;
        } else {
            none += (none.empty() ? "化" : "、化") +
                    std::string(kWayChars[static_cast<std::size_t>(t - 1)]);
        }
    }
    // Eight digits that name no star, such as "00000000", are a line left blank on purpose: they
    // pass the error below and get the warning listing all four transformations.
    const bool editorDigits =
        line.size() >= kFourLineLength && allDigits(line.substr(0, kFourLineLength));
    if (named == 0 && !editorDigits) {
        four.problems.push_back({lineNo,
                                 "年干" +
                                     std::string(kStemChars[static_cast<std::size_t>(lineNo - 1)]) +
                                     "的一行沒有任何四化星（應是四組兩位數字的星號）",
                                 Severity::Error});
        return;
    }
    if (!none.empty()) {
        four.problems.push_back(
            {lineNo, "年干" + std::string(kStemChars[static_cast<std::size_t>(lineNo - 1)]) + "的" +
                         none + "沒有星曜，盤上不會標示"});
    }
    if (line.size() > kFourLineLength) {
        four.problems.push_back({lineNo, "第 8 個字元以後不會讀取"});
    }
}

}  // namespace

MiaFile parseMia(std::string_view bytes, const Cp950Codec& codec) {
    MiaFile mia;
    mia.rows.reserve(kMiaRowCount);
    bytes = withoutByteOrderMark(bytes, mia.problems);
    int lineNo = 0;
    bool wordsRead = false;
    forEachLine(bytes, [&](std::string_view line) {
        ++lineNo;
        // Skipped only after counting, so that reported numbers match the lines of the file.
        if (line.empty()) return;
        if (!wordsRead) {
            readWords(line, lineNo, codec, mia);
            // Set even when readWords() rejected the line; otherwise the next star row would be
            // taken for the words.
            wordsRead = true;
        } else {
            readStarRow(line, lineNo, codec, mia);
        }
    });
    mia.lineCount = lineNo;
    return mia;
}

std::vector<FileProblem> missingMiaParts(const MiaFile& mia) {
    std::vector<FileProblem> missing;
    if (mia.wordsLine == 0) {
        missing.push_back({1, "缺少第一行的廟旺名稱", Severity::Error});
        return missing;
    }
    if (mia.rows.empty()) {
        // Name the first row that was left out, or the line where the rows should begin.
        int line = mia.lineCount + 1;
        // Problems stand in the order the lines were read, so the first one past the words line
        // belongs to the earliest rejected row.
        for (const FileProblem& p : mia.problems) {
            if (p.line > mia.wordsLine) {
                line = p.line;
                break;
            }
        }
        missing.push_back(
            {line, "沒有一列可以讀取的星曜列（應有 " + std::to_string(kMiaRowCount) + " 列）",
             Severity::Error});
    } else if (static_cast<int>(mia.rows.size()) < kMiaRowCount) {
        missing.push_back(
            {mia.lineCount + 1, "檔案在此結束，只有 " + std::to_string(mia.rows.size()) +
                                    " 列可以讀取的星曜列（應有 " + std::to_string(kMiaRowCount) +
                                    " 列）；沒有列的星曜不顯示廟旺"});
    }
    return missing;
}

FourFile parseFour(std::string_view bytes, const Cp950Codec& codec) {
    FourFile four;
    bytes = withoutByteOrderMark(bytes, four.problems);
    int lineNo = 0;
    forEachLine(bytes, [&](std::string_view line) {
        ++lineNo;
        if (lineNo > 10) {
            four.problems.push_back({lineNo, "四化表只有十行，每個年干一行；這一行不會讀取"});
            return;
        }
        auto text = decodeFileText(line, codec);
        if (text.ok()) {
            four.lines(lineNo) = std::move(text).value();
            // The stored line is passed because the decoded text has just been moved from. The
            // line number is 1 to 10 here, as the stem lookup requires.
            checkFourLine(four.lines(lineNo), lineNo, four);
        } else {
            four.problems.push_back({lineNo, "這一行" + text.error(), Severity::Error});
        }
    });
    four.lineCount = lineNo;
    // Runs after all lines are in, so a line that is absent or could not be decoded is still empty
    // and gives 0 in all four places.
    for (int s = 1; s <= 10; ++s) {
        for (int t = 1; t <= 4; ++t) four.stars(s, t) = fourStar(four.lines(s), t);
    }
    return four;
}

std::vector<FileProblem> missingFourLines(const FourFile& four) {
    if (four.lineCount >= 10) return {};
    const int line = four.lineCount + 1;
    return {{line,
             "缺少年干" + std::string(kStemChars[static_cast<std::size_t>(line - 1)]) +
                 "的一行（四化表應有十行，每個年干一行）",
             Severity::Error}};
}

// Place t starts at character 2t - 2, so in "06140315" place 2 reads "14" and gives star 14. A
// lone digit counts by itself: "5" gives star 5 at place 1 and 0 at the other places.
int fourStar(std::string_view line, int t) {
    const std::size_t at = static_cast<std::size_t>(2 * t - 2);
    if (t < 1 || t > 4 || at >= line.size()) return 0;
    // Read like a number: the digits at the two places, stopping at the first other character.
    int star = 0;
    for (std::size_t i = at; i < at + 2 && i < line.size() && line[i] >= '0' && line[i] <= '9';
         ++i) {
        star = star * 10 + (line[i] - '0');
    }
    return isStar(star) ? star : 0;
}

Outcome<RuleFiles> readRuleFiles(const DataFolders& folders, const Cp950Codec& codec) {
    return readRuleFiles(folders.readable(kMiaFileName), folders.readable(kFourFileName), codec);
}

Outcome<RuleFiles> readRuleFiles(const std::filesystem::path& miaFile,
                                 const std::filesystem::path& fourFile, const Cp950Codec& codec) {
    auto miaBytes = readFileBytes(miaFile);
    if (!miaBytes.ok()) return Outcome<RuleFiles>::failure(miaBytes.error());
    auto fourBytes = readFileBytes(fourFile);
    if (!fourBytes.ok()) return Outcome<RuleFiles>::failure(fourBytes.error());
    // Both files are parsed before either is judged, but the brightness file is judged first, so
    // its error is the one returned when both have one.
    RuleFiles rules{parseMia(miaBytes.value(), codec), parseFour(fourBytes.value(), codec)};
    // A file that cannot give the chart its words, rows or stem lines is refused here, so that
    // no cast paints blanks from it.
    if (const auto error = firstError(miaFileProblems(rules.mia))) {
        return Outcome<RuleFiles>::failure(problemText(miaFile, *error));
    }
    if (const auto error = firstError(fourFileProblems(rules.four))) {
        return Outcome<RuleFiles>::failure(problemText(fourFile, *error));
    }
    return rules;
}

}  // namespace orv
