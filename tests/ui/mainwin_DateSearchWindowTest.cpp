// The 擇日 window: a query put together from the lists, a month searched, a match cast in the
// main window's date source, and a search of the whole table cancelled.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

#include "app/ui/Program.h"
#include "mainwin/ui/DateSearchWindow.h"
#include "mainwin/ui/MainWindow.h"
#include "support/TestData.h"
#include "ui/UiSupport.h"

namespace orv::ui {
namespace {

// Every run starts at this moment, so nothing on show depends on the machine's clock.
constexpr Clock kNow{2024, 6, 15, 10, 0};
const PersonEntry kWang{"王小明", Sex::Male, std::chrono::year{1975} / 8 / 21,
                        HourPeriod::fromNumber(2)};

// The program's "User" file is in Big5, while the literals here are UTF-8. The text must be
// encodable, since value() takes the result unconditionally.
std::string big5(const std::string& utf8) {
    return test::codec().encode(utf8).value();
}

// The program's settings in a folder of the test's own.
struct SettingsFolder {
    // setPath is static and counts for QSettings objects made after it, so this must run before
    // the program starts. The folder member is already built when the body runs.
    SettingsFolder() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(folder.path().string()));
    }
    test::TempFolder folder;
};

// The program with one person cast and the search window open. The constructor can only return
// early when the start or the action fails, which leaves window null, so each test asserts window
// before it uses get().
struct Opened {
    Opened() {
        data.copyShippedData();
        data.write("User", big5("王小明\t男\t1975\t8\t21\t丑  (01:00-02:59)\r\n"));
        program = Program::start(data.path(), [] { return kNow; });
        if (!program) return;
        main = &program->window();
        // Casts straight through the window, with no row picked in the person list. The tests so
        // begin on a person's chart, and a later move to the date source is a real change.
        main->castPerson(kWang);
        auto* action = main->findChild<QAction*>(QStringLiteral("showDateSearch"));
        if (!action) return;
        action->trigger();
        window = main->findChild<DateSearchWindow*>(QStringLiteral("DateSearchWindow"));
    }
    // Gives null when no child has both this name and this type.
    template <class W>
    W* get(const char* name) {
        return window->findChild<W*>(QLatin1String(name));
    }
    // Adds "命宮 有 star" by the same steps a user takes. The kind is set first because the choice
    // list is read for that kind. The ASSERT leaves only this helper: the calling test goes on and
    // notices the missing row by its own count.
    void addStarInLifePalace(const QString& star) {
        auto* kind = get<QComboBox>("SearchKind");
        test::choose(kind, kind->findText(QStringLiteral("星曜在宮")));
        auto* palace = get<QComboBox>("SearchChoice");
        test::choose(palace, palace->findText(QStringLiteral("命宮")));
        auto* stars = get<QComboBox>("SearchStar");
        const int at = stars->findText(star);
        ASSERT_GE(at, 0) << star.toStdString();
        stars->setCurrentIndex(at);
        QTest::mouseClick(get<QPushButton>("SearchAdd"), Qt::LeftButton);
    }
    void setRange(const QDate& from, const QDate& to) {
        get<QDateEdit>("SearchFrom")->setDate(from);
        get<QDateEdit>("SearchTo")->setDate(to);
    }

    // Members are destroyed from the last to the first, so the program goes before the message
    // catcher and the folders it uses. Keep program below them. The two raw pointers own nothing
    // and are valid only while the program keeps those windows.
    SettingsFolder settings;
    test::TempFolder data;
    test::Answers answers;
    std::unique_ptr<Program> program;
    MainWindow* main = nullptr;
    DateSearchWindow* window = nullptr;
};

