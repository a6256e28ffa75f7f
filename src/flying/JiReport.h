#pragma once
// The 忌 report: the patterns that the natal flying table forms, rules 1-17 read in every view
// and rules 18-20 that read it against the decade's palaces in the decade view.

#include <string>
#include <string_view>

#include "engine/ChartRecord.h"
#include "engine/Names.h"
#include "engine/View.h"
#include "shared/Tables.h"

namespace orv {

struct JiInputs {
    const FlyGrid& flights;
    const Names& names;
    // The natal palace (1 命宮 .. 12 父母) standing on each branch as the cells show it; 0 where
    // none is shown yet.
    OneBased<int, 12> natalPalaces{};
    // In the decade view, the decade palace standing on each branch; 0 where none is shown.
    OneBased<int, 12> viewPalaces{};
    Branch natalLu;  // where the birth year's 化祿 star stands; none before a natal view
    Branch natalJi;  // where the birth year's 化忌 star stands; none before a natal view
    View view = View::Natal;
    Branch decadeBranch;  // the decade's life palace, as the decade view recorded it
};

// The whole report for the text pane, lines ending in CR LF; empty when no pattern is found.
//
// A transformation whose star stands nowhere (the Four line names no star) lands in no
// palace: it forms no pattern, is no source of a meeting, and a chain that reaches it stops
// there.
std::string jiReport(const JiInputs& in);

// The report's rules, 1..kJiRuleCount, and the heading each writes ("<<自化忌>>"); an empty
// text for other numbers.
inline constexpr int kJiRuleCount = 20;
std::string_view jiHeading(int rule);

}  // namespace orv
