/*
 * Lays a chart out as twelve text cells, one for each branch, around a centre block. chartText has
 * cellLines build each cell from the palace and star tables, composes the centre from BirthInfo
 * and hands both to renderTextGrid.
 */
#include "cli/ChartText.h"

#include "cli/TextGrid.h"
#include "engine/Casting.h"

namespace orv {
namespace {

constexpr int kCellWidth = 30;
constexpr int kCellHeight = 8;

// Brightness levels 1 to 7 have a word; at any other level the star's name stands alone.
std::string starWithBrightness(const ChartRecord& chart, const Names& names, int k) {
    const int level = chart.StarPos(k, 2);
    const std::string& word = level >= 1 && level <= 7 ? chart.BrightnessWords(level) : std::string();
    return names.star(k) + word;
}

// The tables are keyed by palace and by star, so the cell of branch b is found by searching: first
// the palace row whose column 2 is b, then the stars whose column 1 is b.
CellLines cellLines(const ChartRecord& chart, const Names& names, int b) {
    int palace = 0;
    for (int p = 1; p <= 12 && palace == 0; ++p) {
        if (chart.PalaceTable(p, 2) == b) palace = p;
    }
    std::string title = names.palace(palace);
    if (chart.PalaceTable(13, 2) == b) title += "(" + names.NamesTable(3, 13) + ")";
    title += "  " + names.stem(chart.PalaceTable(palace, 1)) + names.branch(b);

    std::vector<std::string> major, minor, others;
    for (int k = 1; k <= 110; ++k) {
        if (chart.StarPos(k, 1) != b) continue;
        // Stars 1 to 14 are major, 15 to 28 minor and 29 to 110 the rest. Each group is wrapped by
        // itself, so a new group starts a new line.
        auto& group = k <= 14 ? major : k <= 28 ? minor : others;
        group.push_back(starWithBrightness(chart, names, k));
    }
    CellLines lines{title};
    for (const auto* group : {&major, &minor, &others}) {
        for (auto& line : wrapWords(*group, kCellWidth)) lines.push_back(line);
    }
    return lines;
}

std::string number(int n) { return std::to_string(n); }

}  // namespace

std::string chartText(const ChartRecord& chart, const Names& names) {
    std::array<CellLines, 12> cells;
    // Branches count from 1 and the array from 0: branch 12 goes to cell 11.
    for (int b = 1; b <= 12; ++b) cells[static_cast<std::size_t>(b - 1)] = cellLines(chart, names, b);
    const BirthTable& info = chart.BirthInfo;
    const auto pillar = [&](int i) { return names.stem(info(i, 3)) + names.branch(info(i, 4)); };
    const CellLines centre{
        chart.PersonName + "  (" + (info(5, 1) == 1 ? "陽" : "陰") + (info(5, 2) != 0 ? "男" : "女") + ")",
        "陽曆 " + number(info(1, 1)) + "年" + number(info(2, 1)) + "月" + number(info(3, 1)) + "日 " +
            names.branch(info(4, 2)) + "時",
        "陰曆 " + number(info(1, 2)) + "年" + number(info(2, 2)) + "月" + number(info(3, 2)) + "日 " +
            names.branch(info(4, 2)) + "時",
        "命局 " + names.NamesTable(11, chart.BureauElement) + "  命主 " + names.star(info(6, 2)) +
            "  身主 " + names.star(info(6, 3)),
        "四柱 " + pillar(1) + " " + pillar(2) + " " + pillar(3) + " " + pillar(4),
    };
    return renderTextGrid(cells, centre, kCellWidth, kCellHeight);
}

}  // namespace orv
