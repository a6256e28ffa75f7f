#pragma once
// Where each of the 110 stars stands, by the fixed rules of the birth data.

#include "engine/ChartRecord.h"

namespace orv {

// Fills StarPos(k, 1) for every star and BirthInfo(6, 1..3) (子年斗君, life and body master).
// Reads BirthInfo, PalaceTable and BureauElement, which castPalaces has filled.
void placeStars(ChartRecord& chart);

// 紫微's branch for a bureau number (2..6) and a lunar day (1..30).
Branch ziWeiBranch(int bureauNumber, int lunarDay);

}  // namespace orv
