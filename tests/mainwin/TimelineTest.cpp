// The life's timeline of a known person: 王小明, born 21 August 1975 (乙卯, a yin year) at 丑,
// a man, so his decades run backward from the life palace on 未; his bureau is 木三局, so the
// first decade holds the ages 3-12. Born after 立春, age 1 is 1975.

#include <gtest/gtest.h>

#include "MainWinFixtures.h"
#include "mainwin/Timeline.h"

namespace orv {
namespace {

TEST(Timeline, DecadesRunBackwardFromTheLifePalaceForAYinYearMan) {
    const MainWindowModel model = test::personChart(test::person("王小明", 1, 1975, 8, 21, 2));
    ASSERT_EQ(model.values().bureauNumber, 3);
    const auto decades = decadesOf(model.chart(), model.values().bureauNumber);
    ASSERT_EQ(decades.size(), 12u);
    const auto b = [](int n) { return Branch::of(n); };
    // 命宮 on 未, then 午 (兄弟 stands one branch back), 巳 ..: the decade palaces are the
    // natal palaces in order.
    EXPECT_EQ(decades[0], (DecadeRow{0, b(8), 1, 3, 12, 1977, 1986}));
    EXPECT_EQ(decades[1], (DecadeRow{1, b(7), 2, 13, 22, 1987, 1996}));
    EXPECT_EQ(decades[11], (DecadeRow{11, b(9), 12, 113, 122, 2087, 2096}));

    // The fifth decade, ages 43-52 on 卯 (財帛), holds 2017-2026: 2017 is 丁酉, falling on 酉
    // (福德); 2026 is 丙午, falling on 午 (兄弟).
    const auto years = yearsOf(model.chart(), decades[4]);
    ASSERT_EQ(years.size(), 10u);
    EXPECT_EQ(years.front(), (YearRow{2017, 43, Stem::of(4), b(10), 11}));
    EXPECT_EQ(years.back(), (YearRow{2026, 52, Stem::of(3), b(7), 2}));
}

TEST(Timeline, ABirthInJanuaryBelongsToTheYearBefore) {
    // 10 January 1990 is still the 己巳 year: age 1 is 1989.
    const MainWindowModel model = test::personChart(test::person("林", 0, 1990, 1, 10, 7));
    const auto decades = decadesOf(model.chart(), model.values().bureauNumber);
    ASSERT_FALSE(decades.empty());
    EXPECT_EQ(decades[0].firstYear, 1989 + decades[0].firstAge - 1);
}

TEST(Timeline, NothingWithoutABirth) {
    EXPECT_TRUE(decadesOf(ChartRecord{}, 3).empty());
}

}  // namespace
}  // namespace orv