TEST(DateSearchWindow, AMonthsSearchListsTheMatchesAndADoubleClickCastsOneInTheDateSource) {
    Opened o;
    ASSERT_NE(o.window, nullptr);
    EXPECT_TRUE(o.window->isVisible());
    EXPECT_EQ(o.get<QDateEdit>("SearchFrom")->date(), QDate(1901, 1, 1));
    EXPECT_EQ(o.get<QDateEdit>("SearchTo")->date(), QDate(2049, 12, 31));

    // A condition added and removed again leaves the list empty.
    o.addStarInLifePalace(QStringLiteral("太陽"));
    auto* conditions = o.get<QListWidget>("SearchConditions");
    ASSERT_EQ(conditions->count(), 1);
    EXPECT_EQ(conditions->item(0)->text(), QStringLiteral("命宮 有 太陽"));
    QTest::mouseClick(o.get<QPushButton>("SearchRemove"), Qt::LeftButton);
    EXPECT_EQ(conditions->count(), 0);

    o.addStarInLifePalace(QStringLiteral("紫微"));
    o.addStarInLifePalace(QStringLiteral("天府"));
    ASSERT_EQ(conditions->count(), 2);
    o.setRange(QDate(2027, 1, 1), QDate(2027, 1, 31));
    // Index 1 is female. Wang is male, so the sex read from the chart further down tells which of
    // the two was cast.
    test::choose(o.get<QComboBox>("SearchSex"), 1);
    // Connected before the click, so that no signal can slip past. wait() then runs the event loop
    // until the search reports its end or 30 seconds are over.
    QSignalSpy done(o.window, &DateSearchWindow::searchFinished);
    QTest::mouseClick(o.get<QPushButton>("SearchStart"), Qt::LeftButton);
    ASSERT_TRUE(done.wait(30000));
    EXPECT_TRUE(o.answers.notices.empty());

    auto* results = o.get<QTreeView>("SearchResults");
    const QAbstractItemModel* rows = results->model();
    const auto cell = [rows](int r, int c) { return rows->index(r, c).data().toString(); };
    ASSERT_EQ(rows->rowCount(), 4);
    const QStringList dates = {"2027-01-05", "2027-01-10", "2027-01-12", "2027-01-21"};
    // The blank belongs to the match: the period's number has to end there, so "5 " does not
    // accept a longer number that begins with 5.
    const QStringList hours = {"5 ", "12 ", "12 ", "6 "};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(cell(k, 0), dates[k]);
        EXPECT_TRUE(cell(k, 1).startsWith(hours[k])) << cell(k, 1).toStdString();
        EXPECT_TRUE(cell(k, 2).startsWith(QStringLiteral("農曆 ")));
        // Four parts with one blank between them. A doubled blank would give an empty fifth part
        // and fail.
        EXPECT_EQ(cell(k, 3).split(QLatin1Char(' ')).size(), 4);
        EXPECT_TRUE(cell(k, 4).contains(QStringLiteral("紫微")));
    }
    // Progress counts days: 1 to 31 January makes 31, whatever the number of matches.
    EXPECT_EQ(o.get<QProgressBar>("SearchProgress")->value(), 31);

    // 2027-01-10, period 12: the main window leaves the person's chart for the date source.
    const auto shownWindows = [] {
        QStringList shown;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->isVisible()) shown << top->objectName();
        }
        shown.sort();
        return shown;
    };
    const QStringList before = shownWindows();
    // Row 1 is the second match. visualRect answers in viewport coordinates, so the clicks go to
    // the viewport and not to the tree itself.
    const QRect place = results->visualRect(rows->index(1, 0));
    QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, place.center());
    QTest::mouseDClick(results->viewport(), Qt::LeftButton, {}, place.center());
    const MainWindowModel& model = o.main->model();
    EXPECT_EQ(model.state().Option1, 1);
    EXPECT_EQ(model.state().dialog, Dialog::None);
    EXPECT_TRUE(model.state().formEnabled);
    // The four bars take year, month, day and period from the row: 2027, 1, 10, 12.
    EXPECT_EQ(model.state().VScroll1[0].value, 2027);
    EXPECT_EQ(model.state().VScroll1[1].value, 1);
    EXPECT_EQ(model.state().VScroll1[2].value, 10);
    EXPECT_EQ(model.state().VScroll1[3].value, 12);
    EXPECT_EQ(model.chart().DateState.SolarYear, 2027);
    EXPECT_EQ(model.chart().BirthInfo.sex(), Sex::Female);
    EXPECT_EQ(model.sexText(), "女");
    // The switch asked nothing: no sex prompt came up over the window.
    QApplication::processEvents();
    EXPECT_EQ(shownWindows(), before);

    // Esc may delete the window or only hide it. The QPointer turns null on deletion, so either
    // outcome can be checked without touching a dead object.
    QPointer<DateSearchWindow> alive(o.window);
    QTest::keyClick(o.window, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(!alive || !alive->isVisible());
}

