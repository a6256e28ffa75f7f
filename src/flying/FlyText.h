#pragma once
// The flying-star texts of the year view: where the four transformations of each palace's stem
// land when one time level's palaces are read against another's (飛星顯示), and the decade's
// work outlook year by year (十年工作運).

#include <array>
#include <string>
#include <vector>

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

// One line of a flying text: a transformation of the source palace's stem and the palace of
// the other level where its star stands.
struct FlyLine {
    int palace = 0;          // the source palace 1..12, numbered in the level flown from
    int star = 0;            // the star transformed; 0 when the Four line names none
    int transformation = 0;  // 1 祿 .. 4 忌
    int landing = 0;  // the palace 1..12 of the level flown to; 0 when the star stands nowhere
    // 坐入: the star stands in the palace of the source's own number; 沖照: six palaces away.
    bool sitsIn() const { return landing != 0 && landing == palace; }
    bool faces() const;
    bool operator==(const FlyLine&) const = default;
};

// The 飛星顯示 lines: four for each palace 1..12 of the from level, 祿 first; empty where
// flyingText is.
std::vector<FlyLine> flyingLines(const FlyTextInputs& in);

// The 十年工作運 lines of one year: those of the decade's 7th palace, then its 9th.
struct FlyYear {
    int year = 0;  // Gregorian
    std::vector<FlyLine> lines;
    bool operator==(const FlyYear&) const = default;
};
// The years of the 十年工作運 text; empty where decadeWorkText is.
std::vector<FlyYear> decadeWorkYears(const FlyTextInputs& in);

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
