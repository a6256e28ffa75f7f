#pragma once
// The flying-star texts of the year view: where the four transformations of each palace's stem
// land when one time level's palaces are read against another's (飛星顯示), and the decade's
// work outlook year by year (十年工作運).

#include <array>
#include <string>

#include "engine/ChartRecord.h"
#include "engine/Names.h"
#include "engine/View.h"
#include "shared/Tables.h"

namespace orv {

struct FlyTextInputs {
    const PalaceGrid& palaces;
    const TransformationGrid& transformations;
    const StarTable& stars;
    const Names& names;
    View view = View::Natal;
    LevelPalaces levels{};  // the natal, decade and year life palaces as recorded
    int fromLevel = 1;      // 0 本命, 1 大限, 2 流年
    int toLevel = 0;
    // Captions of the level buttons, the same in the from and the to group.
    std::array<std::string, 3> levelCaptions = {"本命", "大限", "流年"};
    int decadeFirstAge = 0;  // first age of the decade standing on the decade life palace
    int shownYear = 0;       // the year in the date bar
    int shownAge = 0;        // the nominal age shown for that date
    int birthYear = 0;       // Gregorian
};

// The 飛星顯示 text, lines ending in CR LF; empty outside the year view and for a level index
// outside 0..2.
//
// In both texts a transformation whose star stands on no branch (or that names no star) still
// gets its line, with the landing palace and the tag left empty: the stem's four lines stay,
// and no palace is made up for a landing that is unknown.
std::string flyingText(const FlyTextInputs& in);

// The 十年工作運 text: the decade's 7th and 9th palaces flown into each year of the decade,
// not before the birth year; empty outside the year view or while the decade or the year
// palace is not recorded.
std::string decadeWorkText(const FlyTextInputs& in);

}  // namespace orv
