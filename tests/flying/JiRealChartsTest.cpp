// The 忌 report on charts cast from the shipped data, read as the window shows it: a person
// cast from the person list, the 飛星 star view, the view chosen, and the headings of the report
// in the text pane. Each chart lists every heading its report holds, so a rule that holds on
// more charts than it should adds a heading somewhere here.
//
// The dates were found with tools/chart-search; each chart's headings were checked against the
// rules and the chart's flying table (orvane-cast --json --flying prints it). Together the
// charts show every heading, each of the decade view's three in a decade view only.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlyFixtures.h"
#include "mainwin/MainWinFixtures.h"

namespace orv::test {
namespace {

enum View { Natal = 0, Decade = 1, Year = 3 };
constexpr int kMan = 1;
constexpr int kWoman = 0;

struct JiChart {
    int year, month, day, hourPeriod, sex;
    View view;
    std::vector<std::string> headings;  // in the report's order, without their << >>
    Clock at = kClock;  // the program's clock, which places the decade and year views
};

// The headings of the report in the text pane, each without its << >>.
std::vector<std::string> headingsShownOn(const JiChart& c) {
    MainWindowModel model =
        personChart(person("", c.sex, c.year, c.month, c.day, c.hourPeriod), c.at);
    model.clickStarView(1);
    if (c.view != Natal) model.clickView(c.view);
    std::vector<std::string> names;
    for (const std::string& heading : headingsIn(model.state().Text1))
        names.push_back(heading.substr(2, heading.size() - 4));
    return names;
}

// clang-format off
const JiChart kJiCharts[] = {
    // Men in the natal view.
    {1901, 1, 1, 1, kMan, Natal, {"連環忌", "交會忌", "循環忌", "射出忌", "糾纏忌", "退馬四化"}},
    {1901, 1, 1, 2, kMan, Natal, {"自化忌", "連環忌", "交會忌", "祿來忌", "拆馬忌", "糾纏忌", "退馬四化"}},
    {1901, 1, 1, 4, kMan, Natal, {"自化忌", "連環忌", "交會忌", "水命忌", "入庫忌", "糾纏忌", "退馬四化", "進馬四化"}},
    {1901, 1, 1, 6, kMan, Natal, {"自化忌", "交會忌", "循環忌", "射出忌", "水命忌", "祿來忌", "祿忌沖", "拆馬忌", "糾纏忌", "退馬四化", "進馬四化"}},
    {1901, 1, 1, 8, kMan, Natal, {"自化忌", "交會忌", "射出忌", "洩水忌", "洩庫忌", "拆馬忌", "糾纏忌", "退馬四化", "進馬四化"}},
    {1901, 1, 1, 10, kMan, Natal, {"自化忌", "連環忌", "交會忌", "祿來忌", "拆馬忌", "糾纏忌", "退馬四化"}},
    {1901, 1, 1, 12, kMan, Natal, {"自化忌", "互化忌", "交會忌", "循環忌", "水命忌", "糾纏忌", "退馬四化", "進馬四化"}},
    {1901, 2, 4, 2, kMan, Natal, {"自化忌", "交會忌", "射出忌", "逆水忌", "祿來忌", "糾纏忌"}},
    // Men in the decade view: 1901-01-01 子 at 50 (the fifth decade, on 辰); 1901-01-01 丑 at 10
    // (the first decade, on the life palace 亥).
    {1901, 1, 1, 1, kMan, Decade, {"連環忌", "交會忌", "循環忌", "射出忌", "糾纏忌", "退馬四化", "同位忌"}, {1950, 7, 1, 12, 0}},
    {1901, 1, 1, 2, kMan, Decade, {"自化忌", "連環忌", "交會忌", "祿來忌", "拆馬忌", "糾纏忌", "退馬四化", "同位忌", "反弓忌"}, {1909, 7, 1, 12, 0}},
    // One man in the natal, decade and year views: only the decade view adds the decade lists.
    {1901, 1, 2, 2, kMan, Natal, {"自化忌", "交會忌", "祿來忌", "拆馬忌", "糾纏忌", "退馬四化"}, {1909, 7, 1, 12, 0}},
    {1901, 1, 2, 2, kMan, Decade, {"自化忌", "交會忌", "祿來忌", "拆馬忌", "糾纏忌", "退馬四化", "同位忌", "回歸祿", "反弓忌"}, {1909, 7, 1, 12, 0}},
    {1901, 1, 2, 2, kMan, Year, {"自化忌", "交會忌", "祿來忌", "拆馬忌", "糾纏忌", "退馬四化"}, {1909, 7, 1, 12, 0}},
    // A year view holds the natal lists only.
    {1960, 1, 1, 8, kMan, Year, {"自化忌", "交會忌", "循環忌", "射出忌", "逆水忌", "水命忌", "祿來忌", "拆馬忌", "糾纏忌", "退馬四化", "進馬四化"}, {1999, 8, 15, 9, 30}},
    // Women in the natal view.
    {1960, 3, 1, 1, kWoman, Natal, {"自化忌", "交會忌", "循環忌", "祿來忌", "拆馬忌", "糾纏忌", "退馬四化"}},
    {1960, 3, 1, 3, kWoman, Natal, {"連環忌", "交會忌", "射出忌", "祿來忌", "拆馬忌", "糾纏忌", "進馬四化"}},
    {1960, 3, 1, 7, kWoman, Natal, {"自化忌", "連環忌", "交會忌", "射出忌", "洩水忌", "洩庫忌", "拆馬忌", "糾纏忌", "進馬四化"}},
    {1960, 3, 1, 9, kWoman, Natal, {"交會忌", "循環忌", "射出忌", "水命忌", "祿來忌", "退馬四化"}},
    {1960, 3, 1, 12, kWoman, Natal, {"自化忌", "互化忌", "交會忌", "循環忌", "射出忌", "糾纏忌", "進馬四化"}},
    {1960, 3, 2, 4, kWoman, Natal, {"自化忌", "交會忌", "循環忌", "射出忌", "祿來忌", "祿忌沖", "拆馬忌", "糾纏忌", "退馬四化"}},
    {1960, 3, 4, 9, kWoman, Natal, {"自化忌", "交會忌", "循環忌", "入庫忌", "糾纏忌", "退馬四化", "進馬四化"}},
    {1961, 2, 4, 9, kWoman, Natal, {"自化忌", "連環忌", "交會忌", "射出忌", "逆水忌", "祿來忌", "拆馬忌", "糾纏忌"}},
    // Women in the decade view.
    {1975, 6, 1, 2, kWoman, Decade, {"自化忌", "交會忌", "射出忌", "逆水忌", "拆馬忌", "糾纏忌", "反弓忌"}},
    {1975, 6, 1, 3, kWoman, Decade, {"自化忌", "交會忌", "射出忌", "拆馬忌", "糾纏忌", "進馬四化", "同位忌"}},
    {1975, 6, 2, 5, kWoman, Decade, {"交會忌", "循環忌", "射出忌", "祿來忌", "入庫忌", "糾纏忌", "進馬四化", "回歸祿"}},
    // Charts one condition short of a heading, which must not show it.
    // 水命忌: 辰, the life palace, shoots 忌 opposite, but onto 戌 where the birth year's 忌 is.
    {1901, 1, 1, 9, kMan, Natal, {"自化忌", "交會忌", "洩水忌", "祿來忌", "洩庫忌", "拆馬忌", "糾纏忌", "退馬四化", "進馬四化"}},
    // 循環忌: 丑 and 未 fly 忌 into each other, but stand opposite.
    {1930, 1, 24, 10, kMan, Natal, {"自化忌", "互化忌", "交會忌", "射出忌", "祿來忌", "入庫忌", "拆馬忌", "糾纏忌"}},
    // 祿來忌: 巳's 忌 goes to 亥 and 亥's 祿 comes back, but across the chart.
    {1930, 1, 12, 8, kMan, Natal, {"自化忌", "交會忌", "射出忌", "洩水忌", "祿忌沖", "拆馬忌", "糾纏忌", "退馬四化"}},
    // 反弓忌: at 66 the decade trine palace 亥 flies 忌 two on, to 丑, but the decade stands on 卯,
    // the natal 遷移.
    {1901, 1, 1, 4, kMan, Decade, {"自化忌", "連環忌", "交會忌", "水命忌", "入庫忌", "糾纏忌", "退馬四化", "進馬四化", "同位忌"}, {1965, 7, 1, 12, 0}},
};
// clang-format on

TEST(JiReportOnRealCharts, EachChartShowsExactlyItsHeadings) {
    for (const JiChart& c : kJiCharts) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" +
                     std::to_string(c.day) + " hour " + std::to_string(c.hourPeriod) + " sex " +
                     std::to_string(c.sex) + " view " + std::to_string(c.view));
        EXPECT_EQ(headingsShownOn(c), c.headings);
    }
}

}  // namespace
}  // namespace orv::test
