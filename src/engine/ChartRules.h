#pragma once
// The schools' rules a chart is cast under, each a small choice with today's rule first, and
// their names: an English key for the command line and batch lines, a Chinese name for people
// (年界=立春|正月初一).

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "shared/Outcome.h"

namespace orv {

// Where the chart's year (its stem and branch) begins.
enum class YearBoundary { StartOfSpring, NewYear };  // 立春, 正月初一
// Which day a birth at 23:00–23:59 (晚子) takes its lunar date and day pillar from.
enum class LateZi { NextDay, SameDay };
// Which month a birth in a leap month counts as: the month it is named after, the named month
// for days 1–15 and the month after from day 16, or the month after.
enum class LeapMonth { Previous, Split, Next };
// Which branch 命主 is read by.
enum class LifeMaster { YearBranch, LifePalace };
// A BaZi branch's ten god: by the stem of its element and place polarity, or by its main hidden
// stem (本氣), which turns 子午巳亥 over.
enum class BranchGods { Position, MainQi };

struct ChartRules {
    YearBoundary year = YearBoundary::StartOfSpring;
    LateZi lateZi = LateZi::NextDay;
    LeapMonth leap = LeapMonth::Previous;
    LifeMaster lifeMaster = LifeMaster::YearBranch;
    BranchGods branchGods = BranchGods::Position;
    bool operator==(const ChartRules&) const = default;
};

// The rules by their place, in the order of ChartRules' members.
enum class Rule { Year, LateZi, Leap, LifeMaster, BranchGods };
inline constexpr std::size_t kRuleCount = 5;

struct RuleChoiceName {
    std::string_view key;
    std::string_view chinese;
};

struct RuleName {
    std::string_view key;
    std::string_view chinese;
    std::array<RuleChoiceName, 3> choices;  // today's rule first; unused places are empty
    int choiceCount;
};

// Every rule's names, by Rule.
const std::array<RuleName, kRuleCount>& ruleNames();

// The place of a rule's choice among its names (0 for today's rule), and the rules with that
// choice made.
int choiceOf(const ChartRules& rules, Rule rule);
ChartRules withChoice(ChartRules rules, Rule rule, int choice);

// The rules with one more choice, by its key or Chinese name and its choice's key or Chinese
// name ("year", "new-year" or "年界", "正月初一"). A refusal names the choices; `given` is how
// the refusal names the input ("--rule", "\"rules\"").
Outcome<ChartRules> withRule(ChartRules rules, std::string_view key, std::string_view value,
                             std::string_view given);
// The same from "KEY=VALUE".
Outcome<ChartRules> withRuleText(ChartRules rules, std::string_view text, std::string_view given);

}  // namespace orv
