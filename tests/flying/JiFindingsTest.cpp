// The 忌 findings of charts cast from the shipped data, each entry read by hand off the chart's
// flying table (orvane-cast --json --flying prints it, one row a branch: where 祿 權 科 忌 of
// that palace's stem land) and its palaces, as a practitioner reads the rules; and the rules
// alone, as the date search asks for them, agreeing with the findings on every chart.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <string_view>
#include <utility>
#include <vector>

#include "flying/JiFindings.h"
#include "shared/Utf8.h"
#include "support/TestData.h"

namespace orv {

// Read by GoogleTest, found beside JiFinding.
void PrintTo(const JiFinding& f, std::ostream* out) {
    *out << "rule " << number(f.rule) << " {";
    for (const Branch b : f.palaces) *out << " " << b.number();
    *out << " } sources " << f.sources << " t " << f.transformation
         << (f.alsoSelfLu ? " 又自化祿" : "");
}

namespace {

using test::castOf;
using test::shippedNames;

constexpr int kMan = 1;

// A branch by its name, 子 .. 亥.
Branch branchNamed(std::string_view name) {
    constexpr std::string_view kBranches = "子丑寅卯辰巳午未申酉戌亥";
    const auto names = utf8::chars(kBranches);
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return Branch::fromNumber(static_cast<int>(i) + 1);
    }
    return Branch();
}

// An entry naming the palaces given by their branches ("卯辰酉").
JiFinding entry(JiRule rule, std::string_view branches) {
    JiFinding f{.rule = rule};
    std::size_t i = 0;
    for (const auto& name : utf8::chars(branches)) f.palaces[i++] = branchNamed(name);
    return f;
}

// 交會忌 in `at`, from the palaces `from`.
JiFinding meeting(std::string_view at, std::string_view from) {
    JiFinding f = entry(JiRule::MeetingJi, at);
    for (const auto& name : utf8::chars(from))
        f.sources = static_cast<std::uint16_t>(f.sources | 1u << branchNamed(name).number());
    return f;
}

JiFinding horse(JiRule rule, int transformation, std::string_view fromInto) {
    JiFinding f = entry(rule, fromInto);
    f.transformation = transformation;
    return f;
}

// The inputs of a chart's report as the window's natal view (or, given the decade's life
// palace, its decade view) reads them.
struct ChartInputs {
    ChartRecord chart;
    JiInputs in;

