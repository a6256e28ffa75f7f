#pragma once
// The flying view's marks on the twelve cells: the badges of a palace whose own stem transforms
// a star standing in it (自化), and the line naming what it flies into the opposite palace.

#include <array>
#include <string>

#include "engine/ChartRecord.h"

namespace orv {

struct FlyCellMarks {
    std::string Lab08;         // "飛入對宮: " and the marks, or empty
    bool highlighted = false;  // Lab08 on the light cyan #80FFFF instead of white
    std::array<bool, 4> LZ{};  // 自化祿, 自化權, 自化科, 自化忌 shown
};

// The marks of every cell, index = cell = branch - 1. A transformation that reaches no branch
// (FlyTable 0) is neither a self-transformation nor an opposite flight.
std::array<FlyCellMarks, 12> flyingMarks(const FlyGrid& FlyTable);

}  // namespace orv
