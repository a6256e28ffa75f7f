#include "engine/Casting.h"

#include <array>

#include "engine/StarRules.h"
#include "shared/DigitString.h"
#include "shared/Numbering.h"

namespace orv {
namespace {

// Element strings of the bureau: string i holds, at place q (the life palace's branch group),
// the stem − 1 of the life palaces of element i.
constexpr const char* kBureauDigits[] = {"896745", "452301", "674523", "018967", "230189"};

// A number 0..99 with a leading zero.
void appendTwoDigits(std::string& to, int n) {
    to += static_cast<char>('0' + n / 10 % 10);
    to += static_cast<char>('0' + n % 10);
}

}  // namespace

void fillBirthInfo(ChartRecord& chart) {
    const DateRecord& d = chart.DateState;
    BirthTable& b = chart.BirthInfo;
    b(1, 1) = d.SolarYear;
    b(2, 1) = d.SolarMonth;
    b(3, 1) = d.SolarDay;
    b(4, 1) = d.Hour;
    b(1, 2) = d.LunarYear;
    b(2, 2) = d.LunarMonth;
    b(3, 2) = d.LunarDay;
    b(4, 2) = d.HourBranch;
    for (int i = 1; i <= 4; ++i) {
        b(i, 3) = chart.Pillars(i, 1);
        b(i, 4) = chart.Pillars(i, 2);
    }
    b(5, 1) = b(1, 3) & 1;
    b(5, 3) = d.TermDays;
}

void CastPalace(ChartRecord& chart) {
    const int M = chart.BirthInfo(2, 2);
    const int H = chart.BirthInfo(4, 4);
    const int Y = chart.BirthInfo(1, 3);
    PalaceGrid& palace = chart.PalaceTable;

    // From 寅, forward by the month and back by the hour; each next palace one branch back.
    palace(1, 2) = branchOf(M - H + 3);
    int tigerPalace = palace(1, 2) == 3 ? 1 : 0;
    for (int i = 1; i <= 11; ++i) {
        palace(1 + i, 2) = branchOf(palace(1, 2) - i);
        if (palace(1 + i, 2) == 3) tigerPalace = 1 + i;
    }

    // 甲己 years start the 寅 palace at 丙, 乙庚 at 戊, 丙辛 at 庚, 丁壬 at 壬, 戊癸 at 甲;
    // the stems run on from 寅, so 子 and 丑 repeat the stems of 寅 and 卯.
    const int tigerStem = stemOf(2 * (Y % 5 == 0 ? 5 : Y % 5) + 1);
    for (int i = 0; i <= 11; ++i) {
        const int p = tigerPalace - i < 1 ? tigerPalace - i + 12 : tigerPalace - i;
        palace(p, 1) = stemOf(tigerStem + i);
    }

    palace(13, 2) = branchOf(H + M + 1);
    for (int p = 1; p <= 12; ++p) {
        if (palace(p, 2) == palace(13, 2)) {
            palace(13, 1) = palace(p, 1);
            break;
        }
    }

    const int group = palace(1, 2) % 6 == 0 ? 6 : palace(1, 2) % 6;
    for (int e = 1; e <= 5; ++e) {
        if (kBureauDigits[e - 1][group - 1] - '0' == palace(1, 1) - 1) {
            chart.BureauElement = e;
            break;
        }
    }
}

void CastStars(ChartRecord& chart, const RuleFiles& rules) {
    placeStars(chart);

    // Each list is built in a buffer and stored once: this runs on every step of the date bar.
    std::array<std::array<char, 4 * 110>, 12> lists;
    std::array<std::size_t, 12> used{};
    for (int k = 1; k <= 110; ++k) {
        const auto b = static_cast<std::size_t>(chart.StarPos(k, 1) - 1);
        char* at = lists[b].data() + used[b];
        if (used[b] > 0) *at++ = ' ';
        at[0] = static_cast<char>('0' + k / 100);
        at[1] = static_cast<char>('0' + k / 10 % 10);
        at[2] = static_cast<char>('0' + k % 10);
        used[b] = static_cast<std::size_t>(at + 3 - lists[b].data());
    }
    for (int b = 1; b <= 12; ++b) {
        const auto i = static_cast<std::size_t>(b - 1);
        chart.BranchStarList(b).assign(lists[i].data(), used[i]);
    }

    applyRuleTables(chart, rules);
}

void applyRuleTables(ChartRecord& chart, const RuleFiles& rules) {
    chart.BrightnessWords = rules.mia.words;
    for (const MiaRow& row : rules.mia.rows) {
        chart.StarPos(row.star, 2) = row.levels(chart.StarPos(row.star, 1));
    }

    chart.FourTable = rules.four.lines;

    chart.StemsByBranch.clear();
    for (int b = 1; b <= 12; ++b) {
        for (int p = 1; p <= 12; ++p) {
            if (chart.PalaceTable(p, 2) == b) {
                appendTwoDigits(chart.StemsByBranch, chart.PalaceTable(p, 1));
                break;
            }
        }
    }

    for (int b = 1; b <= 12; ++b) {
        const auto at = static_cast<std::size_t>(2 * b - 2);
        const int stem = (chart.StemsByBranch[at] - '0') * 10 + (chart.StemsByBranch[at + 1] - '0');
        for (int t = 1; t <= 4; ++t) {
            const int star = fourStar(chart.FourTable(stem), t);
            chart.FlyTable(b, t) = star == 0 ? 0 : chart.StarPos(star, 1);
        }
    }
}

bool isCastable(const DateRecord& d) {
    return d.LunarMonth >= 1 && d.LunarMonth <= 12 && d.LunarDay >= 1 && d.LunarDay <= 30 &&
           isBranch(d.HourBranch) && d.LeapFlag >= 1;
}

bool castChart(ChartRecord& chart, const RuleFiles& rules) {
    if (!isCastable(chart.DateState)) return false;
    fillBirthInfo(chart);
    CastPalace(chart);
    CastStars(chart, rules);
    return true;
}

Outcome<Done> castChartFromFolder(ChartRecord& chart, const std::filesystem::path& folder,
                                  const Cp950Codec& codec) {
    auto rules = readRuleFiles(folder, codec);
    if (!rules.ok()) return Outcome<Done>::failure(rules.error());
    if (!castChart(chart, rules.value())) {
        return Outcome<Done>::failure("the date has not been converted");
    }
    return Done{};
}

}  // namespace orv
