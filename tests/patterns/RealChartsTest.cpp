// The 格局 patterns of charts cast from the shipped data, read as the window shows them: a
// person cast from the person list, the view chosen, and the names in the centre panel (Label7
// auspicious, Label8 inauspicious). Each chart lists every name it shows, in the window's order,
// so a rule that holds on more charts than it should shows an extra name somewhere here.
//
// The dates were found with tools/chart-search. Each chart's names were checked against the
// rows' conditions and the chart's star positions (orvane-cast --json prints them); the
// comment after a chart names the rows it was chosen for. Together the charts show every row
// but 梁馬飄蕩, which no chart can show (Patterns.Row76NeverHolds). 馬頭帶箭 is the text of two
// rows: 太陰 天同 擎羊 in 午 (1906-02-23) and 擎羊 貪狼 in 午 (1906-02-27).

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "mainwin/MainWinFixtures.h"
#include "patterns/Patterns.h"

namespace orv::test {
namespace {

enum View { Natal = 0, Decade = 1, Minor = 2, Year = 3, YearMonth = 4, MinorMonth = 5 };
constexpr int kMan = 1;
constexpr int kWoman = 0;

struct ShownPatterns {
    std::vector<std::string> auspicious;
    std::vector<std::string> inauspicious;
    bool operator==(const ShownPatterns&) const = default;
};

void PrintTo(const ShownPatterns& shown, std::ostream* out) {
    const auto list = [&](const std::vector<std::string>& names) {
        *out << "{";
        for (const std::string& name : names) *out << " " << name;
        *out << " }";
    };
    list(shown.auspicious);
    *out << " / ";
    list(shown.inauspicious);
}

struct RealChart {
    int year, month, day, hourPeriod, sex;
    View view;
    std::vector<std::string> auspicious, inauspicious;
    Clock at = kClock;  // the program's clock, which places the views other than the natal one
};

// The names of a centre-panel text. Each is followed by one ideographic space; a name left
// without one comes out marked, so that it cannot match.
std::vector<std::string> namesIn(const std::string& text) {
    const std::string sep{PatternSeparator};
    std::vector<std::string> names;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find(sep, at);
        if (end == std::string::npos) {
            names.push_back(text.substr(at) + " (no separator)");
            break;
        }
        names.push_back(text.substr(at, end - at));
        at = end + sep.size();
    }
    return names;
}

ShownPatterns shownOn(const RealChart& c) {
    MainWindowModel model =
        personChart(person("", c.sex, c.year, c.month, c.day, c.hourPeriod), c.at);
    if (c.view != Natal) model.clickView(c.view);
    return {namesIn(model.state().Label7), namesIn(model.state().Label8)};
}

// clang-format off
const RealChart kRealCharts[] = {
    // Men, natal view.
    {1903, 3, 30, 3, kMan, Natal, {"紫府同宮", "君臣慶會"}, {}},  // 1
    {1901, 1, 3, 11, kMan, Natal, {"紫府朝垣", "祿馬交馳"}, {"文星失位", "財與囚仇"}},  // 2
    {1903, 9, 2, 11, kMan, Natal, {"天府朝垣"}, {}},  // 3
    {1901, 1, 5, 7, kMan, Natal, {"君臣慶會", "府相朝垣", "極向離明"}, {}},  // 4 53
    {1901, 1, 2, 2, kMan, Natal, {"府相朝垣"}, {"命無正曜", "劫空夾命"}},  // 5
    {1901, 1, 4, 3, kMan, Natal, {"機月同梁"}, {"文星失位"}},  // 6
    {1901, 1, 6, 9, kMan, Natal, {"機月同梁", "機梁加會"}, {"文星失位"}},  // 7
    {1901, 1, 8, 11, kMan, Natal, {"機月同梁", "文梁振紀", "祿馬交馳"}, {"文星失位"}},  // 8
    {1901, 1, 10, 5, kMan, Natal, {"巨日同宮", "祿文拱命", "祿合鴛鴦", "雙祿朝垣", "祿馬交馳"}, {"文星失位"}},  // 9 46
    {1901, 1, 6, 7, kMan, Natal, {"金燦光輝", "陽梁昌(曲)祿", "祿馬交馳"}, {"祿逢兩煞"}},  // 10 77
    {1901, 1, 3, 10, kMan, Natal, {"日照雷門"}, {}},  // 11
    {1901, 1, 1, 13, kMan, Natal, {"陽梁昌(曲)祿", "雙祿朝垣"}, {"日月反背"}},  // 12 78
    {1901, 1, 5, 6, kMan, Natal, {"明珠出海", "天乙拱命", "權煞入廟"}, {"命無正曜", "魁鉞凶沖"}},  // 13
    {1901, 1, 3, 2, kMan, Natal, {"陽梁昌(曲)祿", "月朗天門", "科名會祿"}, {"科星煞湊(逢破)", "劫空夾命"}},  // 14 52 69
    {1901, 1, 4, 12, kMan, Natal, {"日月並明", "天乙拱命", "左右夾命"}, {"魁鉞凶沖"}},  // 15
    {1901, 1, 8, 12, kMan, Natal, {"日月同宮", "天乙拱命", "左右夾命"}, {"科星煞湊(逢破)", "魁鉞凶沖"}},  // 16
    {1901, 1, 13, 13, kMan, Natal, {"機月同梁", "月生滄海"}, {"文星失位", "科星煞湊(逢破)"}},  // 17
    {1901, 1, 25, 8, kMan, Natal, {"機月同梁", "壽星入廟", "祿馬交馳"}, {}},  // 18
    {1901, 1, 1, 1, kMan, Natal, {"英星入廟"}, {}},  // 19
    {1901, 1, 11, 13, kMan, Natal, {"石中隱玉", "雙祿朝垣"}, {}},  // 20
    {1901, 1, 1, 7, kMan, Natal, {"七殺朝斗"}, {}},  // 21
    {1901, 1, 1, 11, kMan, Natal, {"七殺仰斗", "祿馬交馳"}, {"文星失位"}},  // 22
    {1906, 2, 23, 10, kMan, Natal, {"機月同梁", "馬頭帶箭"}, {"天梁拱月", "月同遇煞"}},  // 23
    {1906, 2, 27, 10, kMan, Natal, {"馬頭帶箭", "雙祿夾命", "三合火貪", "三合鈴貪"}, {}},  // 24
    {1901, 1, 5, 10, kMan, Natal, {"巨機同臨"}, {}},  // 25
    {1901, 1, 1, 6, kMan, Natal, {"天乙拱命", "權煞入廟"}, {"命無正曜", "魁鉞凶沖"}},  // 26 42 70
    {1901, 2, 20, 3, kMan, Natal, {"三奇加會"}, {"命無正曜", "文星失位"}},  // 27
    {1901, 2, 21, 7, kMan, Natal, {"巨日同宮", "權祿巡逢"}, {"文星失位"}},  // 28
    {1901, 1, 12, 6, kMan, Natal, {"天乙拱命", "科權祿夾", "貪武同行", "三合火貪", "三合鈴貪", "日月夾命", "權煞入廟", "武曲守垣"}, {"魁鉞凶沖"}},  // 29 33
    {1901, 1, 6, 6, kMan, Natal, {"天乙拱命", "雙祿夾命", "日月夾命", "權煞入廟"}, {"魁鉞凶沖"}},  // 30
    {1901, 5, 18, 11, kMan, Natal, {"左右同宮", "貪武同行", "三合火貪", "日月夾命", "武曲守垣"}, {"財與囚仇"}},  // 31
    {1901, 4, 19, 4, kMan, Natal, {"文桂文華", "雙祿朝垣"}, {"巨逢四煞"}},  // 32
    {1901, 1, 1, 3, kMan, Natal, {"三合火貪"}, {"文星失位"}},  // 34 68
    {1901, 1, 4, 10, kMan, Natal, {"三合火貪", "三合鈴貪"}, {"極居卯酉"}},  // 35 61
    {1901, 1, 2, 5, kMan, Natal, {"陽梁昌(曲)祿", "紫府夾命", "祿文拱命", "雙祿朝垣", "祿馬交馳"}, {"命無正曜", "文星失位"}},  // 36
    {1901, 1, 2, 12, kMan, Natal, {"天乙拱命", "日月夾命", "左右夾命"}, {"魁鉞凶沖"}},  // 37
    {1901, 1, 1, 12, kMan, Natal, {"天乙拱命", "左右夾命"}, {"魁鉞凶沖"}},  // 38
    {1901, 9, 13, 3, kMan, Natal, {"貪武同行", "日月夾命", "昌曲夾命", "武曲守垣"}, {"文星失位"}},  // 39
    {1902, 2, 5, 10, kMan, Natal, {"魁鉞夾命"}, {"巨逢四煞"}},  // 40
    {1901, 2, 19, 10, kMan, Natal, {"廉貞文武", "祿馬交馳"}, {}},  // 41
    {1901, 1, 25, 6, kMan, Natal, {"紫府朝垣", "府相朝垣", "雄宿朝垣", "祿馬交馳"}, {}},  // 43
    {1901, 10, 12, 3, kMan, Natal, {"機月同梁", "紫府夾命", "輔拱文星"}, {"文星失位"}},  // 44
    {1901, 1, 1, 5, kMan, Natal, {"祿文拱命", "祿馬交馳"}, {"文星失位"}},  // 45 49
    {1901, 1, 1, 9, kMan, Natal, {"雙祿朝垣"}, {"巨逢四煞", "文星失位"}},  // 47 63
    {1904, 2, 16, 13, kMan, Natal, {"紫府朝垣", "三奇加會", "權煞入廟", "祿文拱命", "雙祿朝垣", "祿馬佩印", "祿馬交馳", "甲第登庸", "科名會祿"}, {"文星失位", "科星煞湊(逢破)"}},  // 48
    {1901, 1, 4, 9, kMan, Natal, {"雙祿朝垣", "丹墀桂墀"}, {"文星失位"}},  // 50
    {1901, 2, 20, 6, kMan, Natal, {"陽梁昌(曲)祿", "三奇加會", "祿文拱命", "雙祿朝垣", "甲第登庸", "科名會祿"}, {"命無正曜", "文星失位", "科星煞湊(逢破)"}},  // 51
    {1901, 2, 16, 10, kMan, Natal, {"化星返貴", "明祿暗祿"}, {"巨逢四煞", "祿逢兩煞"}},  // 54
    {1901, 1, 7, 3, kMan, Natal, {"紫府朝垣", "府相朝垣", "武曲守垣"}, {"文星失位"}},  // 55
    {1901, 1, 2, 9, kMan, Natal, {"日月照壁"}, {"文星失位"}},  // 56
    {1903, 2, 8, 10, kMan, Natal, {"丹墀桂墀", "財祿夾馬"}, {"魁鉞凶沖"}},  // 57
    {1901, 1, 4, 5, kMan, Natal, {"祿文拱命", "祿馬交馳", "明祿暗祿"}, {"文星失位"}},  // 58
    {1901, 1, 24, 9, kMan, Natal, {"丹墀桂墀", "科名會祿", "科明祿暗"}, {"文星失位", "科星煞湊(逢破)"}},  // 59
    {1901, 1, 1, 4, kMan, Natal, {}, {"命無正曜", "馬頭帶劍"}},  // 60 64
    {1901, 1, 6, 8, kMan, Natal, {}, {"殺拱廉貞", "劫空夾命"}},  // 62
    {1901, 10, 2, 6, kMan, Natal, {}, {"命無正曜", "命裏逢空"}},  // 65
    {1901, 2, 12, 10, kMan, Natal, {"機月同梁", "丹墀桂墀"}, {"天梁拱月"}},  // 66
    {1901, 10, 12, 6, kMan, Natal, {"廉貞文武", "祿馬交馳"}, {"文星遇夾", "文星失位", "劫空夾命"}},  // 67
    {1901, 4, 20, 4, kMan, Natal, {"府相朝垣", "文桂文華"}, {"命無正曜", "武貪守身"}},  // 71
    {1901, 10, 18, 2, kMan, Natal, {"祿文拱命", "祿合鴛鴦", "雙祿朝垣"}, {"文星失位", "巨機化酉", "羊陀夾忌"}},  // 72
    {1902, 2, 20, 3, kMan, Natal, {"紫府朝垣", "雙祿夾命", "廉貞文武"}, {"文星失位", "刑囚夾印", "財與囚仇"}},  // 73
    {1901, 1, 29, 2, kMan, Natal, {"機月同梁", "月生滄海"}, {"科星煞湊(逢破)", "月同遇煞"}},  // 74
    {1901, 11, 10, 13, kMan, Natal, {"祿馬交馳"}, {"文星失位", "馬落空亡"}},  // 75
    {1901, 1, 3, 3, kMan, Natal, {}, {"文星失位", "財與囚仇"}},  // 79
    {1901, 1, 16, 10, kMan, Natal, {}, {"一生孤貧"}},  // 80
    {1901, 1, 14, 5, kMan, Natal, {"機月同梁", "文梁振紀", "祿文拱命", "祿馬交馳"}, {"文星失位", "羊陀夾忌"}},  // 81
    {1902, 2, 7, 13, kMan, Natal, {"機月同梁", "陽梁昌(曲)祿", "祿馬交馳"}, {"命無正曜", "文星失位", "火鈴夾命"}},  // 82
    {1901, 1, 1, 2, kMan, Natal, {}, {"劫空夾命"}},  // 83
    // Women, natal view.
    {1950, 1, 1, 1, kWoman, Natal, {"石中隱玉"}, {"文星失位", "魁鉞凶沖"}},
    {1950, 1, 1, 2, kWoman, Natal, {"祿馬交馳"}, {"殺拱廉貞", "劫空夾命"}},
    {1950, 1, 1, 3, kWoman, Natal, {"機月同梁", "機梁加會"}, {"文星失位", "科星煞湊(逢破)"}},
    {1950, 1, 1, 6, kWoman, Natal, {"明珠出海", "權煞入廟"}, {"命無正曜"}},
    {1950, 1, 1, 7, kWoman, Natal, {"君臣慶會", "府相朝垣", "祿文拱命", "雙祿朝垣", "極向離明"}, {"文星失位"}},
    {1950, 1, 1, 8, kWoman, Natal, {"雙祿夾命", "丹墀桂墀"}, {"劫空夾命"}},
    {1950, 1, 1, 9, kWoman, Natal, {"紫府朝垣", "府相朝垣", "武曲守垣"}, {"文星失位"}},
    {1950, 1, 1, 10, kWoman, Natal, {"祿馬交馳"}, {"一生孤貧"}},
    {1950, 1, 1, 11, kWoman, Natal, {"機月同梁", "陽梁昌(曲)祿"}, {"命無正曜", "文星失位"}},
    {1950, 1, 1, 12, kWoman, Natal, {"左右夾命"}, {}},
    {1950, 1, 14, 6, kWoman, Natal, {"權祿巡逢", "貪武同行", "三合鈴貪", "日月夾命", "權煞入廟", "祿馬交馳", "武曲守垣", "明祿暗祿"}, {}},
    {1950, 5, 17, 10, kWoman, Natal, {"機月同梁", "祿馬交馳"}, {"馬落空亡", "祿逢兩煞", "羊陀夾忌"}},
    {1951, 10, 7, 2, kWoman, Natal, {"祿文拱命", "祿合鴛鴦", "雙祿朝垣", "祿馬交馳"}, {"文星失位", "巨機化酉", "羊陀夾忌"}},
    {1952, 2, 8, 3, kWoman, Natal, {"紫府朝垣", "雙祿夾命", "廉貞文武"}, {"文星失位", "刑囚夾印", "財與囚仇"}},
    {1953, 2, 9, 3, kWoman, Natal, {"財祿夾馬"}, {"文星失位"}},
    // Charts one condition short of a row, which must not show it.
    // 天府朝垣: 廉貞 天府 in 辰, not 戌.
    {1903, 8, 30, 5, kMan, Natal, {"魁鉞夾命"}, {}},
    // 極居卯酉: 紫微 貪狼 in 酉, no foe in the group.
    {1901, 6, 16, 10, kMan, Natal, {"君臣慶會", "祿文拱命"}, {}},
    // 殺拱廉貞: 七殺 廉貞 in 丑, no foe in the group.
    {1901, 2, 3, 13, kMan, Natal, {}, {}},
    // 命裏逢空: 地劫 in an empty 子, 祿存 in the group.
    {1901, 1, 22, 2, kMan, Natal, {"雙祿朝垣"}, {"命無正曜"}},
    // 科星煞湊: 化科 紫微 in 丑, neither 化忌 nor a foe in the group.
    {1925, 2, 7, 2, kMan, Natal, {"君臣慶會"}, {}},
    // 魁鉞凶沖: 天鉞 in 巳, neither 化忌 nor a foe in the group.
    {1902, 8, 5, 4, kWoman, Natal, {}, {"火鈴夾命"}},
    // 祿逢兩煞: 化祿 太陽 and 空亡 in 未, no foe on 戌, 亥 or 丑.
    {1901, 1, 9, 6, kMan, Natal, {"日月同宮", "天乙拱命", "權煞入廟"}, {"科星煞湊(逢破)", "魁鉞凶沖"}},
    // 刑囚夾印: 廉貞 天相 in 子, 擎羊 beside in 丑.
    {1903, 2, 15, 3, kMan, Natal, {"紫府朝垣", "廉貞文武", "祿文拱命", "雙祿朝垣"}, {"文星失位", "財與囚仇"}},
    // 武貪守身: 武曲 貪狼 opposite in 丑, the body palace on 巳.
    {1901, 1, 2, 6, kMan, Natal, {"府相朝垣", "天乙拱命", "權煞入廟"}, {"命無正曜", "魁鉞凶沖"}},
    // 巨機化酉: 巨門 天機 in 酉, 化忌 天同 on 巳.
    {1901, 1, 8, 4, kMan, Natal, {}, {}},
    // 一生孤貧: 破軍 in 亥 平, not 陷.
    {1901, 1, 4, 2, kMan, Natal, {}, {"劫空夾命"}},
    // 1901-01-01 酉, a man: life palace 卯, year stem 庚. The view moves the life palace and the
    // stem whose transformations are painted.
    // Natal: 天同 alone in 卯. Nothing holds, though 日月並明 lacks only 天梁 in 卯 (it is in 丑)
    // and 羊陀夾忌 only 祿存 with 化忌 天同 in 卯 (it is in 申).
    {1901, 1, 1, 10, kMan, Natal, {}, {}},
    // Decade at 61 (ages 55-64): 申, stem 甲. 化祿 廉貞 on 子 joins 祿存 in the group; 地劫 in 申
    // with 火星 on 亥 (L+3) gives 祿逢兩煞. 紫微 天府 stand in 申, but 地空 and 地劫 in the group
    // keep 紫府同宮 and 君臣慶會 away.
    {1901, 1, 1, 10, kMan, Decade, {"雙祿朝垣", "祿馬交馳"}, {"祿逢兩煞"}, {1960, 6, 1, 12, 0}},
    // Minor limit at 81: 午, stem 壬. 破軍 廟 in 午.
    {1901, 1, 1, 10, kMan, Minor, {"英星入廟"}, {}, {1980, 6, 1, 12, 0}},
    // Year 庚申: 化祿 太陽 on 巳, the 六合 partner of 申, where 祿存 stands.
    {1901, 1, 1, 10, kMan, Year, {"祿馬交馳", "明祿暗祿"}, {"祿逢兩煞"}, {1980, 6, 1, 12, 0}},
    // Month 辛巳: 太陽 in 巳, 天梁 and the 文 stars in 丑, 化祿 巨門 on 亥.
    {1901, 1, 1, 10, kMan, YearMonth, {"陽梁昌(曲)祿", "三奇加會", "丹墀桂墀"}, {}, {1980, 6, 1, 12, 0}},
    // Minor-limit month: 戌, stem 辛; 貪狼 there, but 火星 and 鈴星 outside the group.
    {1901, 1, 1, 10, kMan, MinorMonth, {}, {}, {1980, 6, 1, 12, 0}},
};
// clang-format on

TEST(PatternsOnRealCharts, EachChartShowsExactlyItsNames) {
    for (const RealChart& c : kRealCharts) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" +
                     std::to_string(c.day) + " hour " + std::to_string(c.hourPeriod) + " sex " +
                     std::to_string(c.sex) + " view " + std::to_string(c.view));
        EXPECT_EQ(shownOn(c), (ShownPatterns{c.auspicious, c.inauspicious}));
    }
}

}  // namespace
}  // namespace orv::test
