// Looks for one real chart per pattern row, for the table of RealChartsTest.cpp. Slow (minutes
// with sanitizers), so disabled; run it with
//   test_patterns --gtest_also_run_disabled_tests --gtest_filter='*FindRealCharts*'
// and paste what it prints. Natal views (the life palace with the year stem's transformations)
// are tried first over the whole range; rows still missing are then tried with every life
// branch and every stem.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <stdexcept>

#include "patterns/PatternFixtures.h"
#include "support/TestData.h"

namespace orv::test {
namespace {

struct Found {
    int year, month, day, hour, sex, L, stem;
};

// Calls visit(chart, year, month, day, hour, sex) for every castable date of 1901..2049 until it
// returns false.
void forEachChart(const std::function<bool(const ChartRecord&, int, int, int, int, int)>& visit) {
    using namespace std::chrono;
    for (sys_days d = year{1901} / January / 1; d <= sys_days{year{2049} / December / 31};
         d += days{1}) {
        const year_month_day ymd{d};
        const int y = int(ymd.year()), m = int(unsigned(ymd.month())),
                  dd = int(unsigned(ymd.day()));
        for (int hour = 1; hour <= 13; ++hour) {
            for (int sex : {1, 0}) {
                ChartRecord chart;
                try {
                    chart = castOf(y, m, dd, hour, sex);
                } catch (const std::runtime_error&) {
                    continue;
                }
                if (!visit(chart, y, m, dd, hour, sex)) return;
            }
        }
    }
}

TEST(PatternSearch, DISABLED_FindRealChartsForEveryRow) {
    std::map<int, Found> found;
    Found empty{};
    bool haveEmpty = false;
    const auto allFound = [&] { return found.size() == kLastPatternRow && haveEmpty; };

    forEachChart([&](const ChartRecord& chart, int y, int m, int d, int hour, int sex) {
        const int L = chart.PalaceTable(1, 2), stem = chart.BirthInfo(1, 3);
        const std::vector<int> rows = firedPatternRows(chart, L, fourPalaceOf(chart, stem));
        for (int row : rows) found.try_emplace(row, Found{y, m, d, hour, sex, L, stem});
        if (rows.empty() && !haveEmpty) {
            empty = {y, m, d, hour, sex, L, stem};
            haveEmpty = true;
        }
        return !allFound();
    });
    std::printf("natal views: %zu rows found\n", found.size());

    forEachChart([&](const ChartRecord& chart, int y, int m, int d, int hour, int sex) {
        for (int stem = 1; stem <= 10; ++stem) {
            const OneBased<int, 4> four = fourPalaceOf(chart, stem);
            for (int L = 1; L <= 12; ++L) {
                for (int row : firedPatternRows(chart, L, four)) {
                    found.try_emplace(row, Found{y, m, d, hour, sex, L, stem});
                }
            }
        }
        // Row 76 cannot hold, so the search ends when every other row is found.
        return found.size() < kLastPatternRow - 1;
    });

    for (int row = 1; row <= kLastPatternRow; ++row) {
        const auto it = found.find(row);
        if (it == found.end()) {
            std::printf("    // %d \"%s\": no chart from 1901 to 2049\n", row,
                        std::string(patternRowText(row)).c_str());
            continue;
        }
        const Found& f = it->second;
        std::printf("    {%d, \"%s\", %d, %d, %d, %d, %d, %d, %d},\n", row,
                    std::string(patternRowText(row)).c_str(), f.year, f.month, f.day, f.hour, f.sex,
                    f.L, f.stem);
    }
    if (haveEmpty) {
        std::printf("    empty natal: %d, %d, %d, %d, %d, %d, %d\n", empty.year, empty.month,
                    empty.day, empty.hour, empty.sex, empty.L, empty.stem);
    }
}

}  // namespace
}  // namespace orv::test
