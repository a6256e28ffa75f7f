/*
 * Works out the decades of a cast chart and the ten years inside one of them, then prints both as
 * text. Everything hangs on the year in which the nominal age is 1: decadesOf() finds it and
 * derives the years from the ages, and yearsOf() takes its bounds from a finished decade row.
 * Without that year there are no decades and the text is empty.
 */
#include "mainwin/Timeline.h"

#include <cstdio>

#include "calendar/LunarCalendar.h"
#include "engine/Decades.h"

namespace orv {
namespace {

// The year a nominal age of 1 belongs to: the nominal age grows when the year pillar
// changes, at 立春, so a birth in January belongs to the year before.
int firstYearOfLife(const BirthTable& birth) {
    // The birth's own year pillar decides between the two candidates: a birth in January 1990
    // still carries the pillar of 1989, so 1989 is returned. 0 means neither fits.
    for (const int y : {birth.solarYear() - 1, birth.solarYear()}) {
        if (yearName(y).stem == birth.yearStem() && yearName(y).branch == birth.yearBranch())
            return y;
    }
    return 0;
}

}  // namespace

std::vector<DecadeRow> decadesOf(const ChartRecord& chart, int bureauNumber) {
    const BirthTable& birth = chart.BirthInfo;
    const int born = firstYearOfLife(birth);
    const Branch life = chart.PalaceTable.lifeBranch();
    if (born == 0 || !life.ok() || bureauNumber == 0) return {};
    std::vector<DecadeRow> rows;
    for (int k = 0; k < 12; ++k) {
        DecadeRow row;
        row.index = k;
        // Decades start on the life palace and move one branch at a time, in the direction the
        // birth sets; decadeFirstAge gets the same direction, so ages and branches agree.
        row.branch = birth.runsForward() ? life + k : life - k;
        row.natalPalace = chart.PalaceTable.palaceOn(row.branch);
        row.firstAge = decadeFirstAge(bureauNumber, life, row.branch, birth.runsForward());
        row.lastAge = row.firstAge + 9;
        // Age 1 falls in the year born itself, hence - 1: born 1989 with first age 5 gives 1993 to
        // 2002.
        row.firstYear = born + row.firstAge - 1;
        row.lastYear = born + row.lastAge - 1;
        rows.push_back(row);
    }
    return rows;
}

std::vector<YearRow> yearsOf(const ChartRecord& chart, const DecadeRow& decade) {
    std::vector<YearRow> rows;
    for (int year = decade.firstYear; year <= decade.lastYear; ++year) {
        YearRow row;
        row.year = year;
        row.age = decade.firstAge + (year - decade.firstYear);
        row.stem = yearName(year).stem;
        row.branch = yearName(year).branch;
        // The palace follows the year's own branch, not the decade's.
        row.natalPalace = chart.PalaceTable.palaceOn(row.branch);
        rows.push_back(row);
    }
    return rows;
}

std::string timelineText(const ChartRecord& chart, int bureauNumber, const Names& names, int open) {
    std::string text;
    char line[160];
    for (const DecadeRow& d : decadesOf(chart, bureauNumber)) {
        std::snprintf(line, sizeof line, "大限%2d  %s宮(本%s)  %3d-%3d歲  %d-%d\r\n", d.index + 1,
                      names.branch(d.branch.number()).c_str(), names.palace(d.natalPalace).c_str(),
                      d.firstAge, d.lastAge, d.firstYear, d.lastYear);
        text += line;
        // open counts from 0 while the printed number counts from 1, so open = 0 unfolds 大限 1.
        if (d.index != open) continue;
        for (const YearRow& y : yearsOf(chart, d)) {
            std::snprintf(
                line, sizeof line, "    %d  %3d歲  %s%s年  流年命宮在%s(本%s)\r\n", y.year, y.age,
                names.stem(y.stem.number()).c_str(), names.branch(y.branch.number()).c_str(),
                names.branch(y.branch.number()).c_str(), names.palace(y.natalPalace).c_str());
            text += line;
        }
    }
    return text;
}

}  // namespace orv
