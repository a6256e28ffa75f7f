#pragma once
// The brightness table editor's working copy of "Mia": the seven brightness words and the
// level 0..7 of each of the 34 star rows on each branch, with the change counter of the window.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "cp950/Cp950.h"
#include "engine/DataFolders.h"
#include "engine/Names.h"
#include "engine/RuleFiles.h"
#include "shared/Outcome.h"
#include "shared/Tables.h"

namespace orv {

// table()(r, 1) the star of row r; table()(r, 1 + b) its level on branch b (1 子 .. 12 亥).
using MiaGrid = Grid<int, kMiaRowCount, 13>;

inline constexpr int kMiaWordCount = 7;
inline constexpr int kMiaCellCount = kMiaRowCount * 12;  // level cells LAB03(0..407)
// The names table names the editor's stars from lines 4, 5 and 6 only.
inline constexpr int kHighestEditableStar = 62;

// Star row and branch of level cell c: c = 12 (r - 1) + (b - 1).
constexpr int miaCellRow(int c) {
    return c / 12 + 1;
}
constexpr int miaCellBranch(int c) {
    return c % 12 + 1;
}

class MiaEditor {
  public:
    explicit MiaEditor(DataFolders folders);

    // Reads "Mia", the user's copy when there is one, else the shared one; a missing file
    // fails with a message naming it. A save always writes the user's copy, making the user's
    // folder when needed (not a single folder for both); the shared file is never written.
    Outcome<Done> load();
    // Takes the file's bytes as load() reads them. Rows that cannot be edited (unreadable, a
    // star outside 1..62, past the 34th) are left out; missing rows are filled with the lowest
    // star numbers not in the table, at level 0 everywhere, which a cast reads exactly as a star
    // without a row. Each is reported in problems().
    void loadBytes(std::string_view bytes);

    // ---- Events -------------------------------------------------------------------------
    // Word box Text1(n - 1) changed; a box holds one character, further ones are dropped.
    void setWord(int n, std::string_view text);
    // A click on level cell c (0..407): the level steps 0, 1 .. 7, 0; the cell turns yellow.
    void stepCell(int c);
    // 儲存變更: writes the file when something changed and returns whether it did.
    Outcome<bool> saveChanges();
    // Writes the file whatever the counter says.
    Outcome<Done> save();

    // ---- What the window shows ------------------------------------------------------------
    const std::string& word(int n) const { return words_(n); }
    const MiaGrid& table() const { return table_; }
    // The caption of cell c: the word of its level as it was when the cell was last drawn.
    const std::string& cellCaption(int c) const;
    bool cellMarked(int c) const;
    int changes() const { return changes_; }
    const std::vector<FileProblem>& problems() const { return problems_; }

    // The file as save() writes it: the words, then 34 rows of 14 digits.
    std::vector<std::string> fileLines() const;

  private:
    static std::size_t cellIndex(int c);
    std::string levelWord(int level) const;

    DataFolders folders_;
    Cp950Codec codec_;
    OneBased<std::string, kMiaWordCount> words_;
    MiaGrid table_;
    std::array<std::string, kMiaCellCount> captions_;
    std::array<bool, kMiaCellCount> marked_{};
    int changes_ = 0;
    std::vector<FileProblem> problems_;
};

}  // namespace orv
