#pragma once
// The BaZi (八字) chart of a birth: everything the BaZi window shows, computed once from the
// birth record so that the window only places the texts.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ChartRecord.h"
#include "engine/Names.h"
#include "shared/Tables.h"

namespace orv {

// PillarCells(k, i), pillar i = 1 year, 2 month, 3 day, 4 hour. Rows: 1 stem, 2 its ten god,
// 3 its sign codes, 4 branch, 5 its ten god, 6 its sign codes, 7 stem in command, 8 its ten god,
// 9 growth phase of the day stem on the branch; row 10 unused. Numbers are decimal text; a number
// outside its range, or a lookup that finds nothing, is an empty text.
using PillarGrid = Grid<std::string, 10, 4>;

// Every array is indexed by column 0..3, pillar order year, month, day, hour (the window shows
// them right to left).
struct BaziView {
    std::string caption;  // the person's name and "八字命盤 "
    PillarGrid PillarCells;
    std::array<std::string, 4> L402;               // stem
    std::array<std::string, 4> L403;               // ten god of the stem; "日主" for the day
    std::array<std::vector<std::string>, 4> L404;  // stem signs, all of them, in order
    std::array<std::string, 4> L405;               // branch
    std::array<std::string, 4> L406;               // ten god of the branch
    std::array<std::vector<std::string>, 4> L407;  // branch signs, all of them, in order
    std::array<std::string, 4> L408;               // stem in command
    std::array<std::string, 4> L409;               // ten god of the stem in command
    std::array<std::string, 4> L410;               // growth phase
    std::string Label1;  // the two void branches (空亡) of the day pillar
    int VoidFirst = 0;   // 0 when the day pillar is no stem-branch pair
    int VoidSecond = 0;

    bool operator==(const BaziView&) const = default;
};

// The day column's stem god: the day stem is the chart's own reference, not a god of itself.
inline constexpr std::string_view kDayMasterText = "日主";
inline constexpr std::string_view kBaziCaptionText = "八字命盤 ";

// Fills PillarCells from the pillars and TermDays of BirthInfo.
PillarGrid C4B(const BirthTable& BirthInfo);

// The texts of every label and the void branches, read from PillarCells; the caption is left
// empty.
BaziView C4S(const PillarGrid& PillarCells, const Names& names);

BaziView castBazi(const BirthTable& BirthInfo, const Names& names, const std::string& PersonName);

}  // namespace orv
