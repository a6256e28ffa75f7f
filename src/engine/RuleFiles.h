#pragma once
// The two rule files, read again on every cast because the editors may have changed them.
//   "Mia":  first line the seven brightness words (weakest first), then one row per star:
//           two digits of star number and one level digit 0..7 per branch 子..亥.
//   "Four": ten lines, one per year stem: the stars of 祿 權 科 忌 as two digits each.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "cp950/Cp950.h"
#include "engine/DataFolders.h"
#include "engine/Names.h"
#include "shared/Outcome.h"
#include "shared/Tables.h"

namespace orv {

struct MiaRow {
    int star = 0;                // 1..110
    OneBased<int, 12> levels{};  // by branch, 0..7
    bool operator==(const MiaRow&) const = default;
};

struct MiaFile {
    OneBased<std::string, 7> words;
    std::vector<MiaRow> rows;
    std::vector<FileProblem> problems;
    int wordsLine = 0;  // the line the words came from; 0 when the file had none
    int lineCount = 0;
};

struct FourFile {
    OneBased<std::string, 10> lines;
    // stars(s, t): fourStar() of line s and transformation t, read once with the lines rather
    // than for every chart cast from them.
    Grid<int, 10, 4> stars;
    std::vector<FileProblem> problems;
    int lineCount = 0;
};

struct RuleFiles {
    MiaFile mia;
    FourFile four;
};

inline constexpr int kMiaRowCount = 34;
inline constexpr int kHighestLevel = 7;

// Empty lines are skipped. A row that is shorter than 14 characters, is not all digits, names a
// star outside 1..110 or a level above 7 is left out and reported as a warning; one that holds a
// NUL or bytes that are not Big5 is left out as an error. Words that are not a text
// decodeFileText() takes, or a first line that is a star row, are errors; characters past the
// seventh word or the fourteenth of a row are warnings.
MiaFile parseMia(std::string_view bytes, const Cp950Codec& codec);

// What a brightness file lacks: its words (an error), any usable star row (an error), some of
// the 34 rows the editor keeps (a warning: stars without a row show no brightness).
std::vector<FileProblem> missingMiaParts(const MiaFile& file);

// Every line counts, empty ones too; lines past the tenth are left out and reported. A line that
// is not a text decodeFileText() takes is an error and stays empty. A line naming no star at all
// is an error unless it is the editor's eight digits of 00; a place naming no star, or
// characters past the eighth, are warnings.
FourFile parseFour(std::string_view bytes, const Cp950Codec& codec);

// What a transformation file lacks: an error for the first of its ten lines that is not there.
std::vector<FileProblem> missingFourLines(const FourFile& file);

// Star of transformation t (1..4) in a Four line, or 0 when the line names no star 1..110 there.
int fourStar(std::string_view line, int t);

inline constexpr const char* kMiaFileName = "Mia";
inline constexpr const char* kFourFileName = "Four";
inline constexpr const char* kNamesFileName = "ProperN";
inline constexpr const char* kUserFileName = "User";
inline constexpr const char* kUserBackupFileName = "User.bak";  // "User" before its last save

// Reads both files, each from where the data folders give it; a missing file, or one with an
// error, fails with a message that names it (and the line).
Outcome<RuleFiles> readRuleFiles(const DataFolders& folders, const Cp950Codec& codec);
// The same from the two files themselves.
Outcome<RuleFiles> readRuleFiles(const std::filesystem::path& miaFile,
                                 const std::filesystem::path& fourFile, const Cp950Codec& codec);

}  // namespace orv
