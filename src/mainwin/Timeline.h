#pragma once
// The life's timeline of a cast chart: its twelve decades (大限) with their palace, ages and
// years, and for one decade its ten years (流年) with the age, the year's stem and branch and
// the palace the year falls on.

#include <string>
#include <vector>

#include "engine/ChartRecord.h"
#include "engine/Names.h"
#include "shared/Branch.h"
#include "shared/Stem.h"

namespace orv {

struct DecadeRow {
    int index = 0;        // 0 for the first decade
    Branch branch;        // where the decade's palace stands
    int natalPalace = 0;  // the natal palace on that branch, 1 命宮 .. 12 父母
    int firstAge = 0, lastAge = 0;
    int firstYear = 0, lastYear = 0;  // Gregorian years, counted as the nominal age counts
    bool operator==(const DecadeRow&) const = default;
};

struct YearRow {
    int year = 0;  // Gregorian
    int age = 0;   // nominal
    Stem stem;
    Branch branch;        // the year's branch: the palace the year falls on
    int natalPalace = 0;  // the natal palace on that branch
    bool operator==(const YearRow&) const = default;
};

// Nothing for a chart that holds no birth.
std::vector<DecadeRow> decadesOf(const ChartRecord& chart, int bureauNumber);
std::vector<YearRow> yearsOf(const ChartRecord& chart, const DecadeRow& decade);

// Both as text, decade by decade, with the years of decade `open` (or none for -1), lines
// ending in CR LF like the program's other texts.
std::string timelineText(const ChartRecord& chart, int bureauNumber, const Names& names, int open);

}  // namespace orv
