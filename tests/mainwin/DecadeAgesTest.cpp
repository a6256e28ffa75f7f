#include <gtest/gtest.h>

#include <vector>

#include "MainWinFixtures.h"
#include "engine/Decades.h"
#include "mainwin/ChartScene.h"
#include "mainwin/Timeline.h"

namespace orv {
namespace {

std::optional<int> firstAgeOn(const ChartScene& scene, Branch b) {
    for (const SceneCell& cell : scene.cells) {
        if (cell.branch == b) return cell.decadeFirstAge;
    }
    return std::nullopt;
}

TEST(DecadeAges, AKnownChartByTheRule) {
    // 王小明, 5 Mar 1975 at 午: 乙卯 year (yin), a man, 水二局, 命宮 on 申. His decades start at
    // 2 and run backward, ten years a palace.
    const MainWindowModel model = test::personChart(test::person("王小明", 1, 1975, 3, 5, 7));
    ASSERT_EQ(model.values().bureauNumber, 2);
    const ChartScene scene = model.scene();
    // By branch from 子.
    const int firstAges[] = {82, 72, 62, 52, 42, 32, 22, 12, 2, 112, 102, 92};
    for (int b = 1; b <= 12; ++b) {
        EXPECT_EQ(firstAgeOn(scene, Branch::of(b)), firstAges[b - 1]) << b;
    }
}

// The ages the cells show, the timeline's rows and the decade the age is read in all say the
// same, on charts that run either way.
TEST(DecadeAges, CellsTimelineAndTheInverseAgree) {
    const std::vector<PersonEntry> people = {
        test::person("陰男", 1, 1975, 3, 5, 7),
        test::person("火局", 1, 1985, 3, 3, 2),
        test::person("陽男", 1, 1984, 6, 15, 4),
        test::person("陽女", 0, 1990, 11, 20, 9),
    };
    for (const PersonEntry& who : people) {
        SCOPED_TRACE(who.name);
        const MainWindowModel model = test::personChart(who);
        const ChartRecord& chart = model.chart();
        const int bureau = model.values().bureauNumber;
        const ChartScene scene = model.scene();
        for (const DecadeRow& row : decadesOf(chart, bureau)) {
            EXPECT_EQ(firstAgeOn(scene, row.branch), row.firstAge) << row.index;
        }
        const Branch life = chart.PalaceTable.lifeBranch();
        for (int age = bureau; age <= 120; ++age) {
            const Branch b = decadeBranch(age, bureau, life, chart.BirthInfo.runsForward());
            const int first = firstAgeOn(scene, b).value_or(-100);
            EXPECT_TRUE(first <= age && age <= first + 9) << "age " << age;
        }
    }
}

}  // namespace
}  // namespace orv
