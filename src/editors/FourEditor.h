#pragma once
// The transformation table editor's working copy of "Four": for each year stem the stars of
// 化祿, 化權, 化科 and 化忌, chosen among stars 1..20, with the change counter of the window.

#include <array>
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

// FourGrid(s, t): the star that stem s (1 甲 .. 10 癸) transforms in way t (1 祿 .. 4 忌).
using FourStarGrid = Grid<int, 10, 4>;

inline constexpr int kFourChooserCount = 40;  // Combo1(0..39)
inline constexpr int kFourChoiceCount = 20;   // the 14 main stars and stars 15..20

// Stem and transformation of chooser i: i = 4 (s - 1) + (t - 1).
constexpr int fourChooserStem(int i) {
    return i / 4 + 1;
}
constexpr int fourChooserWay(int i) {
    return i % 4 + 1;
}

// The names every chooser lists, star 1 first.
std::vector<std::string> fourChoiceNames(const Names& names);

class FourEditor {
  public:
    explicit FourEditor(DataFolders folders);

    // Reads "Four", the user's copy when there is one, else the shared one; a missing file
    // fails with a message naming it. A save always writes the user's copy, making the user's
    // folder when needed (not a single folder for both); the shared file is never written.
    Outcome<Done> load();
    // Takes the file's bytes as the cast reads them. A star outside 1..20 cannot be chosen and
    // shows no choice, but is written back as it was unless a star is chosen in its place;
    // lines past the tenth are reported in problems().
    void loadBytes(std::string_view bytes);

    // ---- Events -------------------------------------------------------------------------
    // Chooser i picked list position p (0..19), which means star p + 1; it turns yellow.
    void choose(int i, int position);
    // 儲存: writes the file when something changed and returns whether it did.
    Outcome<bool> saveChanges();
    Outcome<Done> save();

    // ---- What the window shows ------------------------------------------------------------
    const FourStarGrid& FourGrid() const { return grid_; }
    // The list position chooser i shows, or -1 for a star it cannot list.
    int position(int i) const;
    bool marked(int i) const;
    int changes() const { return changes_; }
    const std::vector<FileProblem>& problems() const { return problems_; }

    // The file as save() writes it: ten lines of eight digits.
    std::vector<std::string> fileLines() const;

  private:
    DataFolders folders_;
    Cp950Codec codec_;
    FourStarGrid grid_;
    std::array<bool, kFourChooserCount> marked_{};
    int changes_ = 0;
    std::vector<FileProblem> problems_;
};

}  // namespace orv
