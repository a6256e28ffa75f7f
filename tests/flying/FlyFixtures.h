#pragma once
// Small flying tables and report readers shared by the flying tests.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ChartRecord.h"
#include "engine/Names.h"
#include "shared/Branch.h"
#include "shared/Tables.h"
#include "support/TestData.h"

namespace orv::test {

// Landings of 祿 權 科 忌 for the palace on one branch.
struct FlyRow {
    int branch;
    std::array<int, 4> landings;
};

// A flying table from the rows given; every other transformation lands nowhere (0).
inline FlyGrid flyGrid(const std::vector<FlyRow>& rows) {
    FlyGrid grid;
    for (const FlyRow& row : rows) {
        for (int t = 1; t <= 4; ++t)
            grid(row.branch, t) = row.landings[static_cast<std::size_t>(t - 1)];
    }
    return grid;
}

// The palace numbers by branch of a level whose life palace stands on branch life.
inline OneBased<int, 12> palacesFrom(int life) {
    OneBased<int, 12> out;
    for (int b = 1; b <= 12; ++b) out(b) = Branch::of(life - b + 1).number();
    return out;
}

inline constexpr std::string_view kDashes = "--------------------";

// The headings of a report, in order.
inline std::vector<std::string> headingsIn(const std::string& report) {
    std::vector<std::string> out;
    for (std::size_t at = report.find("<<"); at != std::string::npos;
         at = report.find("<<", at + 2)) {
        const std::size_t close = report.find(">>", at);
        out.push_back(report.substr(at, close + 2 - at));
    }
    return out;
}

// The list written under a heading (without the block's closing CR LF CR LF), if present.
inline std::optional<std::string> blockOf(const std::string& report, std::string_view heading) {
    const std::string opening = std::string(heading) + std::string(kDashes) + "\r\n";
    const std::size_t at = report.find(opening);
    if (at == std::string::npos) return std::nullopt;
    const std::size_t start = at + opening.size();
    std::size_t end = report.find("<<", start);
    if (end == std::string::npos) end = report.size();
    return report.substr(start, end - start - 4);
}

}  // namespace orv::test
