#pragma once
// The cast chart as a person reads it in a terminal.

#include <string>

#include "engine/ChartRecord.h"
#include "engine/Names.h"

namespace orv {

std::string chartText(const ChartRecord& chart, const Names& names);

}  // namespace orv
