/*
 * Draws the twelve cells and the centre as one block of text, line by line from the top, with
 * borders of "+", "-" and "|". Every cell line passes through fit(), which makes it exactly as
 * wide as its column, and that is what keeps the borders aligned. wrapWords() prepares word lists
 * as lines for such cells and is not called by the drawing itself.
 */
#include "mainwin/TextGrid.h"

#include "mainwin/Layout.h"
#include "shared/TextWidth.h"
#include "shared/Utf8.h"

namespace orv {
namespace {

// A wide character that would straddle the edge is dropped and its column padded: three wide
// characters in width 5 give two and a space. The width must not be negative.
std::string fit(const std::string& line, int width) {
    std::string out;
    int used = 0;
    for (const auto ch : utf8::chars(line)) {
        const int w = displayWidth(ch);
        if (used + w > width) break;
        out += ch;
        used += w;
    }
    return out + std::string(static_cast<std::size_t>(width - used), ' ');
}

// Cells may hold fewer lines than the grid is high; the missing ones are blank.
std::string lineOf(const CellLines& lines, int i) {
    return i < static_cast<int>(lines.size()) ? lines[static_cast<std::size_t>(i)] : std::string();
}

}  // namespace

CellLines wrapWords(const std::vector<std::string>& words, int width) {
    CellLines lines;
    std::string current;
    for (const auto& word : words) {
        if (word.empty()) continue;
        const std::string candidate = current.empty() ? word : current + " " + word;
        // A word wider than the width still gets a line to itself, uncut. At width 7, "ab", "cd",
        // "efgh" become "ab cd" and "efgh".
        if (!current.empty() && displayWidth(candidate) > width) {
            lines.push_back(current);
            current = word;
        } else {
            current = candidate;
        }
    }
    if (!current.empty()) lines.push_back(current);
    return lines;
}

std::string renderTextGrid(const std::array<CellLines, 12>& cells, const CellLines& centre,
                           int cellWidth, int cellHeight) {
    // A border line: "+" then, per column, its run of fill characters and a "+".
    const auto border = [&](bool openCentre) {
        std::string r(1, '+');
        for (int c = 0; c < 4; ++c) {
            const bool centre = openCentre && (c == 1 || c == 2);
            // The two middle columns are one run, its extra column standing for the "+" left out,
            // so both kinds of border are 4 * cellWidth + 5 wide.
            if (centre && c == 2) continue;
            r.append(static_cast<std::size_t>(centre ? 2 * cellWidth + 1 : cellWidth),
                     centre ? ' ' : '-');
            r += '+';
        }
        r += '\n';
        return r;
    };
    const std::string rule = border(false);
    const std::string centreRule = border(true);
    std::string out;
    for (int row = 0; row < 4; ++row) {
        // Only the border above row 2 crosses the centre, so only that one is open.
        out += (row == 2) ? centreRule : rule;
        for (int i = 0; i < cellHeight; ++i) {
            out += "|";
            for (int col = 0; col < 4; ++col) {
                const bool inCentre = (row == 1 || row == 2) && (col == 1 || col == 2);
                if (inCentre) {
                    if (col == 1)
                        out += fit(lineOf(centre, (row - 1) * cellHeight + i), 2 * cellWidth + 1) +
                               "|";
                    continue;
                }
                const int cell = layout::cellAt(col, row);
                out += fit(lineOf(cells[static_cast<std::size_t>(cell)], i), cellWidth);
                out += "|";
            }
            out += "\n";
        }
    }
    return out + rule;
}

}  // namespace orv
