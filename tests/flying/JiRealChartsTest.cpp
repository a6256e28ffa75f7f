// Every heading of the 忌 report on a chart cast from the shipped data. The cases were found
// by the disabled search below (run it with --gtest_also_run_disabled_tests to find them again).

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "FlyFixtures.h"
#include "engine/RuleFiles.h"
#include "flying/JiReport.h"

namespace orv {
namespace {

// A cast chart read as the main window reads it for the report.
struct RealChart {
    ChartRecord chart;

    // The natal palace standing on each branch.
    OneBased<int, 12> natalPalaces() const {
        OneBased<int, 12> out;
        for (int b = 1; b <= 12; ++b) out(b) = chart.PalaceTable.palaceOn(Branch::of(b));
        return out;
    }

    // Branch of the star that the birth year's stem transforms in way t.
    int natalFour(int t) const {
        const int star = chart.transformations.star(chart.BirthInfo.yearStem(), t);
        return star == 0 ? 0 : chart.StarPos(star, 1);
    }

    // The branch of decade k (0 = the first): forward from the life palace for a yang-year man
    // or a yin-year woman, backward for the others.
    int decadeBranch(int k) const {
        const int L = chart.PalaceTable(1, 2);
        return Branch::of(chart.BirthInfo.runsForward() ? L + k : L - k).number();
    }

