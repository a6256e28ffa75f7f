#pragma once
// The chart record as JSON: keys are the records' own names, tables are arrays of rows.

#include <QJsonObject>

#include "bazi/BaziChart.h"
#include "engine/ChartRecord.h"
#include "mainwin/MainWindowModel.h"

namespace orv {

QJsonObject chartJson(const ChartRecord& chart);

// The main window's values and the state of its controls.
QJsonObject windowJson(const MainWindowModel& model);

// What the BaZi window shows.
QJsonObject baziJson(const BaziView& bazi);

// The whole document: the chart record, "window" and "bazi".
QJsonObject castJson(const MainWindowModel& model);

}  // namespace orv
