#pragma once
// The chart laid out in a terminal: twelve cells round a centre, in the window's arrangement
// (巳午未申 along the top, 寅卯辰巳 up the left), wide characters counted as two columns.

#include <array>
#include <string>
#include <vector>

namespace orv {

using CellLines = std::vector<std::string>;

// cells[i] is the cell of branch i + 1; every line is cut or padded to the cell's width.
std::string renderTextGrid(const std::array<CellLines, 12>& cells, const CellLines& centre,
                           int cellWidth, int cellHeight);

// Wraps words (kept whole) into lines no wider than width.
CellLines wrapWords(const std::vector<std::string>& words, int width);

}  // namespace orv
