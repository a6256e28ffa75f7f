/*
 * Compares where each palace's four transformations land with the palace's own branch, for the
 * self badges, and with the opposite branch, for the Lab08 line and its highlight.
 */
#include "flying/FlyMarks.h"

#include "shared/Branch.h"
#include "shared/Utf8.h"

namespace orv {

namespace {
// The one-character mark of each transformation, 祿 first.
constexpr std::string_view kFourMarks = "祿權科忌";
}  // namespace

std::array<FlyCellMarks, 12> flyingMarks(const FlyGrid& FlyTable) {
    std::array<FlyCellMarks, 12> cells{};
    for (int b = 1; b <= 12; ++b) {
        FlyCellMarks& cell = cells[static_cast<std::size_t>(b - 1)];
        for (int t = 1; t <= 4; ++t) {
            const int landing = FlyTable(b, t);
            cell.LZ[static_cast<std::size_t>(t - 1)] = landing == b;
            if (landing == Branch::of(b).opposite().number()) {
                // The first opposite landing writes the heading, so Lab08 stays empty for a palace
                // without one.
                if (cell.Lab08.empty()) {
                    cell.Lab08 = "飛入對宮: ";
                    cell.highlighted = true;
                }
                cell.Lab08 += utf8::charAt(kFourMarks, t);
                cell.Lab08 += ' ';
            }
        }
    }
    return cells;
}

}  // namespace orv
