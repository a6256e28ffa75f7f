#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "MainWinFixtures.h"
#include "flying/JiReport.h"
#include "mainwin/DateSearch.h"

namespace orv {
namespace {

PersonEntry wang() {
    return test::person("王小明", 1, 1975, 3, 5, 7);
}

// True as soon as one LZ flag is set in one cell. The tests use it both to show that badges were
// there and to show that they are gone.
bool anyBadge(const MainWindowModel& model) {
    for (const CellControls& cell : model.state().cells) {
        for (const bool shown : cell.LZ) {
            if (shown) return true;
        }
    }
    return false;
}

TEST(Sources, DateSourceLeavesTheFlyingViewFirst) {
    MainWindowModel model = test::personChart(wang());
    model.clickStarView(1);
    ASSERT_EQ(model.flyingStarView(), true);
    ASSERT_TRUE(anyBadge(model)) << "the chart must show badges for the check to mean much";
    // Leaves the natal view first, so that the return to it below is an effect of the source
    // change and not the starting state.
    model.clickView(3);
    model.clickSource(1);
    const MainWindowState& s = model.state();
    EXPECT_EQ(s.Option4, 0);
    EXPECT_EQ(model.flyingStarView(), false);
    EXPECT_FALSE(anyBadge(model));
    for (const CellControls& cell : s.cells) EXPECT_EQ(cell.Lab08Background, "#FFFFFF");
    EXPECT_EQ(model.values().personChartCast, false);
    EXPECT_EQ(s.Option2, 0) << "the date source has only the natal view";
    EXPECT_EQ(model.view(), View::Natal);
    EXPECT_FALSE(s.viewGroupEnabled);
    EXPECT_FALSE(s.Command1Enabled);
    EXPECT_FALSE(s.Command5Enabled);
    EXPECT_TRUE(s.dateBarEnabled);
    EXPECT_EQ(s.Label6[1], "");
    // The source change only opens the prompt. The form and Command5 stay disabled until
    // confirmSex, which the next test follows.
    EXPECT_EQ(s.dialog, Dialog::SexPrompt);
    EXPECT_FALSE(s.formEnabled);
}

TEST(Sources, SexPromptCastsTheDateBarsMomentWithoutAName) {
    MainWindowModel model = test::personChart(wang());
    model.clickSource(1);
    model.confirmSex(Sex::Female);
    const MainWindowState& s = model.state();
    EXPECT_TRUE(s.formEnabled);
    EXPECT_EQ(s.dialog, Dialog::None);
    EXPECT_TRUE(s.Command5Enabled);
    EXPECT_EQ(test::isoDate(model.values().dateLower), "1901-1-1");
    EXPECT_EQ(test::chartDate(model), "2026-1-2") << "the date in the date bar";
    EXPECT_EQ(model.chart().PersonName, "");
    EXPECT_EQ(model.chart().BirthInfo(5, 2), 0);
    // 2026-01-02 is still in the 乙巳 year: yin.
    EXPECT_EQ(s.Label6[0], "【本命命盤】   命主     (陰女)   虛歲");
    EXPECT_EQ(s.Label6[1], "");
    // The date's chart records its own natal marks, not the last person's.
    EXPECT_EQ(model.values().natalMarkBranches, model.values().marks.branches);
    EXPECT_NE(model.values().natalMarkBranches,
              test::personChart(wang()).values().natalMarkBranches);
}

// A person list or a sex prompt closed without a cast gives back the window as it was: the
// chart, its source and view, and a date bar that still moves the views.
TEST(Sources, ADialogClosedWithoutACastLeavesTheWindowAsItWas) {
    struct Case {
        const char* what;
        int source;  // the chart on screen: 0 a person's, 1 a date's
        std::function<void(MainWindowModel&)> open;
    };
    const Case cases[] = {
        {"使用者資料 over a person", 0, [](MainWindowModel& m) { m.clickPersons(); }},
        {"擇盤 over a person", 0, [](MainWindowModel& m) { m.clickSource(1); }},
        {"使用者 over a date", 1, [](MainWindowModel& m) { m.clickSource(0); }},
    };
    for (const Case& c : cases) {
        MainWindowModel model = test::personChart(wang());
        if (c.source == 1) {
            model.clickSource(1);
            model.confirmSex(Sex::Female);
        } else {
            model.clickView(3);
            model.clickStarView(1);
        }
        const MainWindowState before = model.state();
        const ChartRecord chart = model.chart();
        const WindowValues values = model.values();
        c.open(model);
        ASSERT_NE(model.state().dialog, Dialog::None) << c.what;
        model.dialogClosed();
        EXPECT_EQ(model.state(), before) << c.what;
        EXPECT_EQ(model.chart(), chart) << c.what;
        EXPECT_EQ(model.values(), values) << c.what;
        // The date bar still moves what is shown.
        model.setDateBar(2030, 6, 1, 7);
        EXPECT_NE(model.state(), before) << c.what;
    }
}

// 15 Apr 2010 at 辰: the birth year's 忌 stands on 丑, a storehouse, so the 忌 report names
// <<入庫忌>>; 王小明's stands on 巳, which is none.
constexpr int kStorehouseJi[] = {2010, 4, 15, 5};

MainWindowModel flyingDateChart(MainWindowModel model, const int (&date)[4]) {
    model.clickSource(1);
    model.confirmSex(Sex::Male);
    model.setDateBar(date[0], date[1], date[2], date[3]);
    model.clickStarView(1);
    return model;
}

// Every cast records the natal 祿 權 科 忌 of the chart just cast, where its birth year stem's
// stars stand, whatever chart and view came before; the 忌 report and the date search read them.
TEST(Sources, ADateChartsReportReadsItsOwnNatalMarks) {
    MainWindowModel fresh = test::newModel();
    fresh.startUp(test::kClock, false);
    fresh = flyingDateChart(std::move(fresh), kStorehouseJi);
    const WindowValues& own = fresh.values();
    EXPECT_EQ(own.natalMarkBranches, own.marks.branches) << "the date source shows its natal marks";
    EXPECT_EQ(own.natalMarkBranches[3].number(), 2);
    EXPECT_NE(fresh.state().Text1.find(jiHeading(12)), std::string::npos) << fresh.state().Text1;
    const NatalReading reading = readNatalView(fresh.chart(), fresh.names());
    EXPECT_NE(std::find(reading.jiRules.begin(), reading.jiRules.end(), 12), reading.jiRules.end())
        << "the date search reads the same natal 忌";

    // After a person's chart, shown in the year view and in the natal one.
    for (const int view : {static_cast<int>(View::Year), static_cast<int>(View::Natal)}) {
        MainWindowModel person = test::personChart(wang());
        person.clickView(view);
        ASSERT_EQ(person.values().natalMarkBranches[3].number(), 6);
        const MainWindowModel after = flyingDateChart(std::move(person), kStorehouseJi);
        EXPECT_EQ(after.values().natalMarkBranches, own.natalMarkBranches) << view;
        EXPECT_EQ(after.state().Text1, fresh.state().Text1) << view;
    }
}

TEST(Sources, PersonCastBoundsTheDateBarByTheBirth) {
    MainWindowModel model = test::personChart(wang());
    EXPECT_EQ(test::isoDate(model.values().dateLower), "1975-3-5");
    EXPECT_EQ(model.values().personChartCast, true);
    EXPECT_TRUE(model.state().Command5Enabled);
    // The date state describes the date bar (now), the birth record the birth.
    EXPECT_EQ(model.chart().DateState.SolarYear, 2026);
    EXPECT_EQ(test::chartDate(model), "1975-3-5");

    // Back to the person source: the list opens and nothing is cast until it casts.
    model.clickSource(1);
    // This cast in the date source moves the lower bound away from the birth, so the bound checked
    // at the end must come from the second person.
    model.confirmSex(Sex::Male);
    model.clickSource(0);
    EXPECT_EQ(model.state().dialog, Dialog::PersonList);
    // Choosing the person source does not bring the earlier person's chart back into force; the
    // flag waits for castPerson.
    EXPECT_EQ(model.values().personChartCast, false);
    EXPECT_TRUE(model.state().viewGroupEnabled);
    model.castPerson(test::person("乙", 0, 1990, 12, 31, 13), test::kClock);
    EXPECT_EQ(test::isoDate(model.values().dateLower), "1990-12-31");
    EXPECT_EQ(model.state().Option1, 0);
}

// Two date charts whose flying views differ: 1 Jan 2000 and 17 Jul 1983, both at 辰.
constexpr int kFirst[] = {2000, 1, 1, 5};
constexpr int kSecond[] = {1983, 7, 17, 5};

// The flying view is switched on while the first chart is shown, so the second is cast with that
// view already active. The array references accept exactly four values: year, month, day and hour
// period.
MainWindowModel flyingDateChartAfter(const int (&first)[4], const int (&second)[4]) {
    MainWindowModel model = test::dateChart(first[0], first[1], first[2], first[3], 1);
    model.clickStarView(1);
    model.setDateBar(second[0], second[1], second[2], second[3]);
    return model;
}

TEST(Sources, CastInTheFlyingViewShowsOnlyTheNewChart) {
    const MainWindowModel cast = flyingDateChartAfter(kFirst, kSecond);
    ASSERT_EQ(test::chartDate(cast), "1983-7-17");
    EXPECT_EQ(cast.flyingStarView(), true);

    // The copy is clicked and the original left alone. Going to the normal view and back repaints
    // the cells, so a mark left over from the first chart would show as a difference.
    MainWindowModel clicked = cast;
    clicked.clickStarView(0);
    clicked.clickStarView(1);
    test::expectSameScreen(cast, clicked, "then 一般 and 飛星 clicked");

    // And the same as the second chart with the flying view chosen after its cast.
    MainWindowModel fresh = test::dateChart(kSecond[0], kSecond[1], kSecond[2], kSecond[3], 1);
    fresh.clickStarView(1);
    for (std::size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(cast.state().cells[i], fresh.state().cells[i]) << "cell " << i;
    }

    // The two charts differ in their flying marks, so the earlier chart's would show.
    MainWindowModel first = test::dateChart(kFirst[0], kFirst[1], kFirst[2], kFirst[3], 1);
    first.clickStarView(1);
    // Guards the comparisons above: if both charts had the same badges and Lab08 texts, leftovers
    // of the first could not be noticed.
    bool differ = false;
    for (std::size_t i = 0; i < 12; ++i) {
        differ = differ || first.state().cells[i].LZ != fresh.state().cells[i].LZ ||
                 first.state().cells[i].Lab08 != fresh.state().cells[i].Lab08;
    }
    EXPECT_TRUE(differ);
}

TEST(Sources, FlyingViewRepaintsItsCellsAndTheNormalViewRestoresThem) {
    MainWindowModel model = test::personChart(wang());
    // A copy taken before the switch, as the reference for both directions.
    const MainWindowModel normal = model;
    model.clickStarView(1);
    // This refers to the model's live state, so the same name shows the flying view here and the
    // restored cells after the second click.
    const MainWindowState& s = model.state();
    for (std::size_t i = 0; i < 12; ++i) {
        // The flying view empties Lab07 but must leave Lab04 and Lab09 as they were.
        EXPECT_EQ(s.cells[i].Lab07, "") << i;
        EXPECT_EQ(s.cells[i].Lab04, normal.state().cells[i].Lab04) << i;
        EXPECT_EQ(s.cells[i].Lab09, normal.state().cells[i].Lab09) << i;
    }
    model.clickStarView(0);
    // Whole cells are compared, so Lab07 must be filled again and the badges must be back to their
    // earlier state.
    for (std::size_t i = 0; i < 12; ++i) EXPECT_EQ(s.cells[i], normal.state().cells[i]) << i;
}

}  // namespace
}  // namespace orv