TEST(DateSearchWindow, EveryChoiceOfEveryKindMakesAConditionTheEngineReads) {
    Opened o;
    ASSERT_NE(o.window, nullptr);
    auto* kind = o.get<QComboBox>("SearchKind");
    auto* choices = o.get<QComboBox>("SearchChoice");
    auto* stars = o.get<QComboBox>("SearchStar");
    auto* conditions = o.get<QListWidget>("SearchConditions");
    ASSERT_EQ(kind->count(), 6);
    int added = 0;
    for (int k = 0; k < kind->count(); ++k) {
        kind->setCurrentIndex(k);
        ASSERT_GT(choices->count(), 0) << kind->itemText(k).toStdString();
        // The count is read anew for each kind, since choosing a kind can change what the list
        // offers.
        for (int c = 0; c < choices->count(); ++c) {
            choices->setCurrentIndex(c);
            QTest::mouseClick(o.get<QPushButton>("SearchAdd"), Qt::LeftButton);
            ++added;
        }
    }
    // Every star by name, negated, in the life palace.
    kind->setCurrentIndex(0);
    choices->setCurrentIndex(0);
    // Ticked once for the whole loop. The prefix on the last row at the end shows that adding a
    // condition does not clear the box.
    QTest::mouseClick(o.get<QCheckBox>("SearchNot"), Qt::LeftButton);
    EXPECT_GT(stars->count(), 100);
    for (int s = 0; s < stars->count(); ++s) {
        stars->setCurrentIndex(s);
        QTest::mouseClick(o.get<QPushButton>("SearchAdd"), Qt::LeftButton);
        ++added;
    }
    for (const test::Asked& a : o.answers.notices) ADD_FAILURE() << a.text.toStdString();
    // Each click must have made one row. A refused condition would leave the list short, even if
    // no message had come up.
    EXPECT_EQ(conditions->count(), added);
    EXPECT_TRUE(
        conditions->item(conditions->count() - 1)->text().startsWith(QStringLiteral("非 ")));
}

TEST(DateSearchWindow, CancelStopsASearchOfTheWholeTableEarly) {
    Opened o;
    ASSERT_NE(o.window, nullptr);
    o.addStarInLifePalace(QStringLiteral("紫微"));
    QSignalSpy done(o.window, &DateSearchWindow::searchFinished);
    QTest::mouseClick(o.get<QPushButton>("SearchStart"), Qt::LeftButton);
    ASSERT_TRUE(o.window->searching());
    EXPECT_FALSE(o.get<QPushButton>("SearchStart")->isEnabled());
    auto* progress = o.get<QProgressBar>("SearchProgress");
    // One step a day from 1901-01-01 to 2049-12-31: 149 years of 365 days and 37 leap days make
    // 54422.
    EXPECT_GT(progress->maximum(), 50000);
    // Cancelled at once, the search of the whole table cannot have reached its end.
    QTest::mouseClick(o.get<QPushButton>("SearchCancel"), Qt::LeftButton);
    // The end may already have been signalled during the click. wait() sees only signals that come
    // after it is called, so the count is looked at first.
    ASSERT_TRUE(done.count() > 0 || done.wait(5000));
    EXPECT_FALSE(o.window->searching());
    EXPECT_LT(progress->value(), progress->maximum());
    EXPECT_TRUE(o.get<QLabel>("SearchStatus")->text().startsWith(QStringLiteral("已取消")));
    EXPECT_TRUE(o.get<QPushButton>("SearchStart")->isEnabled());
}

TEST(DateSearchWindow, ClosingTheWindowMidSearchStopsTheWorker) {
    Opened o;
    ASSERT_NE(o.window, nullptr);
    o.addStarInLifePalace(QStringLiteral("紫微"));
    QTest::mouseClick(o.get<QPushButton>("SearchStart"), Qt::LeftButton);
    ASSERT_TRUE(o.window->searching());
    o.window->close();
    EXPECT_FALSE(o.window->searching()) << "closing waits for the worker to stop";
    // Handles what is still queued while the program is alive, before Opened is torn down.
    QApplication::processEvents();
}

}  // namespace
}  // namespace orv::ui
