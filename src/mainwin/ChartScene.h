#pragma once
// The chart area as values: what each of the twelve cells holds, the centre panel, the
// 三方四正 lines and the date line, in stars, levels, palaces, stems and branches. Nothing in it
// is a caption: the texts (the grid, the list, the window's labels) are made from it last, by
// SceneText.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "calendar/DateState.h"
#include "engine/ChartRecord.h"
#include "engine/ChartRules.h"
#include "engine/View.h"
#include "shared/Branch.h"
#include "shared/Sex.h"
#include "shared/Stem.h"
#include "shared/Tables.h"

namespace orv {

// Which of the four transformations, 祿 權 科 忌, a thing carries.
using MarkSet = std::array<bool, 4>;

// The four transformations of one stem: the stars they name, 0 where the "Four" file names none.
struct MarkLayer {
    Stem stem;
    std::array<int, 4> stars{};
    // The transformations of this stem that fall on a star.
    MarkSet on(int star) const;
    bool operator==(const MarkLayer&) const = default;
};

struct SceneStar {
    int id = 0;     // 1..110
    int level = 0;  // the brightness level of the cast, 0..7; shown for groups with brightness
    bool operator==(const SceneStar&) const = default;
};

// Where a palace's own stem sends one transformation: the star it names and the branch the star
// stands on; no branch where the transformation names no star.
struct Flight {
    int star = 0;
    Branch to;
    bool operator==(const Flight&) const = default;
};

struct SceneCell {
    Branch branch;
    bool painted = false;  // the palace names and the stem are painted (after a cast)
    int natalPalace = 0;   // 1 命宮 .. 12 父母; 0 for none
    bool bodyPalace = false;
    Stem stem;
    int viewPalace = 0;            // the view's palace name shown beside the natal one; 0 none
    std::vector<SceneStar> stars;  // by star number
    std::array<Flight, 4> flights{};
    std::optional<int> decadeFirstAge;  // the decade's ages run from here for ten years

    // The flying view's badges and 飛入對宮 marks; none while the flying view is not shown.
    MarkSet selfTransformed{};  // 自化: a flight that stays in its palace
    MarkSet toOpposite{};       // 飛入對宮: a flight into the opposite palace
    bool operator==(const SceneCell&) const = default;
};

// The centre panel's title: the view it was written for, whether it is the title of a chart
// just cast (命盤 .. 命主) or of a view, and the person.
struct CentreTitle {
    std::optional<View> view;  // none before a view is chosen
    bool afterCast = false;
    std::string person;
    std::optional<bool> yangYear;
    std::optional<Sex> sex;
    bool operator==(const CentreTitle&) const = default;
};

// The birth the centre panel summarises: dates, hour, pillars, bureau and masters, and the
// schools' rules it was cast under.
struct CentreBirth {
    BirthTable birth;
    int bureauElement = 0;
    ChartRules rules;
    bool operator==(const CentreBirth&) const = default;
};

struct CentrePanel {
    std::optional<CentreTitle> title;
    std::optional<int> age;  // 虛歲 at the date of the date bar
    std::optional<CentreBirth> birth;
    std::vector<int> patternRows;  // the fired pattern rows, in the order tested
    bool operator==(const CentrePanel&) const = default;
};

struct SceneLine {
    Branch from, to;
    bool operator==(const SceneLine&) const = default;
};

// The date of the date bar, converted, as the line under the chart shows it.
struct SceneDate {
    DateRecord date;
    PillarTable pillars;
    bool operator==(const SceneDate&) const = default;
};

struct ChartScene {
    std::array<SceneCell, 12> cells{};  // by cell: 子 first
    View view = View::Natal;
    Branch viewLife;              // the palace acting as the life palace in the view
    bool flyingStars = false;     // the flying star view is chosen
    bool lowerRowsShown = false;  // the second-class stars and the cycles are in their rows
    bool personChart = false;     // a person's chart from the list, whose age the view reads
    OneBased<std::string, 7> brightnessWords;
    MarkLayer natalMarks;  // the birth year's
    MarkLayer viewMarks;   // the marked stem's: the view's, the clicked palace's ..
    std::array<Branch, 4> viewMarkBranches{};       // where each view mark shows; none when hidden
    std::optional<std::array<SceneLine, 4>> lines;  // 三方四正, from the view's life palace
    CentrePanel centre;
    std::optional<SceneDate> dateLine;
    bool operator==(const ChartScene&) const = default;
};

// The view's marks that show beside a star standing on a branch.
MarkSet viewMarksOn(const ChartScene& scene, Branch branch, int star);

// The 三方四正 lines from a life palace: to the opposite palace, to each trine, and between the
// trines.
std::array<SceneLine, 4> figureLines(Branch life);

// The stars standing on every branch, by cell, in star order.
std::array<std::vector<SceneStar>, 12> starsByCell(const StarTable& stars);

// The flights of every palace's stem, by cell.
std::array<std::array<Flight, 4>, 12> flightsByCell(const ChartRecord& chart);

// A self-transformation and a flight into the opposite palace, of a cell's flights.
MarkSet selfTransformations(const std::array<Flight, 4>& flights, Branch from);
MarkSet oppositeFlights(const std::array<Flight, 4>& flights, Branch from);

}  // namespace orv
