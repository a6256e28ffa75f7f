/*
 * Keeps one table of the rules' names and turns text such as "leap=split" into a changed set of
 * rules. The text is cut into key and value, the key is looked up in the table, and the value
 * among that rule's choices; the two positions found are then cast to the enums. A text that fails
 * at one of these steps gives a failure whose message is built from the same table, so what is
 * accepted and what is offered stay in step.
 */
#include "engine/ChartRules.h"

#include <algorithm>

namespace orv {
namespace {

// Rows must stand in the order of Rule, and choices in the order of their enum's values, since
// withRule casts both positions. In "split" of "leap", row 2 is Rule::Leap and place 1 is
// LeapMonth::Split.
constexpr std::array<RuleName, kRuleCount> kRuleNames{{
    {"year", "年界", {{{"start-of-spring", "立春"}, {"new-year", "正月初一"}, {}}}, 2},
    {"late-zi", "晚子", {{{"next-day", "次日"}, {"same-day", "當日"}, {}}}, 2},
    {"leap", "閏月", {{{"previous", "前月"}, {"split", "月中分"}, {"next", "後月"}}}, 3},
    {"life-master", "命主", {{{"year-branch", "年支"}, {"life-palace", "命宮"}, {}}}, 2},
    {"branch-gods", "地支十神", {{{"position", "陰陽位"}, {"main-qi", "本氣"}, {}}}, 2},
}};

// "year, late-zi, leap, life-master or branch-gods (年界, 晚子, 閏月, 命主, 地支十神)"
std::string keyChoices() {
    std::string keys, chinese;
    for (std::size_t i = 0; i < kRuleNames.size(); ++i) {
        const char* gap = i == 0 ? "" : i + 1 == kRuleNames.size() ? " or " : ", ";
        keys += gap;
        keys += kRuleNames[i].key;
        chinese += i == 0 ? "" : ", ";
        chinese += kRuleNames[i].chinese;
    }
    return keys + " (" + chinese + ")";
}

// "start-of-spring or new-year (年界=立春|正月初一)"
std::string valueChoices(const RuleName& rule) {
    std::string keys, chinese;
    // For "leap" this gives "previous, split or next (閏月=前月|月中分|後月)".
    for (int i = 0; i < rule.choiceCount; ++i) {
        const RuleChoiceName& c = rule.choices[static_cast<std::size_t>(i)];
        keys += i == 0 ? "" : i + 1 == rule.choiceCount ? " or " : ", ";
        keys += c.key;
        chinese += i == 0 ? "" : "|";
        chinese += c.chinese;
    }
    return keys + " (" + std::string(rule.chinese) + "=" + chinese + ")";
}

}  // namespace

const std::array<RuleName, kRuleCount>& ruleNames() {
    return kRuleNames;
}

int choiceOf(const ChartRules& rules, Rule rule) {
    switch (rule) {
        case Rule::Year:
            return static_cast<int>(rules.year);
        case Rule::LateZi:
            return static_cast<int>(rules.lateZi);
        case Rule::Leap:
            return static_cast<int>(rules.leap);
        case Rule::LifeMaster:
            return static_cast<int>(rules.lifeMaster);
        case Rule::BranchGods:
            return static_cast<int>(rules.branchGods);
    }
    return 0;
}

// Works on its own copy of the rules. The choice is cast unchecked, so the caller keeps it from 0
// to below the rule's choiceCount.
ChartRules withChoice(ChartRules rules, Rule rule, int choice) {
    switch (rule) {
        case Rule::Year:
            rules.year = static_cast<YearBoundary>(choice);
            break;
        case Rule::LateZi:
            rules.lateZi = static_cast<LateZi>(choice);
            break;
        case Rule::Leap:
            rules.leap = static_cast<LeapMonth>(choice);
            break;
        case Rule::LifeMaster:
            rules.lifeMaster = static_cast<LifeMaster>(choice);
            break;
        case Rule::BranchGods:
            rules.branchGods = static_cast<BranchGods>(choice);
            break;
    }
    return rules;
}

Outcome<ChartRules> withRule(ChartRules rules, std::string_view key, std::string_view value,
                             std::string_view given) {
    // Names match exactly, case and spaces included.
    const auto rule = std::ranges::find_if(
        kRuleNames, [&](const RuleName& r) { return r.key == key || r.chinese == key; });
    if (rule == kRuleNames.end()) {
        return Outcome<ChartRules>::failure(std::string(given) + " has no rule '" +
                                            std::string(key) + "': the rules are " + keyChoices());
    }
    // Stopping at choiceCount keeps an empty value, as in "year=", from matching the empty third
    // place of a two-choice rule.
    for (int i = 0; i < rule->choiceCount; ++i) {
        const RuleChoiceName& c = rule->choices[static_cast<std::size_t>(i)];
        if (c.key == value || c.chinese == value) {
            return withChoice(rules, static_cast<Rule>(rule - kRuleNames.begin()), i);
        }
    }
    return Outcome<ChartRules>::failure(std::string(given) + " " + std::string(rule->key) +
                                        " must be " + valueChoices(*rule) + ", not '" +
                                        std::string(value) + "'");
}

Outcome<ChartRules> withRuleText(ChartRules rules, std::string_view text, std::string_view given) {
    // The first '=' divides the text, so a later one stays in the value: "year=a=b" is refused for
    // the value "a=b".
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
        return Outcome<ChartRules>::failure(std::string(given) + " must be KEY=VALUE with KEY " +
                                            keyChoices() + ", not '" + std::string(text) + "'");
    }
    return withRule(rules, text.substr(0, equals), text.substr(equals + 1), given);
}

}  // namespace orv
