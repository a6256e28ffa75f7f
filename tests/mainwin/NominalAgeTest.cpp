// The nominal age (虛歲) past sixty: the year pillars count the age within a sixty-year cycle and
// the lunar years tell how many cycles were lived, also in the weeks between 立春 and the lunar
// new year, when the two kinds of year disagree. Each expected age is the Gregorian year of the
// date's year pillar less that of the birth's, plus one: 立春 1901 is 4 February and its new
// year 19 February; 1940: 5 and 8 February; 2021: 3 and 12 February; 2032: 4 and 11 February.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MainWinFixtures.h"
#include "mainwin/ChartText.h"
#include "mainwin/Timeline.h"

namespace orv {
namespace {

struct AgeCase {
    const char* what;
    int bornYear, bornMonth, bornDay;
    Clock date;
    int age;
};

const std::vector<AgeCase> kCases = {
    // Born after 立春 1940, before its new year: in 1999 he is 60, not 120.
    {"born between 立春 and the new year", 1940, 2, 7, {1999, 4, 7, 10, 0}, 60},
    // On a date between 立春 2032 and its new year she is 61, not 1.
    {"a date between 立春 and the new year", 1972, 4, 16, {2032, 2, 10, 10, 0}, 61},
    {"past 120", 1901, 3, 1, {2049, 6, 1, 10, 0}, 149},
    {"past 120, both between 立春 and the new year", 1901, 2, 10, {2021, 2, 10, 10, 0}, 121},
    {"two cycles to the day", 1905, 6, 1, {2025, 6, 1, 10, 0}, 121},
    {"the last year of the second cycle", 1905, 6, 1, {2024, 6, 1, 10, 0}, 120},
};

TEST(NominalAge, PastSixtyEveryCaptionShowsTheAgeLived) {
    for (const AgeCase& c : kCases) {
        const MainWindowModel model = test::personChart(
            test::person("長壽", 1, c.bornYear, c.bornMonth, c.bornDay, 7), c.date);
        ASSERT_EQ(model.chart().BirthInfo.solarYear(), c.bornYear) << c.what;
        EXPECT_EQ(model.values().nominalAge, c.age) << c.what;
        EXPECT_EQ(model.state().Label6[1], std::to_string(c.age)) << c.what;
        const std::string list = chartText(model, TextForm::List);
        EXPECT_NE(list.find("虛歲：" + std::to_string(c.age) + "\n"), std::string::npos)
            << c.what << "\n"
            << list;
    }
}

// The timeline counts its ages by Gregorian years from the first year of life; the decade that
// holds the nominal age holds the date's year too (each date lies after its year's 立春), with
// the same age, and the decade view stands on that decade's palace. Twelve decades end before
// 130, so an age past them has no decade to hold it.
TEST(NominalAge, TheDecadeOfTheAgeHoldsTheDatesYear) {
    for (const AgeCase& c : kCases) {
        MainWindowModel model = test::personChart(
            test::person("長壽", 1, c.bornYear, c.bornMonth, c.bornDay, 7), c.date);
        const int year = c.date.year;
        const auto decades = decadesOf(model.chart(), model.values().bureauNumber);
        ASSERT_EQ(decades.size(), 12u) << c.what;
        if (c.age > decades.back().lastAge) continue;
        const DecadeRow* holding = nullptr;
        for (const DecadeRow& d : decades) {
            if (d.firstAge <= c.age && c.age <= d.lastAge) holding = &d;
        }
        ASSERT_NE(holding, nullptr) << c.what;
        EXPECT_LE(holding->firstYear, year) << c.what;
        EXPECT_GE(holding->lastYear, year) << c.what;
        for (const YearRow& row : yearsOf(model.chart(), *holding)) {
            if (row.year == year) {
                EXPECT_EQ(row.age, c.age) << c.what;
            }
        }
        model.clickView(static_cast<int>(View::Decade));
        EXPECT_EQ(model.values().viewLifeBranch, holding->branch) << c.what;
    }
}

}  // namespace
}  // namespace orv
