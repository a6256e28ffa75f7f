#include "mainwin/DateSearch.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <thread>
#include <vector>

#include "MainWinFixtures.h"
#include "flying/JiReport.h"

namespace orv {
namespace {
using namespace std::chrono;

// The window's pattern captions split into names.
std::vector<std::string> splitNames(const std::string& text) {
    std::vector<std::string> names;
    const std::string space = "\u3000";
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(space, from)) != std::string::npos;) {
        if (at > from) names.push_back(text.substr(from, at - from));
        from = at + space.size();
    }
    if (from < text.size()) names.push_back(text.substr(from));
    return names;
}

// The "<<…>>" headings of the window's text pane, as rule numbers.
std::vector<int> headingRules(const std::string& text) {
    std::vector<int> rules;
    for (std::size_t at = 0; (at = text.find("<<", at)) != std::string::npos;) {
        const std::size_t end = text.find(">>", at);
        const std::string heading = text.substr(at, end + 2 - at);
        int rule = 0;
        for (int n = 1; n <= kJiRuleCount; ++n) {
            if (jiHeading(n) == heading) rule = n;
        }
        EXPECT_NE(rule, 0) << heading;
        rules.push_back(rule);
        at = end + 2;
    }
    return rules;
}

TEST(DateSearch, ReadsTheNatalViewAsTheWindowShowsIt) {
    std::mt19937 random(20270101);
    const sys_days first{year{1901} / 1 / 1};
    const sys_days last{year{2049} / 12 / 31};
    std::uniform_int_distribution<int> day(0, static_cast<int>((last - first).count()));
    std::uniform_int_distribution<int> hour(1, 13);
    int withPatterns = 0, withHeadings = 0;
    for (int i = 0; i < 300; ++i) {
        const year_month_day d{first + days{day(random)}};
        const int y = static_cast<int>(d.year());
        const int m = static_cast<int>(static_cast<unsigned>(d.month()));
        const int dd = static_cast<int>(static_cast<unsigned>(d.day()));
        const int h = hour(random);
        const int sex = i % 2;
        const MainWindowModel model = test::dateChart(y, m, dd, h, sex);
        const ChartRecord chart = test::castOf(y, m, dd, h, sex);
        const NatalReading reading = readNatalView(chart, test::shippedNames());
        std::vector<std::string> shown = splitNames(model.state().Label7);
        for (std::string& name : splitNames(model.state().Label8)) shown.push_back(name);
        const std::string where = std::to_string(y) + "-" + std::to_string(m) + "-" +
                                  std::to_string(dd) + " hour " + std::to_string(h);
        EXPECT_EQ(reading.patterns, shown) << where;
        EXPECT_EQ(reading.jiRules, headingRules(model.state().Text1)) << where;
        withPatterns += shown.empty() ? 0 : 1;
        withHeadings += reading.jiRules.empty() ? 0 : 1;
    }
    // The comparison means something only when the charts show patterns and headings.
    EXPECT_GT(withPatterns, 100);
    EXPECT_GT(withHeadings, 100);
}

}  // namespace
}  // namespace orv
