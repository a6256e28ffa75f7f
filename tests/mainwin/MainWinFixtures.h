#pragma once
// Main-window models driven the way a person drives the window, on the shipped data files.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "mainwin/MainWindowModel.h"
#include "support/TestData.h"

namespace orv::test {

// The clock most tests run at: 2 Jan 2026, 10:00 (lunar year 乙巳, month 戊子).
inline constexpr Clock kClock{2026, 1, 2, 10, 0};

inline MainWindowModel newModel(const std::filesystem::path& folder = dataFolder()) {
    return MainWindowModel(shippedNames(), ruleFilesIn(folder, codec()));
}

// A person as the list holds it, with the hour given as a period 1..13.
inline PersonEntry person(std::string name, int sex, int y, int m, int d, int hourPeriod) {
    return PersonEntry{std::move(name), sexOfNumber(sex), std::chrono::year{y} / m / d,
                       HourPeriod::fromNumber(hourPeriod)};
}

// A program started at `now` with the person list open, which casts `who` straight away.
inline MainWindowModel personChart(const PersonEntry& who, const Clock& now = kClock,
                                   const std::filesystem::path& folder = dataFolder()) {
    MainWindowModel model = newModel(folder);
    model.startUp(now, true);
    model.castPerson(who, now);
    return model;
}

// A program switched to 擇盤, the sex prompt answered, then the date bar moved to a date.
inline MainWindowModel dateChart(int y, int m, int d, int hourPeriod, int sex,
                                 const Clock& now = kClock) {
    MainWindowModel model = newModel();
    model.startUp(now, false);
    model.clickSource(1);
    model.confirmSex(sexOfNumber(sex));
    model.setDateBar(y, m, d, hourPeriod);
    return model;
}

// The date the date bar shows, as "2008-2-29".
inline std::string shownDate(const MainWindowModel& model) {
    const auto& l = model.state().Label3;
    return l[0] + "-" + l[1] + "-" + l[2];
}

// The Gregorian birth date of the chart on screen, in the same form.
inline std::string chartDate(const MainWindowModel& model) {
    const BirthTable& b = model.chart().BirthInfo;
    return std::to_string(b(1, 1)) + "-" + std::to_string(b(2, 1)) + "-" + std::to_string(b(3, 1));
}

inline std::string isoDate(const std::chrono::year_month_day& d) {
    return std::to_string(static_cast<int>(d.year())) + "-" +
           std::to_string(static_cast<unsigned>(d.month())) + "-" +
           std::to_string(static_cast<unsigned>(d.day()));
}

// The transformation marks of the view shown: the star of transformation t (1 祿 .. 4 忌),
// the branch it stands on, and all four.
inline int markedStar(const MainWindowModel& m, int t) {
    return m.values().marks.stars[static_cast<std::size_t>(t - 1)];
}
inline int markedBranch(const MainWindowModel& m, int t) {
    return m.values().marks.branches[static_cast<std::size_t>(t - 1)].number();
}
inline std::array<int, 4> markedStars(const MainWindowModel& m) {
    return m.values().marks.stars;
}
inline std::array<int, 4> markedBranches(const MainWindowModel& m) {
    std::array<int, 4> out{};
    for (int t = 1; t <= 4; ++t) out[static_cast<std::size_t>(t - 1)] = markedBranch(m, t);
    return out;
}

// Stem of the palace that stands on a branch.
inline int stemOn(const ChartRecord& chart, int branch) {
    for (int p = 1; p <= 12; ++p) {
        if (chart.PalaceTable(p, 2) == branch) return chart.PalaceTable(p, 1);
    }
    return 0;
}

inline const CellControls& cellOf(const MainWindowModel& model, int branch) {
    return model.state().cells[static_cast<std::size_t>(branch - 1)];
}

// Everything a person sees of the chart: the cells, marks, figure, centre panel and text pane.
inline void expectSameScreen(const MainWindowModel& a, const MainWindowModel& b,
                             const std::string& what) {
    const MainWindowState& x = a.state();
    const MainWindowState& y = b.state();
    for (std::size_t i = 0; i < 12; ++i)
        EXPECT_EQ(x.cells[i], y.cells[i]) << what << ", cell " << i;
    for (std::size_t t = 0; t < 4; ++t) EXPECT_EQ(x.L4F[t], y.L4F[t]) << what << ", mark " << t;
    EXPECT_EQ(x.Line4, y.Line4) << what;
    EXPECT_EQ(x.Label6, y.Label6) << what;
    EXPECT_EQ(x.Label7, y.Label7) << what;
    EXPECT_EQ(x.Label8, y.Label8) << what;
    EXPECT_EQ(x.Text1, y.Text1) << what;
    EXPECT_EQ(x.Option4, y.Option4) << what;
    EXPECT_EQ(a.values().marks.branches, b.values().marks.branches) << what;
    EXPECT_EQ(a.values().viewLifeBranch, b.values().viewLifeBranch) << what;
}

}  // namespace orv::test