    // The report in the natal view (decade < 0) or in the view of decade k.
    std::string report(int decade) const {
        const int D = decade < 0 ? 0 : decadeBranch(decade);
        const JiInputs in{.flights = chart.FlyTable,
                          .names = test::shippedNames(),
                          .natalPalaces = natalPalaces(),
                          .viewPalaces = decade < 0 ? natalPalaces() : test::palacesFrom(D),
                          .natalLu = Branch::fromNumber(natalFour(1)),
                          .natalJi = Branch::fromNumber(natalFour(4)),
                          .view = decade < 0 ? View::Natal : View::Decade,
                          .decadeBranch = Branch::fromNumber(D)};
        return jiReport(in);
    }
};

struct HeadingCase {
    const char* heading;
    int year, month, day, hourPeriod, sex;
    int decade;              // -1: the natal view; else the decade index in the decade view
    const char* firstEntry;  // the list's text up to its first line break or ","
};

std::string firstEntryOf(const std::string& list) {
    const std::size_t cut = list.find_first_of(",\r");
    return list.substr(0, cut);
}

// For each heading the first chart from 1901-01-01 on (hour periods 1..12, man first) showing it;
// every heading has one.
const std::vector<HeadingCase> kHeadingCases = {
    {"<<自化忌>>", 1901, 1, 1, 2, 1, -1, "酉(本夫)  "},
    {"<<互化忌>>", 1901, 1, 1, 12, 1, -1, "巳←→亥 "},
    {"<<連環忌>>", 1901, 1, 1, 1, 1, -1, "卯→辰→酉 "},
    {"<<交會忌>>", 1901, 1, 1, 1, 1, -1, "交會於丑宮 (本父) : 子"},
    {"<<循環忌>>", 1901, 1, 1, 1, 1, -1, "午←→戌 "},
    {"<<射出忌>>", 1901, 1, 1, 1, 1, -1, "酉→卯 "},
    {"<<逆水忌>>", 1901, 2, 4, 2, 1, -1, "卯→酉 "},
    {"<<洩水忌>>", 1901, 1, 1, 8, 1, -1, "辰→戌 "},
    {"<<水命忌>>", 1901, 1, 1, 4, 1, -1, "丑→未 "},
    {"<<祿來忌>>", 1901, 1, 1, 2, 1, -1, "辰←→卯 "},
    {"<<祿忌沖>>", 1901, 1, 1, 6, 1, -1, "卯←→酉 "},
    {"<<入庫忌>>", 1901, 1, 1, 4, 1, -1, "丑(本官)  "},
    {"<<洩庫忌>>", 1901, 1, 1, 8, 1, -1, "戌(本交)  "},
    {"<<拆馬忌>>", 1901, 1, 1, 2, 1, -1, "亥(本命)  "},
    {"<<糾纏忌>>", 1901, 1, 1, 1, 1, -1, "丑(本父)←→巳(本交)    在辰(本官)戌(本夫)  相沖"},
    {"<<退馬四化>>", 1901, 1, 1, 1, 1, -1, "退馬科:寅(本福)→子(本命)"},
    {"<<進馬四化>>", 1901, 1, 1, 4, 1, -1, "進馬科:丑(本官)→卯(本遷)"},
    {"<<同位忌>>", 1901, 1, 1, 1, 1, 4, "大福(午)  忌入 大遷(戌)   再忌入  本遷(午) "},
    {"<<回歸祿>>", 1901, 1, 2, 2, 1, 0, "大交(辰)  祿入 大兄(戌) "},
    {"<<反弓忌>>", 1901, 1, 1, 2, 1, 0, "大官(卯) 忌入 本遷(巳)"},
};

TEST(SayGOnRealCharts, EveryHeadingFiresOnItsChart) {
    for (const HeadingCase& c : kHeadingCases) {
        const RealChart real{test::castOf(c.year, c.month, c.day, c.hourPeriod, c.sex)};
        const auto list = test::blockOf(real.report(c.decade), c.heading);
        ASSERT_TRUE(list.has_value())
            << c.heading << " " << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(firstEntryOf(*list), c.firstEntry) << c.heading;
    }
}

// Walks the dates of the calendar and prints, for each heading, the first chart showing it.
TEST(SayGOnRealCharts, DISABLED_SearchDatesForEveryHeading) {
    const std::vector<std::string> natalHeadings = {
        "<<自化忌>>", "<<互化忌>>", "<<連環忌>>", "<<交會忌>>",   "<<循環忌>>",  "<<射出忌>>",
        "<<逆水忌>>", "<<洩水忌>>", "<<水命忌>>", "<<祿來忌>>",   "<<祿忌沖>>",  "<<入庫忌>>",
        "<<洩庫忌>>", "<<拆馬忌>>", "<<糾纏忌>>", "<<退馬四化>>", "<<進馬四化>>"};
    const std::vector<std::string> decadeHeadings = {"<<同位忌>>", "<<回歸祿>>", "<<反弓忌>>"};
    std::vector<std::string> found(20);
    int missing = 20;
    using namespace std::chrono;
    for (sys_days day = sys_days{1901y / 1 / 1}; day <= sys_days{2049y / 12 / 31} && missing > 0;
         day += days{1}) {
        const year_month_day ymd{day};
        for (int hour = 1; hour <= 12 && missing > 0; ++hour) {
            for (int sex : {1, 0}) {
                const RealChart real{test::castOf(int(ymd.year()), int(unsigned(ymd.month())),
                                                  int(unsigned(ymd.day())), hour, sex)};
                auto note = [&](std::size_t i, const std::string& heading, int decade,
                                const std::string& report) {
                    const auto list = test::blockOf(report, heading);
                    if (!found[i].empty() || !list) return;
                    char row[256];
                    std::snprintf(row, sizeof row, "    {\"%s\", %d, %u, %u, %d, %d, %d, \"%s\"},",
                                  heading.c_str(), int(ymd.year()), unsigned(ymd.month()),
                                  unsigned(ymd.day()), hour, sex, decade,
                                  firstEntryOf(*list).c_str());
                    found[i] = row;
                    --missing;
                };
                const std::string natal = real.report(-1);
                for (std::size_t i = 0; i < natalHeadings.size(); ++i)
                    note(i, natalHeadings[i], -1, natal);
                for (int k = 0; k <= 8; ++k) {
                    const std::string decade = real.report(k);
                    for (std::size_t i = 0; i < decadeHeadings.size(); ++i) {
                        note(17 + i, decadeHeadings[i], k, decade);
                    }
                }
            }
        }
    }
    for (const std::string& row : found)
        std::printf("%s\n", row.empty() ? "    // not found" : row.c_str());
}

}  // namespace
}  // namespace orv
