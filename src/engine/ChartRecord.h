#pragma once
// The chart record: everything a cast computes, read by painting, texts, patterns and BaZi.
// Member names are those of the chart's rules, and every table is indexed from 1.

#include <string>

#include "calendar/DateState.h"
#include "shared/Tables.h"

namespace orv {

// BirthInfo(row, column): columns 1 Gregorian, 2 lunar, 3 stems, 4 branches; rows 1..4 year,
// month, day, hour. (5,1) year polarity 1 yang / 0 yin, (5,2) sex 1 male / 0 female,
// (5,3) TermDays, (6,1) 子年斗君 branch, (6,2) life master star, (6,3) body master star.
using BirthTable = Grid<int, 6, 4>;

// PalaceTable(p, 1) stem and (p, 2) branch of palace p (1 = 命宮 .. 12 = 父母);
// row 13 the body palace's stem and branch.
using PalaceGrid = Grid<int, 13, 2>;

// StarPos(k, 1) branch of star k, (k, 2) its brightness level 0..7; column 3 unused.
using StarTable = Grid<int, 110, 3>;

// FlyTable(b, t): the branch reached by transformation t (1 祿 2 權 3 科 4 忌) of the stem of
// the palace on branch b; 0 when the transformation names no star.
using FlyGrid = Grid<int, 12, 4>;

struct ChartRecord {
    DateRecord DateState;
    PillarTable Pillars;
    BirthTable BirthInfo;
    PalaceGrid PalaceTable;
    int BureauElement = 0;  // 1 wood, 2 fire, 3 earth, 4 metal, 5 water
    StarTable StarPos;
    OneBased<std::string, 12> BranchStarList;  // star numbers by branch: "001 015 063"
    OneBased<std::string, 7> BrightnessWords;
    OneBased<std::string, 10> FourTable;  // by stem: four two-digit stars, 祿 權 科 忌
    std::string StemsByBranch;            // by branch: the palace stem as two digits
    FlyGrid FlyTable;
    std::string PersonName;

    bool operator==(const ChartRecord&) const = default;
};

}  // namespace orv
