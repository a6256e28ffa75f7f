#include "cli/ChartJson.h"

#include <QJsonArray>

#include <cstdio>

namespace orv {
namespace {

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

template <class T, int R, int C>
QJsonArray rows(const Grid<T, R, C>& grid, int lastCol = C) {
    QJsonArray out;
    for (int r = 1; r <= R; ++r) {
        QJsonArray row;
        for (int c = 1; c <= lastCol; ++c) row.append(grid(r, c));
        out.append(row);
    }
    return out;
}

template <int N>
QJsonArray texts(const OneBased<std::string, N>& list) {
    QJsonArray out;
    for (int i = 1; i <= N; ++i) out.append(text(list(i)));
    return out;
}

QJsonObject dateJson(const DateRecord& d) {
    return QJsonObject{{"SolarYear", d.SolarYear}, {"SolarMonth", d.SolarMonth},
                       {"SolarDay", d.SolarDay},   {"Hour", d.Hour},
                       {"LunarYear", d.LunarYear}, {"LunarMonth", d.LunarMonth},
                       {"LunarDay", d.LunarDay},   {"HourBranch", d.HourBranch},
                       {"LeapFlag", d.LeapFlag},   {"TermDays", d.TermDays}};
}

QJsonArray branchStarLists(const StarTable& stars) {
    QJsonArray out;
    for (int b = 1; b <= 12; ++b) out.append(text(branchStarList(stars, Branch::fromNumber(b))));
    return out;
}

template <std::size_t N>
QJsonArray textArray(const std::array<std::string, N>& list) {
    QJsonArray out;
    for (const auto& t : list) out.append(text(t));
    return out;
}

QString isoDate(const std::chrono::year_month_day& d) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", static_cast<int>(d.year()),
                  static_cast<unsigned>(d.month()), static_cast<unsigned>(d.day()));
    return buffer;
}

constexpr const char* kLabelNames[] = {"Lab01", "Lab02", "Lab03", "Lab04", "Lab05",
                                       "Lab06", "Lab07", "Lab08", "Lab09", "Lab10",
                                       "LZ01",  "LZ02",  "LZ03",  "LZ04"};

QJsonObject cellJson(const CellControls& c) {
    QJsonArray badges;
    for (const bool shown : c.LZ) badges.append(shown);
    return QJsonObject{{"Lab01", text(c.Lab01)},
                       {"Lab01Colour", text(c.Lab01Colour)},
                       {"Lab02", text(c.Lab02)},
                       {"Lab02Visible", c.Lab02Visible},
                       {"Lab03", text(c.Lab03)},
                       {"Lab04", text(c.Lab04)},
                       {"Lab05", text(c.Lab05)},
                       {"Lab06", text(c.Lab06)},
                       {"Lab07", text(c.Lab07)},
                       {"Lab08", text(c.Lab08)},
                       {"Lab08Background", text(c.Lab08Background)},
                       {"Lab09", text(c.Lab09)},
                       {"Lab10", text(c.Lab10)},
                       {"LZ", badges}};
}

QJsonValue marksJson(const MainWindowState& state) {
    bool anyChart = false;
    for (const MarkControl& m : state.L4F) anyChart = anyChart || m.cell >= 0;
    if (!anyChart) return QJsonValue::Null;
    QJsonArray out;
    for (const MarkControl& m : state.L4F) {
        if (!m.visible) {
            out.append(QJsonValue::Null);
        } else {
            out.append(QJsonArray{m.cell + 1, kLabelNames[static_cast<std::size_t>(m.label)]});
        }
    }
    return out;
}

}  // namespace

