// The flying view's marks on a cell: the badges of a palace whose own stem transforms a star
// standing in it (自化), and the line naming what it flies into the opposite palace.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "mainwin/ChartScene.h"
#include "mainwin/SceneText.h"

namespace orv {
namespace {

// The four flights of a palace, 祿 權 科 忌, each given by the branch it lands on (0: none).
std::array<Flight, 4> flightsTo(const std::array<int, 4>& landings) {
    std::array<Flight, 4> flights{};
    for (std::size_t t = 0; t < 4; ++t) {
        if (landings[t] != 0) flights[t] = Flight{1, Branch::fromNumber(landings[t])};
    }
    return flights;
}

struct MarksCase {
    const char* what;
    std::array<int, 4> landings;  // of the palace on 寅, 祿 權 科 忌
    std::string line;
    std::array<bool, 4> badges;
};

TEST(FlyingMarks, MarksOfOneCell) {
    const std::vector<MarksCase> cases = {
        {"all four kept", {3, 3, 3, 3}, "", {true, true, true, true}},
        {"祿 忌 opposite, 科 kept", {9, 5, 3, 9}, "飛入對宮: 祿 忌 ", {false, false, true, false}},
        {"權 忌 opposite", {1, 9, 4, 9}, "飛入對宮: 權 忌 ", {false, false, false, false}},
        {"nothing lands anywhere", {0, 0, 0, 0}, "", {false, false, false, false}},
    };
    const Branch yin = Branch::fromNumber(3);
    for (const MarksCase& c : cases) {
        const auto flights = flightsTo(c.landings);
        const MarkSet opposite = oppositeFlights(flights, yin);
        EXPECT_EQ(oppositeFlightsCaption(opposite), c.line) << c.what;
        EXPECT_EQ(std::ranges::find(opposite, true) != opposite.end(), !c.line.empty()) << c.what;
        EXPECT_EQ(selfTransformations(flights, yin), c.badges) << c.what;
    }
}

TEST(FlyingMarks, OppositeWrapsRound) {
    // 亥's 科 into 巳 is opposite; 子's 祿 into 子 is kept.
    const auto hai = flightsTo({0, 0, 6, 0});
    EXPECT_EQ(oppositeFlightsCaption(oppositeFlights(hai, Branch::fromNumber(12))),
              "飛入對宮: 科 ");
    const auto zi = flightsTo({1, 0, 0, 0});
    EXPECT_TRUE(selfTransformations(zi, Branch::fromNumber(1))[0]);
    EXPECT_EQ(oppositeFlightsCaption(oppositeFlights(zi, Branch::fromNumber(1))), "");
}

}  // namespace
}  // namespace orv
