#include "mainwin/DateLine.h"

#include <algorithm>
#include <chrono>

#include "calendar/LunarCalendar.h"

namespace orv {

std::string dateLineText(const DateRecord& d, const PillarTable& Pillars, const Names& names) {
    std::string line;
    writeDateLine(line, d, Pillars, names);
    return line;
}

void writeDateLine(std::string& line, const DateRecord& d, const PillarTable& Pillars,
                   const Names& names) {
    line.clear();
    appendLunarDate(line, d);
    line += names.branch(d.HourBranch);
    line += "時   四柱=  ";
    for (int i = 1; i <= 4; ++i) {
        if (i > 1) line += '-';
        line += names.stem(Pillars(i, 1));
        line += names.branch(Pillars(i, 2));
    }
}

bool bornAfterTheDate(const BirthTable& birth, const DateRecord& d) {
    using namespace std::chrono;
    // A record still holding zeros gives month 0 and day 0, which ok() refuses, so the answer is
    // then false.
    const year_month_day born{year{birth.solarYear()},
                              month{static_cast<unsigned>(birth.solarMonth())},
                              day{static_cast<unsigned>(birth.solarDay())}};
    const year_month_day date{year{d.SolarYear}, month{static_cast<unsigned>(d.SolarMonth)},
                              day{static_cast<unsigned>(d.SolarDay)}};
    // Two valid dates compare by year, month and day, without counting their days.
    return born.ok() && date.ok() && date < born;
}

std::optional<int> nominalAge(const BirthTable& birth, const PillarTable& Pillars,
                              const DateRecord& DateState) {
    if (bornAfterTheDate(birth, DateState)) return std::nullopt;
    const int born = cycleIndex(birth.yearStem().number(), birth.yearBranch().number());
    const int now = cycleIndex(Pillars(1, 1), Pillars(1, 2));
    if (born == 0 || now == 0) return std::nullopt;
    // The year pillars give the age within the sixty-year cycle, 1..60, growing at 立春.
    const int inCycle = ((now - born) % 60 + 60) % 60 + 1;
    // The lunar years, which turn at the new year a few weeks from 立春, tell the cycles lived:
    // of inCycle, inCycle + 60, inCycle + 120 .. the age is the one nearest to their count.
    const int lunarAge = DateState.LunarYear - birth.lunarYear() + 1;
    const int cycles = std::max(0, (lunarAge - inCycle + 30) / 60);
    return inCycle + 60 * cycles;
}

}  // namespace orv
