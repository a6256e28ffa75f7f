#pragma once
// Helpers shared by the calendar tests: one conversion of a date and hour, and pillars written
// as the two characters an almanac prints ("庚辰").

#include <string>

#include "calendar/LunarCalendar.h"

namespace orv::test {

struct Converted {
    DateRecord state;
    PillarTable pillars;
};

inline Converted convertDate(int year, int month, int day, int hour) {
    Converted out;
    out.state.SolarYear = year;
    out.state.SolarMonth = month;
    out.state.SolarDay = day;
    out.state.Hour = hour;
    convertDate(out.state, out.pillars);
    return out;
}

inline constexpr const char* kStemChars[] = {"甲", "乙", "丙", "丁", "戊",
                                             "己", "庚", "辛", "壬", "癸"};
inline constexpr const char* kBranchChars[] = {"子", "丑", "寅", "卯", "辰", "巳",
                                               "午", "未", "申", "酉", "戌", "亥"};

// Pillar i (1 year .. 4 hour) as stem and branch characters; "??" for numbers off the cycle.
inline std::string pillarText(const PillarTable& p, int i) {
    const int s = p(i, 1);
    const int b = p(i, 2);
    if (s < 1 || s > 10 || b < 1 || b > 12) return "??";
    return std::string(kStemChars[s - 1]) + kBranchChars[b - 1];
}

// The four pillars joined as an almanac writes them: "庚辰 戊寅 壬辰 庚子".
inline std::string pillarsText(const PillarTable& p) {
    return pillarText(p, 1) + " " + pillarText(p, 2) + " " + pillarText(p, 3) + " " +
           pillarText(p, 4);
}

}  // namespace orv::test
