#pragma once
// The 忌 report for the text pane: the findings (JiFindings.h) written out, rule by rule under
// their headings.

#include <string>
#include <string_view>
#include <vector>

#include "flying/JiFindings.h"

namespace orv {

// The whole report, lines ending in CR LF; empty when no pattern is found.
std::string jiReport(const JiInputs& in);

// The report of findings made from `in`, in their order (jiFindings gives them so); `in`
// gives the names and the palaces that the entries are written with.
std::string jiReportText(const std::vector<JiFinding>& findings, const JiInputs& in);

// The heading each rule 1..kJiRuleCount writes ("<<自化忌>>"); an empty text for other
// numbers.
std::string_view jiHeading(int rule);

}  // namespace orv
