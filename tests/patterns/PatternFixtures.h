#pragma once
// Helpers shared by the pattern tests: the transformation branches of a stem, and bare charts
// on which only the stars a test places stand anywhere.

#include <algorithm>
#include <vector>

#include "engine/ChartRecord.h"
#include "engine/RuleFiles.h"
#include "patterns/Patterns.h"

namespace orv::test {

// FourPalace as the chart paints it for a stem: the branch of the star that receives each
// transformation, 0 when the stem's line names no star there.
inline OneBased<int, 4> fourPalaceOf(const ChartRecord& chart, int stem) {
    OneBased<int, 4> four;
    for (int t = 1; t <= 4; ++t) {
        const int star = fourStar(chart.FourTable(stem), t);
        four(t) = star == 0 ? 0 : chart.StarPos(star, 1);
    }
    return four;
}

inline bool fires(const ChartRecord& chart, int L, const OneBased<int, 4>& four, int row) {
    const std::vector<int> rows = firedPatternRows(chart, L, four);
    return std::ranges::find(rows, row) != rows.end();
}

}  // namespace orv::test
