#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlyFixtures.h"
#include "flying/FlyMarks.h"

namespace orv {
namespace {

struct MarksCase {
    const char* what;
    std::array<int, 4> landings;  // of the palace on 寅, 祿 權 科 忌
    std::string line;
    std::array<bool, 4> badges;
};

TEST(Fly, MarksOfOneCell) {
    const std::vector<MarksCase> cases = {
        {"all four kept", {3, 3, 3, 3}, "", {true, true, true, true}},
        {"祿 忌 opposite, 科 kept", {9, 5, 3, 9}, "飛入對宮: 祿 忌 ", {false, false, true, false}},
        {"權 忌 opposite", {1, 9, 4, 9}, "飛入對宮: 權 忌 ", {false, false, false, false}},
        {"nothing lands anywhere", {0, 0, 0, 0}, "", {false, false, false, false}},
    };
    for (const MarksCase& c : cases) {
        const auto cells = flyingMarks(test::flyGrid({{3, c.landings}}));
        const FlyCellMarks& cell = cells[2];
        EXPECT_EQ(cell.Lab08, c.line) << c.what;
        EXPECT_EQ(cell.highlighted, !c.line.empty()) << c.what;
        EXPECT_EQ(cell.LZ, c.badges) << c.what;
    }
}

TEST(Fly, EachCellReadsItsOwnRowAndOppositeWrapsRound) {
    // 亥's 科 into 巳 is opposite; 子's 祿 into 子 is kept; every other cell stays plain.
    const auto cells = flyingMarks(test::flyGrid({{12, {0, 0, 6, 0}}, {1, {1, 0, 0, 0}}}));
    for (int cell = 0; cell < 12; ++cell) {
        const bool isHai = cell == 11;
        const bool isZi = cell == 0;
        EXPECT_EQ(cells[static_cast<std::size_t>(cell)].Lab08, isHai ? "飛入對宮: 科 " : "")
            << cell;
        EXPECT_EQ(cells[static_cast<std::size_t>(cell)].LZ[0], isZi) << cell;
    }
}

}  // namespace
}  // namespace orv
