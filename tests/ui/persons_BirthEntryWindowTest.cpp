// The person window's lunar-date entry, clock time and true solar time, and the life's
// timeline window opened from the main window's right-click menu.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTest>
#include <QTreeWidget>
#include <memory>
#include <optional>

#include "app/ui/Program.h"
#include "cp950/TextFile.h"
#include "mainwin/ui/MainWindow.h"
#include "mainwin/ui/TimelineWindow.h"
#include "persons/ui/PersonWindow.h"
#include "support/TestData.h"
#include "ui/UiSupport.h"

namespace orv::ui {
namespace {
using test::choose;
using test::typeText;

// Gives the bytes the User file holds, so an expected line can be written as UTF-8 here and
// compared byte for byte with the saved file.
std::string big5(const std::string& utf8) {
    return test::codec().encode(utf8).value();
}

// Each test keeps the program's settings in a folder of its own.
struct OwnSettings {
    // The folder member exists before this body runs, so its path is valid here.
    // QSettings::setPath affects only QSettings objects made later, so this object has to be built
    // before the window that reads the settings.
    OwnSettings() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(folder.path().string()));
    }
    test::TempFolder folder;
};

// A person window over an empty User file, with the helpers the tests use to drive it by object
// name. The window sits in an optional because the file must be written before it is built.
struct EntryWindow {
    EntryWindow() {
        data.write("User", "");
        window.emplace(data.path(), test::shippedNames());
        window->show();
        // EXPECT and not ASSERT: the ASSERT macros return from the function, which a constructor
        // does not allow.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&*window));
    }
    template <class T>
    T* get(const char* name) {
        // Looks the widget up by object name. A wrong name is reported with the name itself, which
        // a later null dereference would not show.
        T* widget = window->findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // Combo1_0 to Combo1_3 are the year, month, day and hour lists, in that order.
    QComboBox* list(int i) { return get<QComboBox>(("Combo1_" + std::to_string(i)).c_str()); }
    QStringList items(int i) {
        QStringList texts;
        for (int k = 0; k < list(i)->count(); ++k) texts << list(i)->itemText(k);
        return texts;
    }
    void chooseText(int i, const QString& text) {
        // findText matches the whole text by default, so an hour needs its full label, with both
        // spaces in "丑  (01:00-02:59)". The ASSERT below leaves only this helper; the calling test
        // runs on after the failure.
        const int at = list(i)->findText(text);
        ASSERT_GE(at, 0) << text.toStdString();
        choose(list(i), at);
    }
    // Raw bytes, so the tests also check the encoding, the tabs and the closing CR LF.
    std::string userFile() const { return readFileBytes(data.path() / "User").value(); }
    QString hourShown() { return list(3)->currentText(); }

    // Order matters: the settings folder is set up before the window is built, and since members
    // are destroyed in reverse, the window goes before the folders and the answers.
    OwnSettings settings;
    test::Answers answers;
    test::TempFolder data;
    std::optional<PersonWindow> window;
};

TEST(BirthEntryWindow, ALeapMonthLunarDateIsStoredAsItsGregorianDate) {
    EntryWindow w;
    typeText(w.get<QLineEdit>("Text1"), QStringLiteral("陳美玲"));
    QTest::mouseClick(w.get<QRadioButton>("CalendarLunar"), Qt::LeftButton);
    w.chooseText(0, QStringLiteral("2001"));
    // 2001 has its leap month after the fourth.
    EXPECT_EQ(w.items(1),
              (QStringList{"1", "2", "3", "4", "閏4", "5", "6", "7", "8", "9", "10", "11", "12"}));
    w.chooseText(1, QStringLiteral("閏4"));
    // The day list follows the chosen month: this leap month has 29 days, so no 30 is offered.
    EXPECT_EQ(w.list(2)->count(), 29);
    w.chooseText(2, QStringLiteral("21"));
    w.chooseText(3, QStringLiteral("丑  (01:00-02:59)"));
    // 閏四月廿一 of 2001 is 12 June 2001.
    EXPECT_EQ(w.get<QLabel>("Label3")->text(),
              QStringLiteral("陰曆 閏4月21日 ＝ 陽曆 2001年6月12日"));
    QTest::mouseClick(w.get<QPushButton>("Command1"), Qt::LeftButton);
    EXPECT_TRUE(w.answers.notices.empty());
    // Name, sex, year, month, day and hour, separated by tabs. The date is the Gregorian one, with
    // no trace of the lunar entry. No sex was clicked, so 男 is what the window starts with.
    EXPECT_EQ(w.userFile(), big5("陳美玲\t男\t2001\t6\t12\t丑  (01:00-02:59)\r\n"));
}

// 陰曆 2020 閏4 21, then the year 2021 (which has no 閏4: month and day show empty), then 陽曆:
// 輸入 saves what the lists show, so it asks for the month instead of storing 閏4.
TEST(BirthEntryWindow, AMonthTheListsDroppedIsNotSavedAsAGregorianMonth) {
    EntryWindow w;
    typeText(w.get<QLineEdit>("Text1"), QStringLiteral("B"));
    QTest::mouseClick(w.get<QRadioButton>("Option1_1"), Qt::LeftButton);
    QTest::mouseClick(w.get<QRadioButton>("CalendarLunar"), Qt::LeftButton);
    w.chooseText(0, QStringLiteral("2020"));
    w.chooseText(1, QStringLiteral("閏4"));
    w.chooseText(2, QStringLiteral("21"));
    w.chooseText(3, QStringLiteral("丑  (01:00-02:59)"));
    // Changing the year refills the months. 閏4 is not among those of 2021, so the month falls to
    // no selection (index -1) and the day with it.
    w.chooseText(0, QStringLiteral("2021"));
    EXPECT_EQ(w.list(1)->currentIndex(), -1);
    EXPECT_EQ(w.list(2)->currentIndex(), -1);
    // Going back to the Gregorian calendar must not bring back the lost 閏4 as a month 4 or 5.
    QTest::mouseClick(w.get<QRadioButton>("CalendarSolar"), Qt::LeftButton);
    QTest::mouseClick(w.get<QPushButton>("Command1"), Qt::LeftButton);
    // ASSERT, because the next line indexes the first notice.
    ASSERT_EQ(w.answers.notices.size(), 1u);
    EXPECT_TRUE(w.answers.notices[0].text.contains(QStringLiteral("月")))
        << w.answers.notices[0].text.toStdString();
    // A refused entry leaves the file as it was, here empty.
    EXPECT_EQ(w.userFile(), "");
}

TEST(BirthEntryWindow, OnlyAYearWithALeapMonthListsOne) {
    EntryWindow w;
    QTest::mouseClick(w.get<QRadioButton>("CalendarLunar"), Qt::LeftButton);
    w.chooseText(0, QStringLiteral("2002"));
    EXPECT_EQ(w.list(1)->count(), 12);
    EXPECT_EQ(w.list(1)->findText(QStringLiteral("閏4")), -1);
    w.chooseText(0, QStringLiteral("2001"));
    EXPECT_EQ(w.list(1)->count(), 13);
    // Index 4 is the fifth row: 1, 2, 3 and 4 take rows 0 to 3 and the leap month follows its
    // ordinary namesake.
    EXPECT_EQ(w.list(1)->itemText(4), QStringLiteral("閏4"));
    // Back in the Gregorian calendar the months are twelve again.
    QTest::mouseClick(w.get<QRadioButton>("CalendarSolar"), Qt::LeftButton);
    EXPECT_EQ(w.list(1)->count(), 12);
}

TEST(BirthEntryWindow, AThirtiethTheLunarMonthLacksIsRefused) {
    EntryWindow w;
    std::vector<PersonEntry> cast;
    // Collects each person the window asks to have cast, so the test can tell a refused request
    // from one that went out.
    QObject::connect(&*w.window, &PersonWindow::castRequested,
                     [&](const PersonEntry& person) { cast.push_back(person); });
    typeText(w.get<QLineEdit>("Text1"), QStringLiteral("林志明"));
    QTest::mouseClick(w.get<QRadioButton>("CalendarLunar"), Qt::LeftButton);
    // The first month of 2003 has 30 days, that of 2004 only 29.
    w.chooseText(0, QStringLiteral("2003"));
    w.chooseText(1, QStringLiteral("1"));
    ASSERT_EQ(w.list(2)->count(), 30);
    w.chooseText(2, QStringLiteral("30"));
    w.chooseText(3, QStringLiteral("丑  (01:00-02:59)"));
    // Unlike a leap month that the new year lacks, month 1 exists in 2004, so the choice is kept.
    // Day 30 stays shown too, though the month now has 29 days, and the check falls to the
    // buttons.
    w.chooseText(0, QStringLiteral("2004"));
    EXPECT_EQ(w.list(1)->currentText(), QStringLiteral("1"));
    EXPECT_EQ(w.list(2)->currentText(), QStringLiteral("30"));

    QTest::mouseClick(w.get<QPushButton>("Command1"), Qt::LeftButton);
    ASSERT_EQ(w.answers.notices.size(), 1u);
    // The notice states the real length of the month, not just that the date is wrong.
    EXPECT_TRUE(w.answers.notices[0].text.contains(QStringLiteral("只有 29 日")))
        << w.answers.notices[0].text.toStdString();
    EXPECT_EQ(w.userFile(), "");
    // Command4, which requests the cast, makes the same check as Command1: it adds a second notice
    // and sends no signal.
    QTest::mouseClick(w.get<QPushButton>("Command4"), Qt::LeftButton);
    EXPECT_TRUE(cast.empty());
    EXPECT_EQ(w.answers.notices.size(), 2u);
}

TEST(BirthEntryWindow, TheClockTimeChoosesTheHourPeriodAtTheEdgesOfTheZiPeriods) {
    EntryWindow w;
    w.chooseText(0, QStringLiteral("1975"));
    w.chooseText(1, QStringLiteral("8"));
    w.chooseText(2, QStringLiteral("21"));
    auto* clock = w.get<QLineEdit>("ClockTime");
    // Clears first, since typed keys would add to the old text. The keys arrive one at a time, so
    // the field also passes through unfinished texts such as "0" and "00:".
    const auto typeClock = [&](const char* text) {
        clock->clear();
        QTest::keyClicks(clock, QLatin1String(text));
    };
    // The 子 period is split at midnight into two single hours, 早子 from 00:00 and 晚子 from 23:00,
    // while its neighbours 丑 and 亥 span two hours. Each pair below tests the last minute of one
    // period and the first of the next.
    typeClock("00:00");
    EXPECT_EQ(w.hourShown(), QStringLiteral("早子(00:00-00:59)"));
    typeClock("00:59");
    EXPECT_EQ(w.hourShown(), QStringLiteral("早子(00:00-00:59)"));
    typeClock("01:00");
    EXPECT_EQ(w.hourShown(), QStringLiteral("丑  (01:00-02:59)"));
    typeClock("22:59");
    EXPECT_EQ(w.hourShown(), QStringLiteral("亥  (21:00-22:59)"));
    typeClock("23:00");
    EXPECT_EQ(w.hourShown(), QStringLiteral("晚子(23:00-23:59)"));
    typeClock("23:59");
    EXPECT_EQ(w.hourShown(), QStringLiteral("晚子(23:00-23:59)"));
    // A period chosen by hand takes the time's place.
    w.chooseText(3, QStringLiteral("丑  (01:00-02:59)"));
    // The field is emptied so that it cannot go on showing 23:59 beside a 丑 chosen by hand.
    EXPECT_EQ(clock->text(), QString());
}

TEST(BirthEntryWindow, TheTrueSolarTimeAtACityMovesTheHourAndRemembersThePlace) {
    // Declared outside the inner block so that both windows share one settings folder. EntryWindow
    // would give each window its own, and the place could not carry over.
    OwnSettings settings;
    {
        test::Answers answers;
        test::TempFolder data;
        data.write("User", "");
        PersonWindow window(data.path(), test::shippedNames());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        std::array<QComboBox*, 4> lists{};
        for (int i = 0; i < 4; ++i)
            lists[static_cast<std::size_t>(i)] =
                window.findChild<QComboBox*>(QStringLiteral("Combo1_%1").arg(i));
        const auto pick = [&](int i, const QString& text) {
            choose(lists[static_cast<std::size_t>(i)],
                   lists[static_cast<std::size_t>(i)]->findText(text));
        };
        pick(0, QStringLiteral("2000"));
        pick(1, QStringLiteral("6"));
        pick(2, QStringLiteral("1"));
        QTest::keyClicks(window.findChild<QLineEdit*>(QStringLiteral("ClockTime")), "11:10");
        // Clock time alone gives 午; the check below must find a different period for the
        // correction to have been applied.
        EXPECT_EQ(lists[3]->currentText(), QStringLiteral("午  (11:00-12:59)"));
        auto* places = window.findChild<QComboBox*>(QStringLiteral("BirthPlace"));
        EXPECT_FALSE(places->isEnabled()) << "off until the true solar time is asked for";
        QTest::mouseClick(window.findChild<QCheckBox*>(QStringLiteral("SolarTime")),
                          Qt::LeftButton);
        ASSERT_TRUE(places->isEnabled());
        choose(places, places->findText(QStringLiteral("成都")));
        // Choosing a city fills in the longitude and the time zone.
        EXPECT_EQ(window.findChild<QLineEdit*>(QStringLiteral("Longitude"))->text(),
                  QStringLiteral("104.1"));
        EXPECT_EQ(window.findChild<QLineEdit*>(QStringLiteral("TimeZone"))->text(),
                  QStringLiteral("Asia/Shanghai"));
        // Chengdu lies 15.9° west of Beijing's meridian: 11:10 is about 10:08, 巳.
        EXPECT_EQ(lists[3]->currentText(), QStringLiteral("巳  (09:00-10:59)"));
        const QString steps = window.findChild<QLabel*>(QStringLiteral("SolarSteps"))->text();
        // 120 − 104.1 = 15.9 degrees, at 4 minutes a degree 63.6, shown as 64. That takes 11:10 to
        // 10:06, and the equation of time, about +2 minutes on 1 June, gives 10:08. The sign in
        // the text is U+2212, not a hyphen.
        EXPECT_TRUE(steps.contains(QStringLiteral("經度 −64 分"))) << steps.toStdString();
        EXPECT_TRUE(steps.contains(QStringLiteral("2000年6月1日"))) << steps.toStdString();
    }
    // The next entry starts at the same place.
    test::TempFolder data;
    // A fresh data folder, so the remembered place can come only from the settings.
    data.write("User", "");
    PersonWindow again(data.path(), test::shippedNames());
    EXPECT_EQ(again.findChild<QLineEdit*>(QStringLiteral("Longitude"))->text(),
              QStringLiteral("104.1"));
    EXPECT_EQ(again.findChild<QComboBox*>(QStringLiteral("BirthPlace"))->currentText(),
              QStringLiteral("成都"));
    // The place is remembered but the tick is not: a new entry starts on plain clock time.
    EXPECT_FALSE(again.findChild<QCheckBox*>(QStringLiteral("SolarTime"))->isChecked());
}

TEST(BirthEntryWindow, UrumqiJustAfterMidnightCastsThePreviousDay) {
    EntryWindow w;
    std::vector<PersonEntry> cast;
    QObject::connect(&*w.window, &PersonWindow::castRequested,
                     [&](const PersonEntry& person) { cast.push_back(person); });
    typeText(w.get<QLineEdit>("Text1"), QStringLiteral("阿依"));
    w.chooseText(0, QStringLiteral("2000"));
    w.chooseText(1, QStringLiteral("1"));
    w.chooseText(2, QStringLiteral("10"));
    QTest::keyClicks(w.get<QLineEdit>("ClockTime"), "00:20");
    // Before the box is ticked the typed time counts as it stands, on the 10th.
    EXPECT_EQ(w.hourShown(), QStringLiteral("早子(00:00-00:59)"));
    QTest::mouseClick(w.get<QCheckBox>("SolarTime"), Qt::LeftButton);
    auto* places = w.get<QComboBox>("BirthPlace");
    choose(places, places->findText(QStringLiteral("烏魯木齊")));
    // 00:20 on 10 January is about 22:03 of the 9th: 亥, the day before.
    EXPECT_EQ(w.hourShown(), QStringLiteral("亥  (21:00-22:59)"));
    // The correction, about 2 hours 17 minutes, passes midnight, so the date has to move with the
    // hour.
    EXPECT_TRUE(w.get<QLabel>("SolarSteps")->text().contains(QStringLiteral("2000年1月9日")));
    QTest::mouseClick(w.get<QPushButton>("Command1"), Qt::LeftButton);
    // The corrected day and hour are saved, 9 and 亥, not the 10th that was entered.
    EXPECT_EQ(w.userFile(), big5("阿依\t男\t2000\t1\t9\t亥  (21:00-22:59)\r\n"));
    QTest::mouseClick(w.get<QPushButton>("Command4"), Qt::LeftButton);
    ASSERT_EQ(cast.size(), 1u);
    EXPECT_EQ(cast[0].birthDate, std::chrono::year{2000} / 1 / 9);
    // Periods count from 子 as 1, so 丑 is 2 and 亥 is 12. The signal carries the same corrected date
    // and hour as the file.
    EXPECT_EQ(cast[0].hour, HourPeriod::fromNumber(12));
}

// ---- The timeline ---------------------------------------------------------------------------

constexpr Clock kNow{2024, 6, 15, 10, 0};
// The same person as the line written to the User file in the test below; hour number 2 is its 丑.
const PersonEntry kWang{"王小明", Sex::Male, std::chrono::year{1975} / 8 / 21,
                        HourPeriod::fromNumber(2)};

TEST(TimelineWindow, ListsTwelveDecadesAndAYearMovesTheMainWindowToTheYearView) {
    OwnSettings settings;
    test::TempFolder data;
    data.copyShippedData();
    // Written after the shipped data is copied, so that this one line is what the User file holds.
    data.write("User", big5("王小明\t男\t1975\t8\t21\t丑  (01:00-02:59)\r\n"));
    test::Answers answers;
    // The program takes the time from this function, so "now" is fixed at 15 June 2024 and the
    // dates checked later do not depend on the day of the run.
    auto program = Program::start(data.path(), [] { return kNow; });
    ASSERT_TRUE(program);
    MainWindow& main = program->window();
    main.castPerson(kWang);
    auto* action = main.findChild<QAction*>(QStringLiteral("showTimeline"));
    ASSERT_NE(action, nullptr);
    // Triggers the menu's action directly, without opening the right-click menu.
    action->trigger();
    auto* timeline = main.findChild<TimelineWindow*>(QStringLiteral("TimelineWindow"));
    ASSERT_NE(timeline, nullptr);
    EXPECT_TRUE(timeline->isVisible());
    auto* decades = timeline->findChild<QTreeWidget*>(QStringLiteral("DecadeList"));
    auto* years = timeline->findChild<QTreeWidget*>(QStringLiteral("YearList"));
    ASSERT_EQ(decades->topLevelItemCount(), 12);
    // Worked out again from the main window's own chart, so the list is checked against the model
    // and not against years written here.
    const auto rows = decadesOf(main.model().chart(), main.model().values().bureauNumber);
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(decades->topLevelItem(0)->text(3),
              QStringLiteral("%1-%2").arg(rows[0].firstYear).arg(rows[0].lastYear));

    // The decade of 2031 lists its ten years; a double-click on 2031 shows that year.
    int decade = -1;
    // Both ends of a decade belong to it. The row's index doubles as its position in the tree, and
    // -1 left over means no decade holds 2031.
    for (const DecadeRow& d : rows) {
        if (2031 >= d.firstYear && 2031 <= d.lastYear) decade = d.index;
    }
    ASSERT_GE(decade, 0);
    // Making a decade current is what fills the year list.
    decades->setCurrentItem(decades->topLevelItem(decade));
    ASSERT_EQ(years->topLevelItemCount(), 10);
    QTreeWidgetItem* row = nullptr;
    for (int k = 0; k < 10; ++k) {
        if (years->topLevelItem(k)->text(0) == QStringLiteral("2031")) row = years->topLevelItem(k);
    }
    ASSERT_NE(row, nullptr);
    // 2031 − 4 = 2027, which leaves 7 on division by 10 and 11 on division by 12; counting from 0
    // at 甲 and 子, that is 辛 and 亥.
    EXPECT_EQ(row->text(2), QStringLiteral("辛亥"));
    // visualItemRect gives viewport coordinates, so the clicks go to the viewport and not to the
    // tree itself.
    const QRect place = years->visualItemRect(row);
    // Qt's item views report a double-click only on the item that took the press before it, so a
    // plain click comes first.
    QTest::mouseClick(years->viewport(), Qt::LeftButton, {}, place.center());
    QTest::mouseDClick(years->viewport(), Qt::LeftButton, {}, place.center());
    EXPECT_EQ(main.model().view(), View::Year);
    // The three scroll values are year, month and day. Only the year comes from the clicked row; 6
    // and 15 are those of kNow, not of the birth date.
    EXPECT_EQ(main.model().state().VScroll1[0].value, 2031);
    EXPECT_EQ(main.model().state().VScroll1[1].value, 6);
    EXPECT_EQ(main.model().state().VScroll1[2].value, 15);
    // The chart itself must have been worked out for 2031, not just the controls moved.
    EXPECT_EQ(main.model().chart().DateState.SolarYear, 2031);

    // Esc closes the window.
    QPointer<TimelineWindow> alive(timeline);
    QTest::keyClick(timeline, Qt::Key_Escape);
    QApplication::processEvents();
    // Closing may hide the window or destroy it. The QPointer turns null in the second case, so
    // either outcome passes without touching a dead object.
    EXPECT_TRUE(!alive || !alive->isVisible());
}

}  // namespace
}  // namespace orv::ui
