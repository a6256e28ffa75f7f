#pragma once
// Casting a chart: the birth record from the converted date, the palaces and bureau, the 110
// stars, and the rule-table steps (brightness, transformations, palace stems, flying table).

#include <filesystem>

#include "cp950/Cp950.h"
#include "engine/ChartRecord.h"
#include "engine/RuleFiles.h"
#include "shared/Outcome.h"

namespace orv {

// Bureau number (局數) of BureauElement 1..5: wood 3, fire 6, earth 5, metal 4, water 2.
constexpr int bureauNumber(int bureauElement) {
    constexpr int numbers[] = {3, 6, 5, 4, 2};
    return bureauElement >= 1 && bureauElement <= 5 ? numbers[bureauElement - 1] : 0;
}

// Copies the converted date, its pillars, the year polarity and TermDays into BirthInfo.
// BirthInfo(5,2), the sex, is the caller's.
void fillBirthInfo(ChartRecord& chart);

// Life palace, the twelve palaces with their stems, the body palace and the bureau.
void castPalaces(ChartRecord& chart);

// Places the 110 stars and derives 子年斗君 and the two masters, then applies the rule tables.
void castStars(ChartRecord& chart, const RuleFiles& rules);

// Brightness levels and words, the transformation table and the flying table.
void applyRuleTables(ChartRecord& chart, const RuleFiles& rules);

// True when DateState holds a converted date that a chart can be cast from.
bool isCastable(const DateRecord& DateState);

// The whole cast from the date convertDate has just converted, with the rule files as given:
// fillBirthInfo, castPalaces, castStars. Does nothing and returns false for an unconverted date.
bool castChart(ChartRecord& chart, const RuleFiles& rules);

// The same, reading "Mia" and "Four" from the data folder first, as every cast does.
Outcome<Done> castChartFromFolder(ChartRecord& chart, const DataFolders& folders,
                                  const Cp950Codec& codec);

}  // namespace orv
