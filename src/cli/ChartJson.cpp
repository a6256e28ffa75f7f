#include "cli/ChartJson.h"

#include <QJsonArray>

namespace orv {
namespace {

QString text(const std::string& s) { return QString::fromStdString(s); }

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
    return QJsonObject{{"SolarYear", d.SolarYear},   {"SolarMonth", d.SolarMonth},
                       {"SolarDay", d.SolarDay},     {"Hour", d.Hour},
                       {"LunarYear", d.LunarYear},   {"LunarMonth", d.LunarMonth},
                       {"LunarDay", d.LunarDay},     {"HourBranch", d.HourBranch},
                       {"LeapFlag", d.LeapFlag},     {"TermDays", d.TermDays}};
}

}  // namespace

QJsonObject chartJson(const ChartRecord& chart) {
    return QJsonObject{
        {"DateState", dateJson(chart.DateState)},
        {"Pillars", rows(chart.Pillars)},
        {"BirthInfo", rows(chart.BirthInfo)},
        {"PalaceTable", rows(chart.PalaceTable)},
        {"BureauElement", chart.BureauElement},
        {"StarPos", rows(chart.StarPos, 2)},
        {"BranchStarList", texts(chart.BranchStarList)},
        {"BrightnessWords", texts(chart.BrightnessWords)},
        {"FourTable", texts(chart.FourTable)},
        {"StemsByBranch", text(chart.StemsByBranch)},
        {"FlyTable", rows(chart.FlyTable)},
        {"PersonName", text(chart.PersonName)},
    };
}

}  // namespace orv
