#pragma once
// The main window's geometry in twips (15 twips to a pixel at 100 %): the grid of twelve cells
// round a 2 x 2 centre, and where each per-cell label sits inside its cell.

#include <array>

#include "shared/Twips.h"

namespace orv::layout {

inline constexpr int GridLeft = 240;
inline constexpr int GridTop = 750;
inline constexpr int CellWidth = 2960;
inline constexpr int CellHeight = 1935;
inline constexpr int Text1Width = 2895;
inline constexpr int WindowWidth = 2 * GridLeft + 4 * CellWidth + Text1Width;  // 15215
inline constexpr int WindowHeight = GridTop + 4 * CellHeight + 1200;           // 9690
static_assert(WindowWidth == 15215 && WindowHeight == 9690);

// Column and row of the cell of each branch, 子 (cell 0) first: 巳午未申 along the top,
// 申酉戌亥 down the right, 亥子丑寅 along the bottom and 寅卯辰巳 up the left.
inline constexpr std::array<int, 12> kCellColumn{2, 1, 0, 0, 0, 0, 1, 2, 3, 3, 3, 3};
inline constexpr std::array<int, 12> kCellRow{3, 3, 3, 2, 1, 0, 0, 0, 0, 1, 2, 3};

// The cell at a column and row of the four by four grid; -1 inside the centre.
constexpr int cellAt(int column, int row) {
    for (int cell = 0; cell < 12; ++cell) {
        const auto c = static_cast<std::size_t>(cell);
        if (kCellColumn[c] == column && kCellRow[c] == row) return cell;
    }
    return -1;
}
static_assert(cellAt(0, 0) == 5 && cellAt(3, 3) == 11 && cellAt(1, 1) == -1);

constexpr Point cellCorner(int cell) {
    return {GridLeft + kCellColumn[static_cast<std::size_t>(cell)] * CellWidth,
            GridTop + kCellRow[static_cast<std::size_t>(cell)] * CellHeight};
}

constexpr Point centreCorner() {
    return {GridLeft + CellWidth, GridTop + CellHeight};
}

// The per-cell labels, offsets from the cell's corner.
enum class CellLabel {
    Lab01,
    Lab02,
    Lab03,
    Lab04,
    Lab05,
    Lab06,
    Lab07,
    Lab08,
    Lab09,
    Lab10,
    LZ01,
    LZ02,
    LZ03,
    LZ04
};
inline constexpr std::array<Rect, 14> kCellLabelRects{{
    {80, 75, 1380, 375},     // Lab01 natal palace name
    {1420, 75, 1020, 375},   // Lab02 palace name of the view
    {2480, 75, 495, 375},    // Lab03 stem and branch
    {80, 375, 2895, 300},    // Lab04 main stars
    {80, 735, 2775, 255},    // Lab05 auxiliary stars
    {80, 965, 2895, 255},    // Lab06 malefic stars
    {80, 1215, 2895, 420},   // Lab07 second-class stars
    {80, 1680, 1935, 240},   // Lab08 third-class stars, flying marks
    {2000, 1695, 975, 225},  // Lab09 decade ages
    {80, 425, 2775, 315},    // Lab10
    {80, 1215, 600, 255},    // LZ01 自化祿
    {730, 1215, 600, 255},   // LZ02 自化權
    {1380, 1215, 600, 255},  // LZ03 自化科
    {2030, 1215, 600, 255},  // LZ04 自化忌
}};

constexpr Rect cellLabelRect(int cell, CellLabel label) {
    const Rect offset = kCellLabelRects[static_cast<std::size_t>(label)];
    const Point corner = cellCorner(cell);
    return {corner.x + offset.x, corner.y + offset.y, offset.width, offset.height};
}

// Where the 三方四正 lines meet a branch's cell, on the border of the centre panel. Halves are
// rounded to the even neighbour, as the window's coordinates are whole twips.
constexpr Point anchor(int branch) {
    constexpr int x0 = GridLeft, y0 = GridTop, W = CellWidth, H = CellHeight;
    // Twice the anchor, so the half cells stay whole numbers until the rounding.
    constexpr std::array<Point, 12> twice{{
        {2 * x0 + 5 * W, 2 * y0 + 6 * H},
        {2 * x0 + 3 * W, 2 * y0 + 6 * H},
        {2 * x0 + 2 * W, 2 * y0 + 6 * H},
        {2 * x0 + 2 * W, 2 * y0 + 5 * H},
        {2 * x0 + 2 * W, 2 * y0 + 3 * H},
        {2 * x0 + 2 * W, 2 * y0 + 2 * H},
        {2 * x0 + 3 * W, 2 * y0 + 2 * H},
        {2 * x0 + 5 * W, 2 * y0 + 2 * H},
        {2 * x0 + 6 * W, 2 * y0 + 2 * H},
        {2 * x0 + 6 * W, 2 * y0 + 3 * H},
        {2 * x0 + 6 * W, 2 * y0 + 5 * H},
        {2 * x0 + 6 * W, 2 * y0 + 6 * H},
    }};
    const auto half = [](int v) {
        return v % 2 == 0 ? v / 2 : (v / 2) % 2 == 0 ? v / 2 : v / 2 + 1;
    };
    const Point p = twice[static_cast<std::size_t>(branch - 1)];
    return {half(p.x), half(p.y)};
}

static_assert(anchor(1) == Point{7640, 6555} && anchor(4) == Point{3200, 5588} &&
              anchor(5) == Point{3200, 3652} && anchor(10) == Point{9120, 3652});

// Width in twips of a double-byte and of a single-byte character of the stars' 9.75 pt face,
// for placing a transformation mark where the text cannot be measured.
inline constexpr int kWideCharTwips = 192;
inline constexpr int kNarrowCharTwips = 65;

}  // namespace orv::layout
