/*
 * Keeps the brightness words and the star rows of the "Mia" file in memory, editable one word or
 * one level at a time. Loading brings the table to exactly 34 rows, then derives the cell captions
 * from words and levels. Edits go through setWord() and stepCell(), which raise the change flag;
 * save() first refuses words that would not read back in their places, then encodes and writes. A
 * caption is a stored copy, so changing a word leaves the captions alone until a cell is stepped
 * or the bytes are loaded again.
 */
#include "editors/MiaEditor.h"

#include <utility>

#include "cp950/TextFile.h"
#include "shared/Utf8.h"

namespace orv {
namespace {

std::string twoDigits(int n) {
    return {static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)};
}

}  // namespace

MiaEditor::MiaEditor(DataFolders folders) : folders_(std::move(folders)) {}

Outcome<Done> MiaEditor::load() {
    auto bytes = readFileBytes(folders_.readable(kMiaFileName));
    if (!bytes.ok()) return Outcome<Done>::failure(bytes.error());
    loadBytes(bytes.value());
    return Done{};
}

void MiaEditor::loadBytes(std::string_view bytes) {
    MiaFile mia = parseMia(bytes, codec_);
    problems_ = std::move(mia.problems);
    words_ = mia.words;
    table_.clear();
    // Indexed by the star number itself, hence the extra slot; entry 0 stays unused.
    std::array<bool, kHighestEditableStar + 1> used{};
    int r = 0;
    for (const MiaRow& row : mia.rows) {
        // Tested before the row limit, so a skipped row takes up none of the 34 places.
        if (row.star > kHighestEditableStar) {
            problems_.push_back(
                {0, "star " + std::to_string(row.star) + " has no name the editor can show"});
            continue;
        }
        if (r == kMiaRowCount) {
            problems_.push_back({0, "rows past the 34th are not edited"});
            break;
        }
        ++r;
        table_(r, 1) = row.star;
        for (int b = 1; b <= 12; ++b) table_(r, 1 + b) = row.levels(b);
        used[static_cast<std::size_t>(row.star)] = true;
    }
    if (r < kMiaRowCount) {
        problems_.push_back({0, "missing star rows are filled at level 0"});
        // The scan resumes where it stopped, giving rising star numbers. Fewer than 34 of the 62
        // stars are taken here, so a free one is always found. With stars 1..30 and 40 read, rows
        // 32 to 34 get stars 31, 32 and 33.
        int next = 1;
        while (r < kMiaRowCount) {
            while (used[static_cast<std::size_t>(next)]) ++next;
            used[static_cast<std::size_t>(next)] = true;
            table_(++r, 1) = next;
        }
    }
    // Needs words and levels both in place, as levelWord() looks up one by the other.
    for (int c = 0; c < kMiaCellCount; ++c) {
        captions_[cellIndex(c)] = levelWord(table_(miaCellRow(c), 1 + miaCellBranch(c)));
    }
    marked_.fill(false);
    // Filling the word boxes counts as a change in the window; loading clears it again.
    changes_ = 0;
}

void MiaEditor::setWord(int n, std::string_view text) {
    words_(n) = std::string(utf8::firstChar(text));
    // Set rather than counted: after five cell steps this drops the counter to 1, which still
    // reads as changed.
    changes_ = 1;
}

void MiaEditor::stepCell(int c) {
    // A bad cell number throws here, before the counter or a mark is touched.
    const std::size_t at = cellIndex(c);
    ++changes_;
    marked_[at] = true;
    const int r = miaCellRow(c);
    const int b = miaCellBranch(c);
    // Column 1 holds the star, so branch b is column 1 + b: cell 13 is row 2, branch 2, column 3.
    int level = table_(r, 1 + b) + 1;
    if (level > kHighestLevel) level = 0;
    captions_[at] = levelWord(level);
    table_(r, 1 + b) = level;
}

const std::string& MiaEditor::cellCaption(int c) const {
    return captions_[cellIndex(c)];
}

bool MiaEditor::cellMarked(int c) const {
    return marked_[cellIndex(c)];
}

std::size_t MiaEditor::cellIndex(int c) {
    if (c < 0 || c >= kMiaCellCount) throw std::out_of_range("no such level cell");
    return static_cast<std::size_t>(c);
}

// Level 0 has no word and gives an empty caption.
std::string MiaEditor::levelWord(int level) const {
    return level >= 1 && level <= kMiaWordCount ? words_(level) : std::string();
}

std::vector<std::string> MiaEditor::fileLines() const {
    std::vector<std::string> lines;
    std::string words;
    for (int n = 1; n <= kMiaWordCount; ++n) words += words_(n);
    lines.push_back(std::move(words));
    for (int r = 1; r <= kMiaRowCount; ++r) {
        std::string row = twoDigits(table_(r, 1));
        // One character per level, which holds because levels stay within a single digit.
        for (int b = 1; b <= 12; ++b) row += static_cast<char>('0' + table_(r, 1 + b));
        lines.push_back(std::move(row));
    }
    return lines;
}

Outcome<Done> MiaEditor::save() {
    // Readers take the first non-empty line as the words and one character per word, so an
    // empty first line or a gap would turn a star row into words or shift the words that follow.
    if (words_(1).empty()) {
        return Outcome<Done>::failure("第一個廟旺名稱不能空白，請填入名稱後再儲存。");
    }
    // Comparing neighbours is enough to find a gap: with words 3 and 4 empty and 5 filled, n = 3
    // passes and n = 4 fails. Empty words at the end pass.
    for (int n = 2; n < kMiaWordCount; ++n) {
        if (words_(n).empty() && !words_(n + 1).empty()) {
            return Outcome<Done>::failure("第 " + std::to_string(n) +
                                          " 個廟旺名稱是空白，其後的名稱會因此前移；請填入名稱，"
                                          "或一併清除其後的名稱。");
        }
    }
    // A line break among the words would split the first line in two.
    for (int n = 1; n <= kMiaWordCount; ++n) {
        if (words_(n) == "\r" || words_(n) == "\n") {
            return Outcome<Done>::failure("廟旺名稱不能是換行字元。");
        }
    }
    auto bytes = encodeLines(codec_, fileLines());
    // The star rows are plain digits, so the message blames the words for an encoding failure.
    if (!bytes.ok()) return Outcome<Done>::failure("廟旺名稱" + bytes.error() + "，請改用其他字。");
    // The user's own folder is made for the first copy; a single folder given is not.
    if (!folders_.single()) {
        if (auto made = makeFolder(folders_.user); !made.ok()) return made;
    }
    auto written = writeFileAtomically(folders_.writable(kMiaFileName), bytes.value());
    if (!written.ok()) return written;
    changes_ = 0;
    return Done{};
}

Outcome<bool> MiaEditor::saveChanges() {
    if (changes_ == 0) return false;
    auto saved = save();
    if (!saved.ok()) return Outcome<bool>::failure(saved.error());
    return true;
}

}  // namespace orv
