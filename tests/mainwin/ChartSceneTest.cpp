// The chart scene of known charts against what a practitioner lists for them, and the grid
// written from it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MainWinFixtures.h"
#include "mainwin/ChartScene.h"
#include "mainwin/ChartText.h"
#include "mainwin/StarGroups.h"
#include "shared/Utf8.h"

namespace orv {
namespace {

using test::person;
using test::personChart;

// 1975-08-21 丑時, a man: lunar 乙卯 year, month 7 day 15. The life palace counts seven months
// forward from 寅 and one hour back: 未, stemmed 癸 by 乙's 戊寅; 癸未 is 楊柳木, a wood bureau
// of three. Day 15 of a three bureau puts 紫微 on 午, 天府 across on 戌. A yin man runs backward:
// the decades 3-12 on 未, 13-22 on 午 .. 43-52 on 卯.
const Clock kAt{2026, 12, 22, 10, 0};
MainWindowModel wangXiaoMing() {
    return personChart(person("王小明", 1, 1975, 8, 21, 2), kAt);
}

const SceneCell& cellOn(const ChartScene& scene, int branch) {
    return scene.cells[static_cast<std::size_t>(branch - 1)];
}

std::vector<std::string> starNames(const SceneCell& cell, StarGroup group, const Names& names) {
    std::vector<std::string> out;
    for (const SceneStar& star : cell.stars) {
        if (starGroupOf(star.id).group == group) out.push_back(names.star(star.id));
    }
    return out;
}

TEST(ChartScene, TheCellsOfAKnownChart) {
    const MainWindowModel model = wangXiaoMing();
    const ChartScene scene = model.scene();
    const Names& names = model.names();
    // By branch from 子: the palaces counted backward from 命宮 on 未, the stems forward from 乙's
    // 戊寅, the decades back from 3-12 on 未, and the main stars of the 紫微 series back from 午
    // and the 天府 series forward from 戌.
    const char* palaces[] = {"交友", "遷移", "疾厄", "財帛", "子女", "夫妻",
                             "兄弟", "命宮", "父母", "福德", "田宅", "官祿"};
    const char* stems[] = {"戊", "己", "戊", "己", "庚", "辛", "壬", "癸", "甲", "乙", "丙", "丁"};
    const int decades[] = {73, 63, 53, 43, 33, 23, 13, 3, 113, 103, 93, 83};
    const std::vector<std::vector<std::string>> mainStars = {{"貪狼"},         {"天同", "巨門"},
                                                             {"武曲", "天相"}, {"太陽", "天梁"},
                                                             {"七殺"},         {"天機"},
                                                             {"紫微"},         {},
                                                             {"破軍"},         {},
                                                             {"廉貞", "天府"}, {"太陰"}};
    for (int b = 1; b <= 12; ++b) {
        SCOPED_TRACE(names.branch(b));
        const SceneCell& cell = cellOn(scene, b);
        const auto i = static_cast<std::size_t>(b - 1);
        EXPECT_EQ(names.palace(cell.natalPalace), palaces[i]);
        EXPECT_EQ(names.stem(cell.stem.number()), stems[i]);
        EXPECT_EQ(cell.decadeFirstAge, decades[i]);
        EXPECT_EQ(starNames(cell, StarGroup::Main, names), mainStars[i]);
        EXPECT_EQ(cell.bodyPalace, b == 10) << "the body palace: seven months and one hour on";
        EXPECT_EQ(cell.viewPalace, 0) << "the natal view names no second palace";
    }
    // 乙: 祿存 on 卯 with 擎羊 after it on 辰 and 陀羅 before it on 寅; 丑時 puts 文曲 on 巳.
    const auto has = [&](int b, StarGroup g, const char* star) {
        const auto stars = starNames(cellOn(scene, b), g, names);
        return std::ranges::find(stars, star) != stars.end();
    };
    EXPECT_TRUE(has(4, StarGroup::Auxiliary, "祿存"));
    EXPECT_TRUE(has(5, StarGroup::Malefic, "擎羊"));
    EXPECT_TRUE(has(3, StarGroup::Malefic, "陀羅"));
    EXPECT_TRUE(has(6, StarGroup::Auxiliary, "文曲"));
    // The year's marks: 天機化祿 beside 天機 on 巳, 天梁化權 beside 天梁 on 卯, and none beside a
    // star elsewhere.
    EXPECT_EQ(viewMarksOn(scene, Branch::of(6), 2), (MarkSet{true, false, false, false}));
    EXPECT_EQ(viewMarksOn(scene, Branch::of(4), 12), (MarkSet{false, true, false, false}));
    EXPECT_EQ(viewMarksOn(scene, Branch::of(4), 2), MarkSet{});
    // 三方四正 of 未: 丑 across, the trines 卯 and 亥, and the line between them.
    ASSERT_TRUE(scene.lines);
    EXPECT_EQ((*scene.lines)[0], (SceneLine{Branch::of(8), Branch::of(2)}));
    EXPECT_EQ((*scene.lines)[3], (SceneLine{Branch::of(12), Branch::of(4)}));
    ASSERT_TRUE(scene.centre.birth);
    EXPECT_EQ(names.field(11, scene.centre.birth->bureauElement), "木三局");
    EXPECT_EQ(scene.centre.age, 52);
}

TEST(ChartScene, TheDecadeViewNamesItsPalacesAndMarksItsStem) {
    MainWindowModel model = wangXiaoMing();
    model.clickView(static_cast<int>(View::Decade));
    const ChartScene scene = model.scene();
    // Aged 52: the decade on 卯, stem 己: 武曲化祿 on 寅, 天梁化科 on 卯.
    EXPECT_EQ(cellOn(scene, 4).viewPalace, 1);
    EXPECT_EQ(cellOn(scene, 3).viewPalace, 2) << "its 兄弟 one palace back";
    EXPECT_EQ(cellOn(scene, 5).viewPalace, 12) << "its 父母 one palace on";
    EXPECT_EQ(viewMarksOn(scene, Branch::of(3), 4), (MarkSet{true, false, false, false}));
    EXPECT_EQ(viewMarksOn(scene, Branch::of(4), 12), (MarkSet{false, false, true, false}));
    EXPECT_EQ(scene.natalMarks.stars[0], 2) << "the year's marks stay 乙's";
}

TEST(ChartScene, TheFlyingViewShowsSelfTransformationsAndOppositeFlights) {
    MainWindowModel model = wangXiaoMing();
    ChartScene plain = model.scene();
    // 申's stem 甲 transforms 破軍 (權), which stands on 申 itself, and 武曲 (科) across on 寅;
    // 巳's 辛 transforms 文曲 (科) on 巳.
    EXPECT_EQ(cellOn(plain, 9).selfTransformed, MarkSet{}) << "shown only in the flying view";
    model.clickStarView(1);
    const ChartScene flying = model.scene();
    EXPECT_EQ(cellOn(flying, 9).selfTransformed, (MarkSet{false, true, false, false}));
    EXPECT_EQ(cellOn(flying, 9).toOpposite, (MarkSet{false, false, true, false}));
    EXPECT_EQ(cellOn(flying, 6).selfTransformed, (MarkSet{false, false, true, false}));
    EXPECT_FALSE(flying.lowerRowsShown);
    const std::string grid = chartText(model, TextForm::Grid);
    EXPECT_NE(grid.find("自化權"), std::string::npos);
    EXPECT_NE(grid.find("飛入對宮: 科"), std::string::npos);
}

// Two marks in one row, the earlier transformation on the later star: each stands right after
// its own star. 1971-01-15 申時 is in the lunar 庚戌 year: 太陰化科 and 天同化忌, both on 子.
TEST(ChartScene, TheGridWritesEachMarkAfterItsStar) {
    const MainWindowModel model = personChart(person("", 1, 1971, 1, 15, 9), kAt);
    const std::string grid = chartText(model, TextForm::Grid);
    EXPECT_NE(grid.find("天同旺[忌] 太陰廟[科]"), std::string::npos) << grid;
    // Whole characters only: every lead byte is followed by its continuation bytes.
    for (std::size_t at = 0; at < grid.size();) {
        const auto lead = static_cast<unsigned char>(grid[at]);
        const int n = utf8::sequenceLength(lead);
        ASSERT_TRUE(n > 1 || lead < 0x80) << "a broken character at byte " << at;
        for (int k = 1; k < n; ++k) {
            ASSERT_EQ(static_cast<unsigned char>(grid[at + static_cast<std::size_t>(k)]) & 0xC0,
                      0x80)
                << "a broken character at byte " << at;
        }
        at += static_cast<std::size_t>(n);
    }
}

}  // namespace
}  // namespace orv
