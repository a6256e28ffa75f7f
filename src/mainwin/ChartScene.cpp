/*
 * Works out parts of the chart area as plain values: lines, stars and flights by cell, and which
 * of four marks apply. The functions depend on their arguments alone and change none of them.
 * Transformations are numbered 1 to 4 when the tables are asked but stored at 0 to 3, so number 4
 * sits at index 3.
 */
#include "mainwin/ChartScene.h"

namespace orv {

MarkSet MarkLayer::on(int star) const {
    MarkSet marks{};
    // An empty slot holds 0, so without the test on star, star 0 would match it.
    for (std::size_t t = 0; t < 4; ++t) marks[t] = star != 0 && stars[t] == star;
    return marks;
}

MarkSet viewMarksOn(const ChartScene& scene, Branch branch, int star) {
    MarkSet marks = scene.viewMarks.on(star);
    for (std::size_t t = 0; t < 4; ++t) {
        // An unset branch hides the mark even when the star matches.
        marks[t] =
            marks[t] && scene.viewMarkBranches[t].ok() && scene.viewMarkBranches[t] == branch;
    }
    return marks;
}

std::array<SceneLine, 4> figureLines(Branch life) {
    return {{{life, life + 6}, {life, life + 8}, {life, life + 4}, {life + 4, life + 8}}};
}

std::array<std::vector<SceneStar>, 12> starsByCell(const StarTable& stars) {
    std::array<std::vector<SceneStar>, 12> cells;
    for (int n = 1; n <= StarTable::rows; ++n) {
        const Branch b = stars.branch(n);
        if (b.ok()) cells[static_cast<std::size_t>(b.cell())].push_back({n, stars.level(n)});
    }
    return cells;
}

std::array<std::array<Flight, 4>, 12> flightsByCell(const ChartRecord& chart) {
    std::array<std::array<Flight, 4>, 12> cells{};
    for (int cell = 0; cell < 12; ++cell) {
        const Branch from = Branch::ofCell(cell);
        const Stem stem = chart.PalaceTable.stemOn(from);
        for (int t = 1; t <= 4; ++t) {
            cells[static_cast<std::size_t>(cell)][static_cast<std::size_t>(t - 1)] = {
                chart.transformations.star(stem, t), chart.FlyTable.landing(from, t)};
        }
    }
    return cells;
}

MarkSet selfTransformations(const std::array<Flight, 4>& flights, Branch from) {
    MarkSet marks{};
    // The ok() test comes first so that an unset destination never counts as staying.
    for (std::size_t t = 0; t < 4; ++t) marks[t] = flights[t].to.ok() && flights[t].to == from;
    return marks;
}

MarkSet oppositeFlights(const std::array<Flight, 4>& flights, Branch from) {
    MarkSet marks{};
    for (std::size_t t = 0; t < 4; ++t) {
        marks[t] = flights[t].to.ok() && from.ok() && flights[t].to == from.opposite();
    }
    return marks;
}

}  // namespace orv
