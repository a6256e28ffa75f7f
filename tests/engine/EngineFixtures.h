#pragma once
// Helpers shared by the engine tests: branch names read the way the classic tables print them,
// and charts made straight from birth numbers without going through the calendar.

#include <string>
#include <string_view>

#include "engine/Casting.h"
#include "engine/ChartRecord.h"
#include "engine/RuleFiles.h"
#include "engine/StarRules.h"
#include "shared/Utf8.h"

namespace orv::test {

inline constexpr std::string_view kBranchNames = "子丑寅卯辰巳午未申酉戌亥";
inline constexpr std::string_view kStemNames = "甲乙丙丁戊己庚辛壬癸";

// The number (1..) of a one-character name within a list of names; 0 when it is not there.
inline int numberIn(std::string_view names, std::string_view name) {
    for (int i = 1; i <= utf8::length(names); ++i) {
        if (utf8::charAt(names, i) == name) return i;
    }
    return 0;
}

inline int branchNamed(std::string_view name) {
    return numberIn(kBranchNames, name);
}

// Entry i of a row of branch names such as "寅卯巳午巳午申酉亥子".
inline int branchAt(std::string_view row, int i) {
    return branchNamed(utf8::charAt(row, i));
}

inline std::string branchName(int b) {
    return b >= 1 && b <= 12 ? std::string(utf8::charAt(kBranchNames, b)) : "?";
}

// The numbers a cast reads from BirthInfo.
struct Birth {
    int yearStem = 1;    // 1..10
    int yearBranch = 1;  // 1..12
    int month = 1;       // lunar month 1..12
    int day = 1;         // lunar day 1..30
    int hour = 1;        // hour branch 1..12
    int sex = 1;         // 1 male, 0 female
};

inline void fillBirth(ChartRecord& chart, const Birth& b) {
    chart.BirthInfo(1, 3) = b.yearStem;
    chart.BirthInfo(1, 4) = b.yearBranch;
    chart.BirthInfo(2, 2) = b.month;
    chart.BirthInfo(3, 2) = b.day;
    chart.BirthInfo(4, 2) = b.hour;
    chart.BirthInfo(4, 4) = b.hour;
    chart.BirthInfo(5, 1) = b.yearStem & 1;
    chart.BirthInfo(5, 2) = b.sex;
}

// Palaces, bureau and star branches of a birth, without the rule files.
inline ChartRecord placedChart(const Birth& b) {
    ChartRecord chart;
    fillBirth(chart, b);
    castPalaces(chart);
    placeStars(chart);
    return chart;
}

// Palaces and bureau only.
inline ChartRecord palacedChart(const Birth& b) {
    ChartRecord chart;
    fillBirth(chart, b);
    castPalaces(chart);
    return chart;
}

}  // namespace orv::test
