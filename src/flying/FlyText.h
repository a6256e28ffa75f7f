#pragma once
// The flying-star texts of the year view: where the four transformations of each palace's stem
// land when one time level's palaces are read against another's (飛星顯示), and the decade's
// work outlook year by year (十年工作運).

#include <array>
#include <string>

#include "engine/ChartRecord.h"
#include "engine/Names.h"
#include "shared/Tables.h"

namespace orv {

struct FlyTextInputs {
    const PalaceGrid& PalaceTable;
    const OneBased<std::string, 10>& FourTable;
    const OneBased<std::string, 12>& BranchStarList;
    const Names& names;
    int ViewMode = 0;
    // Entries 1..3 the stems, 4..6 the branches of the natal, decade and year life palaces.
    OneBased<int, 6> LevelPalace{};
    int FlyFromLevel = 1;  // 0 本命, 1 大限, 2 流年
    int FlyToLevel = 0;
    // Captions of the level buttons, the same in the from and the to group.
    std::array<std::string, 3> levelCaptions = {"本命", "大限", "流年"};
    // Caption of Lab09 by branch: the age range of the decade standing there.
    OneBased<std::string, 12> decadeAges{};
    std::string yearShown{};  // Label3(0), the year of the date bar
    std::string ageShown{};   // Label6(1), the nominal age at that date
    int birthYear = 0;        // BirthInfo(1,1)
};

// The 飛星顯示 text, lines ending in CR LF; empty outside the year view (ViewMode 3) and for
// a level index outside 0..2.
//
// In both texts a transformation whose star stands on no branch (or that names no star) still
// gets its line, with the landing palace and the tag left empty: the stem's four lines stay,
// and no palace is made up for a landing that is unknown.
std::string gmt(const FlyTextInputs& in);

// The 十年工作運 text: the decade's 7th and 9th palaces flown into each year of the decade,
// not before the birth year; empty outside the year view or while the decade or the year
// palace is not recorded.
std::string gmk(const FlyTextInputs& in);

}  // namespace orv
