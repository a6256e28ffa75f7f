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
};

struct FourFile {
    OneBased<std::string, 10> lines;
    std::vector<FileProblem> problems;
};

struct RuleFiles {
    MiaFile mia;
    FourFile four;
};

inline constexpr int kMiaRowCount = 34;
inline constexpr int kHighestLevel = 7;

// Empty lines are skipped. A row that is shorter than 14 characters, is not all digits, names a
// star outside 1..110 or a level above 7 is left out and reported.
MiaFile parseMia(std::string_view bytes, const Cp950Codec& codec);

// Every line counts, empty ones too; lines past the tenth are left out and reported.
FourFile parseFour(std::string_view bytes, const Cp950Codec& codec);

// Star of transformation t (1..4) in a Four line, or 0 when the line names no star 1..110 there.
int fourStar(std::string_view line, int t);

inline constexpr const char* kMiaFileName = "Mia";
inline constexpr const char* kFourFileName = "Four";
inline constexpr const char* kNamesFileName = "ProperN";
inline constexpr const char* kUserFileName = "User";

// Reads both files from the data folder; a missing file fails with a message that names it.
Outcome<RuleFiles> readRuleFiles(const std::filesystem::path& folder, const Cp950Codec& codec);

}  // namespace orv
