#pragma once
// The BaZi (八字) chart of a birth: everything the BaZi window shows, computed once from the
// birth record so that the window only places the texts.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ChartRecord.h"
#include "engine/Names.h"
#include "shared/Branch.h"
#include "shared/Stem.h"
#include "shared/Tables.h"

namespace orv {

// One pillar as the chart reads it, seen from the day stem. Where the birth record holds no
// stem or branch, or a lookup finds nothing, a stem or branch is not ok(), a number is 0 and a
// list is empty.
struct PillarReading {
    Stem stem;
    int stemGod = 0;             // ten god of the stem, 1 比肩 .. 10 正印
    std::vector<int> stemSigns;  // sign codes 1 天乙貴人 .. 17 亡神, in the order shown
    Branch branch;
    int branchGod = 0;  // ten god of the branch
    std::vector<int> branchSigns;
    Stem commandStem;    // the stem in command (司令) of the branch
    int commandGod = 0;  // its ten god
    int phase = 0;       // growth phase of the day stem on the branch, 1 長生 .. 12 養

    bool operator==(const PillarReading&) const = default;
};

// Index 0..3: year, month, day, hour.
using FourPillars = std::array<PillarReading, 4>;

// Every array is indexed by column 0..3, pillar order year, month, day, hour (the window shows
// them right to left).
struct BaziView {
    std::string caption;  // the person's name and "八字命盤 "
    FourPillars pillars;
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
    Branch VoidFirst;    // not ok() when the day pillar is no stem-branch pair
    Branch VoidSecond;

    bool operator==(const BaziView&) const = default;
};

// The day column's stem god: the day stem is the chart's own reference, not a god of itself.
inline constexpr std::string_view kDayMasterText = "日主";
inline constexpr std::string_view kBaziCaptionText = "八字命盤 ";

// The four pillars of BirthInfo read from its stems, branches and term day count.
FourPillars readPillars(const BirthTable& BirthInfo, BranchGods branchGods = BranchGods::Position);

// The texts of every label and the void branches; the caption is left empty.
BaziView baziViewOf(const FourPillars& pillars, const Names& names);

// The branch ten gods by `branchGods`, by place polarity unless a rule says otherwise.
BaziView castBazi(const BirthTable& BirthInfo, const Names& names, const std::string& PersonName,
                  BranchGods branchGods = BranchGods::Position);

// The pillars as decimal texts, as orvane-cast prints them: cells(k, i), pillar i = 1 year,
// 2 month, 3 day, 4 hour. Rows: 1 stem, 2 its ten god, 3 its sign codes, 4 branch, 5 its ten
// god, 6 its sign codes, 7 stem in command, 8 its ten god, 9 growth phase; row 10 unused. Sign
// codes are two digits each, run together; nothing found is an empty text.
using PillarGrid = Grid<std::string, 10, 4>;
PillarGrid pillarCellTexts(const FourPillars& pillars);

}  // namespace orv
