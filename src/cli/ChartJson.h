#pragma once
// The chart record as JSON: keys are the records' own names, tables are arrays of rows.

#include <QJsonObject>

#include "engine/ChartRecord.h"

namespace orv {

QJsonObject chartJson(const ChartRecord& chart);

}  // namespace orv
