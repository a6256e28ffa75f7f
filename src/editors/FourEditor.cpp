/*
 * Holds a stem-by-way table of star numbers in memory between reading and writing the "Four" file.
 * Loading parses the bytes into the grid and clears the marks and the change counter; choose()
 * then replaces one grid entry, marks its chooser and raises the counter. Saving turns the grid
 * back into digit lines, and saveChanges() skips the write while the counter is 0. Marks outlive a
 * save and are cleared by the next load.
 */
#include "editors/FourEditor.h"

#include <utility>

#include "cp950/TextFile.h"
#include "engine/RuleFiles.h"

namespace orv {
namespace {

// Keeps the last two digits with a leading zero, so a field is two characters wide: 7 gives "07",
// 123 gives "23".
std::string twoDigits(int n) {
    return {static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)};
}

std::size_t chooserIndex(int i) {
    if (i < 0 || i >= kFourChooserCount) throw std::out_of_range("no such star chooser");
    return static_cast<std::size_t>(i);
}

}  // namespace

std::vector<std::string> fourChoiceNames(const Names& names) {
    std::vector<std::string> out;
    for (int k = 1; k <= kFourChoiceCount; ++k) out.push_back(names.star(k));
    return out;
}

FourEditor::FourEditor(DataFolders folders) : folders_(std::move(folders)) {}

Outcome<Done> FourEditor::load() {
    auto bytes = readFileBytes(folders_.readable(kFourFileName));
    if (!bytes.ok()) return Outcome<Done>::failure(bytes.error());
    loadBytes(bytes.value());
    return Done{};
}

void FourEditor::loadBytes(std::string_view bytes) {
    FourFile four = parseFour(bytes, codec_);
    problems_ = std::move(four.problems);
    for (int s = 1; s <= FourStarGrid::rows; ++s) {
        for (int t = 1; t <= FourStarGrid::cols; ++t) grid_(s, t) = fourStar(four.lines(s), t);
    }
    marked_.fill(false);
    changes_ = 0;
}

void FourEditor::choose(int i, int position) {
    // Checked before anything changes: a bad chooser throws, while a bad list position is ignored
    // without a mark or a count.
    const std::size_t at = chooserIndex(i);
    if (position < 0 || position >= kFourChoiceCount) return;
    marked_[at] = true;
    ++changes_;
    // Chooser 6 is stem 2, way 3 (6 / 4 + 1 and 6 % 4 + 1); position 13 stores star 14.
    grid_(fourChooserStem(i), fourChooserWay(i)) = position + 1;
}

int FourEditor::position(int i) const {
    chooserIndex(i);
    const int star = grid_(fourChooserStem(i), fourChooserWay(i));
    return star >= 1 && star <= kFourChoiceCount ? star - 1 : -1;
}

bool FourEditor::marked(int i) const {
    return marked_[chooserIndex(i)];
}

std::vector<std::string> FourEditor::fileLines() const {
    std::vector<std::string> lines;
    for (int s = 1; s <= FourStarGrid::rows; ++s) {
        std::string line;
        for (int t = 1; t <= FourStarGrid::cols; ++t) line += twoDigits(grid_(s, t));
        lines.push_back(std::move(line));
    }
    return lines;
}

Outcome<Done> FourEditor::save() {
    // Encoding comes before any disk work, so text the codec refuses leaves the file as it was.
    auto bytes = encodeLines(codec_, fileLines());
    if (!bytes.ok()) return Outcome<Done>::failure(bytes.error());
    // The user's own folder is made for the first copy; a single folder given is not.
    if (!folders_.single()) {
        if (auto made = makeFolder(folders_.user); !made.ok()) return made;
    }
    auto written = writeFileAtomically(folders_.writable(kFourFileName), bytes.value());
    if (!written.ok()) return written;
    changes_ = 0;
    return Done{};
}

Outcome<bool> FourEditor::saveChanges() {
    if (changes_ == 0) return false;
    auto saved = save();
    if (!saved.ok()) return Outcome<bool>::failure(saved.error());
    return true;
}

}  // namespace orv
