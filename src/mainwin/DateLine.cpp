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

std::optional<int> nominalAge(const BirthTable& birth, const PillarTable& Pillars,
                              const DateRecord& DateState) {
    const int born = cycleIndex(birth.yearStem().number(), birth.yearBranch().number());
    const int now = cycleIndex(Pillars(1, 1), Pillars(1, 2));
    if (born == 0 || now == 0) return std::nullopt;
    int age = now - born + 1;
    if (age < 1) age += 60;
    // The sixty-year cycle repeats: past sixty lunar years the person is a cycle older.
    if (DateState.LunarYear - birth.lunarYear() + 1 > 60) age += 60;
    return age;
}

}  // namespace orv