QJsonObject windowJson(const MainWindowModel& m) {
    const MainWindowState& s = m.state();
    QJsonArray lines, cells;
    for (const LineControl& line : s.Line4)
        lines.append(QJsonArray{line.fromBranch, line.toBranch});
    for (const CellControls& cell : s.cells) cells.append(cellJson(cell));
    const WindowValues& v = m.values();
    QJsonArray fourStars, fourPalace, natalFourPalace, levelPalace;
    for (std::size_t t = 0; t < 4; ++t) {
        fourStars.append(v.marks.stars[t]);
        fourPalace.append(v.marks.branches[t].number());
        natalFourPalace.append(v.natalMarkBranches[t].number());
    }
    for (const LevelPalace& level : v.levels.byLevel) levelPalace.append(level.stem.number());
    for (const LevelPalace& level : v.levels.byLevel) levelPalace.append(level.branch.number());
    return QJsonObject{{"ViewMode", static_cast<int>(m.view())},
                       {"FlyView", m.flyingStarView() ? 1 : 0},
                       {"FlyFromLevel", m.flyFromLevel()},
                       {"FlyToLevel", m.flyToLevel()},
                       {"PersonChartCast", v.personChartCast ? 1 : 0},
                       {"FourStem", v.marks.stem.number()},
                       {"FourStars", fourStars},
                       {"FourPalace", fourPalace},
                       {"NatalFourPalace", natalFourPalace},
                       {"LevelPalace", levelPalace},
                       {"ViewLifeBranch", v.viewLifeBranch.number()},
                       {"BureauNumber", v.bureauNumber},
                       {"NominalAge", v.nominalAge},
                       {"YinYangText", text(m.yinYangText())},
                       {"SexText", text(m.sexText())},
                       {"DateLower", isoDate(v.dateLower)},
                       {"DateUpper", isoDate(v.dateUpper)},
                       {"Label2", text(s.Label2)},
                       {"Label6", textArray(s.Label6)},
                       {"Label7", text(s.Label7)},
                       {"Label8", text(s.Label8)},
                       {"Text1", text(s.Text1)},
                       {"Form7Text1", text(s.textWindowText)},
                       {"Line4", lines},
                       {"L4F", marksJson(s)},
                       {"cells", cells}};
}

QJsonObject baziJson(const BaziView& b) {
    const PillarGrid pillarCells = pillarCellTexts(b.pillars);
    QJsonArray cells;
    for (int k = 1; k <= PillarGrid::rows; ++k) {
        QJsonArray row;
        for (int i = 1; i <= PillarGrid::cols; ++i) row.append(text(pillarCells(k, i)));
        cells.append(row);
    }
    const auto signs = [](const std::array<std::vector<std::string>, 4>& columns) {
        QJsonArray out;
        for (const auto& column : columns) {
            QJsonArray names;
            for (const auto& name : column) names.append(text(name));
            out.append(names);
        }
        return out;
    };
    return QJsonObject{
        {"caption", text(b.caption)}, {"PillarCells", cells},      {"L402", textArray(b.L402)},
        {"L403", textArray(b.L403)},  {"L404", signs(b.L404)},     {"L405", textArray(b.L405)},
        {"L406", textArray(b.L406)},  {"L407", signs(b.L407)},     {"L408", textArray(b.L408)},
        {"L409", textArray(b.L409)},  {"L410", textArray(b.L410)}, {"Label1", text(b.Label1)}};
}

QJsonObject castJson(const MainWindowModel& model) {
    QJsonObject out = chartJson(model.chart());
    out.insert("window", windowJson(model));
    const ChartRecord& chart = model.chart();
    out.insert("bazi", baziJson(castBazi(chart.BirthInfo, model.names(), chart.PersonName)));
    return out;
}

QJsonObject chartJson(const ChartRecord& chart) {
    return QJsonObject{
        {"DateState", dateJson(chart.DateState)},
        {"Pillars", rows(chart.Pillars)},
        {"BirthInfo", rows(chart.BirthInfo)},
        {"PalaceTable", rows(chart.PalaceTable)},
        {"BureauElement", chart.BureauElement},
        {"StarPos", rows(chart.StarPos, 2)},
        {"BranchStarList", branchStarLists(chart.StarPos)},
        {"BrightnessWords", texts(chart.BrightnessWords)},
        {"FourTable", texts(chart.FourTable)},
        {"StemsByBranch", text(stemsByBranch(chart.PalaceTable))},
        {"FlyTable", rows(chart.FlyTable)},
        {"PersonName", text(chart.PersonName)},
    };
}

}  // namespace orv