    ChartInputs(ChartRecord cast, Branch decade = Branch())
        : chart(std::move(cast)),
          in{.flights = chart.FlyTable,
             .names = shippedNames(),
             .natalLu = Branch(),
             .natalJi = Branch(),
             .view = View::Natal,
             .decadeBranch = Branch()} {
        const std::array<Branch, 4> natal = birthYearMarkBranches(chart);
        in.natalLu = natal[0];
        in.natalJi = natal[3];
        for (int b = 1; b <= 12; ++b) {
            in.natalPalaces(b) = chart.PalaceTable.palaceOn(Branch::fromNumber(b));
            if (decade.ok()) in.viewPalaces(b) = stepsFrom(Branch::fromNumber(b), decade) + 1;
        }
        if (decade.ok()) {
            in.view = View::Decade;
            in.decadeBranch = decade;
        }
    }
    ChartInputs(const ChartInputs&) = delete;
};

TEST(JiFindingsOnRealCharts, Man1901January1stEarlyRat) {
    // 忌 of 子..亥 land on 丑 辰 丑 辰 酉 戌 戌 辰 亥 卯 午 巳; 命 on 子. 寅's 科 lands on 子,
    // whose 科 stays there.
    const ChartInputs c(castOf(1901, 1, 1, 1, kMan));
    const std::vector<JiFinding> expected = {
        entry(JiRule::ChainJi, "卯辰酉"),
        entry(JiRule::ChainJi, "辰酉卯"),
        entry(JiRule::ChainJi, "酉卯辰"),
        meeting("丑", "子寅"),
        meeting("辰", "丑卯未"),
        meeting("戌", "巳午"),
        entry(JiRule::CircleJi, "午戌"),
        // 酉 (子女) and 亥 (兄弟) shoot opposite; neither 卯 nor 巳 sends it back.
        entry(JiRule::ShotJi, "酉卯"),
        entry(JiRule::ShotJi, "亥巳"),
        // Every palace landing on 辰 with every one landing on 戌, 酉 against 卯, 亥 against 巳.
        entry(JiRule::TangleJi, "丑巳辰戌"),
        entry(JiRule::TangleJi, "丑午辰戌"),
        entry(JiRule::TangleJi, "卯巳辰戌"),
        entry(JiRule::TangleJi, "卯午辰戌"),
        entry(JiRule::TangleJi, "辰酉酉卯"),
        entry(JiRule::TangleJi, "巳未戌辰"),
        entry(JiRule::TangleJi, "午未戌辰"),
        entry(JiRule::TangleJi, "申亥亥巳"),
        horse(JiRule::RetreatHorse, 3, "寅子"),
    };
    EXPECT_EQ(jiFindings(c.in), expected);
}

TEST(JiFindingsOnRealCharts, Man1930January24thRooster) {
    // 忌 of 子..亥 land on 辰 未 辰 未 亥 丑 未 丑 申 午 酉 巳; 命 on 辰; the birth year's 忌 on
    // 丑.
    const ChartInputs c(castOf(1930, 1, 24, 10, kMan));
    const std::vector<JiFinding> expected = {
        entry(JiRule::SelfJi, "申"),
        entry(JiRule::MutualJi, "丑未"),
        meeting("丑", "巳未"),
        meeting("辰", "子寅"),
        meeting("未", "丑卯午"),
        // 丑 and 未 face each other too, but 未 sends its 忌 back: no shot.
        entry(JiRule::ShotJi, "亥巳"),
        // 巳's 忌 to 丑 and 丑's 祿 back to 巳; 酉's to 午 and 午's 祿 back.
        entry(JiRule::LuComesJi, "巳丑"),
        entry(JiRule::LuComesJi, "酉午"),
        // The year's 忌 on the storehouse 丑, which keeps none of its own four.
        entry(JiRule::StoreJi, "丑"),
        entry(JiRule::BreakHorseJi, "申"),
        entry(JiRule::TangleJi, "丑巳未丑"),
        entry(JiRule::TangleJi, "丑未未丑"),
        entry(JiRule::TangleJi, "卯巳未丑"),
        entry(JiRule::TangleJi, "卯未未丑"),
        entry(JiRule::TangleJi, "辰亥亥巳"),
        entry(JiRule::TangleJi, "巳午丑未"),
        entry(JiRule::TangleJi, "午未未丑"),
    };
    EXPECT_EQ(jiFindings(c.in), expected);
}

TEST(JiFindingsOnRealCharts, DecadeListsOfTheFirstDecade) {
    // 1901-01-02 丑, a man, in his first decade, which stands on the life palace 亥: the
    // decade's palaces are the natal ones. 忌 of 子..亥 land on 子 巳 子 巳 申 酉 酉 巳 戌 辰 巳
    // 午.
    const ChartInputs c(castOf(1901, 1, 2, 2, kMan), branchNamed("亥"));
    std::vector<JiFinding> decade;
    for (const JiFinding& f : jiFindings(c.in)) {
        if (number(f.rule) >= number(JiRule::SamePlaceJi)) decade.push_back(f);
    }
    const std::vector<JiFinding> expected = {
        // The decade palaces in turn from 命: 田 on 寅 and 父 on 子 send 忌 to 子, the decade
        // 父, whose 忌 stays in 子, the natal 父.
        entry(JiRule::SamePlaceJi, "寅子子"),
        entry(JiRule::SamePlaceJi, "子子子"),
        // 交 on 辰 sends 祿 to 戌, opposite, where the birth year's 祿 stands.
        entry(JiRule::ReturnLu, "辰戌"),
        // From the decade's trine 亥 卯 未 two on: 卯 and 未 both to 巳.
        entry(JiRule::ReverseBowJi, "卯巳"),
        entry(JiRule::ReverseBowJi, "未巳"),
    };
    EXPECT_EQ(c.in.natalLu, branchNamed("戌"));
    EXPECT_EQ(decade, expected);
}

TEST(JiFindings, TheRulesAloneAreTheRulesOfTheFindings) {
    // A rule asked for alone stops at its first entry; it must fire exactly where it has
    // entries, in every view the rules read differently.
    for (int day = 1; day <= 28; day += 3) {
        for (int hour = 1; hour <= 13; hour += 2) {
            for (const Branch decade : {Branch(), Branch::fromNumber(day % 12 + 1)}) {
                const ChartInputs c(castOf(1975, 6, day, hour, day % 2), decade);
                JiRuleSet fromFindings;
                for (const JiFinding& f : jiFindings(c.in)) fromFindings.add(f.rule);
                EXPECT_EQ(firedJiRules(c.in), fromFindings) << day << " " << hour;
            }
        }
    }
}

}  // namespace
}  // namespace orv
