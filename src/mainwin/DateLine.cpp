#include "mainwin/DateLine.h"

#include "calendar/LunarCalendar.h"

namespace orv {

std::string dateLineText(const DateRecord& d, const PillarTable& Pillars, const Names& names) {
    std::string line = lunarDateText(d) + names.branch(d.HourBranch) + "時";
    line += "   四柱=  ";
    for (int i = 1; i <= 4; ++i) {
        if (i > 1) line += "-";
        line += names.stem(Pillars(i, 1)) + names.branch(Pillars(i, 2));
    }
    return line;
}

std::optional<int> oldx(const BirthTable& BirthInfo, const PillarTable& Pillars,
                        const DateRecord& DateState) {
    const int born = CycleIndex(BirthInfo(1, 3), BirthInfo(1, 4));
    const int now = CycleIndex(Pillars(1, 1), Pillars(1, 2));
    if (born == 0 || now == 0) return std::nullopt;
    int age = now - born + 1;
    if (age < 1) age += 60;
    if (DateState.LunarYear - BirthInfo(1, 2) + 1 > 60) age += 60;
    return age;
}

}  // namespace orv
