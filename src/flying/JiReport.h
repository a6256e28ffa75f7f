#pragma once
// The 忌 report: the patterns that the natal flying table forms, seventeen read in every view
// and three more that read it against the decade's palaces in the decade view.

#include <string>

#include "engine/ChartRecord.h"
#include "engine/Names.h"
#include "shared/Tables.h"

namespace orv {

struct JiInputs {
    const FlyGrid& FlyTable;
    const Names& names;
    // Caption of Lab01 by branch: the natal palace standing there, perhaps with the body mark.
    OneBased<std::string, 12> natalNames{};
    // Caption of Lab02 by branch: in the decade view, the decade palace standing there.
    OneBased<std::string, 12> viewNames{};
    int NatalFourPalace1 = 0;  // branch of the birth year's 化祿 star; 0 before a natal view
    int NatalFourPalace4 = 0;  // branch of the birth year's 化忌 star; 0 before a natal view
    int ViewMode = 0;
    int DecadeBranch = 0;  // LevelPalace(5), the decade's life palace
};

// The whole report for Text1, lines ending in CR LF; empty when no pattern is found.
//
// A transformation whose star stands nowhere (FlyTable 0: the Four line names no star) lands
// in no palace: it forms no pattern, is no source of a meeting, and a chain that reaches it
// stops there. A NatalFourPalace or DecadeBranch outside 1..12 counts as not yet recorded.
std::string SayG(const JiInputs& in);

}  // namespace orv
