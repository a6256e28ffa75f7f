#pragma once
// Helpers shared by the pattern tests on made-up charts.

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "engine/ChartRecord.h"
#include "patterns/Patterns.h"

namespace orv::test {

inline bool fires(const ChartRecord& chart, int L, const OneBased<int, 4>& four, int row) {
    const std::vector<int> rows = firedPatternRows(chart, L, four);
    return std::ranges::find(rows, row) != rows.end();
}

// Those of the rows given that hold, in the order given.
inline std::vector<int> firedAmong(const ChartRecord& chart, int L, const OneBased<int, 4>& four,
                                   std::initializer_list<int> rows) {
    const std::vector<int> fired = firedPatternRows(chart, L, four);
    std::vector<int> out;
    for (int row : rows) {
        if (std::ranges::find(fired, row) != fired.end()) out.push_back(row);
    }
    return out;
}

}  // namespace orv::test
