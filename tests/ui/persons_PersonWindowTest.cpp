/*
 * Drives the person window and the sex prompt as a user would, with simulated clicks, typed keys
 * and window activation, and checks what they show, save and signal. OpenPersonWindow writes a
 * User file into a temporary folder, opens the window on it and collects the notices; the tests
 * then reach the controls by object name. Results are read from three places: the bytes of the
 * User file, the signals gathered by connected lambdas, and the captured notices and dialogs. File
 * dialogs are answered by replacing the dialog runner for the length of a scope. A window has to
 * be active before keys are sent to it, so the tests wait for that first.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <optional>

#include "cp950/TextFile.h"
#include "persons/ui/PersonWindow.h"
#include "persons/ui/SexPrompt.h"
#include "support/TestData.h"
#include "ui/PictureActions.h"
#include "ui/UiSupport.h"
#include "ui/WindowKit.h"

namespace orv::ui {
namespace {
using NoticeCatcher = test::Answers;
using test::choose;
using test::typeText;

// File rows are written here as UTF-8 text and encoded to the code page of the User file, so that
// expected and saved contents compare byte by byte.
std::string big5(const std::string& utf8) {
    return test::codec().encode(utf8).value();
}

// Owns one open window together with the folder it works in. Members are destroyed in reverse
// order of declaration, so the window goes first, then its folder, then the notice catcher; moving
// window above the others would leave it running without them.
struct OpenPersonWindow {
    explicit OpenPersonWindow(const std::string& userFile) {
        // The file must be in place before the window exists, since the tests expect its rows in
        // the list as soon as the window is open. That is why window is an optional filled in here
        // and not a plain member.
        folder.write("User", userFile);
        window.emplace(folder.path(), test::shippedNames());
        window->show();
        // An ASSERT macro returns from the enclosing function and cannot be used in a constructor,
        // so a window that never becomes active is recorded and the test goes on.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&*window));
    }
    // Finds a control by object name and type. A wrong name or a wrong type T is reported with the
    // name, but the null pointer is still returned to the caller.
    template <class T>
    T* get(const char* name) {
        T* widget = window->findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // The four lists by position: 0 is the year, 1 the month, 2 the day and 3 the hour.
    QComboBox* list(int i) { return get<QComboBox>(("Combo1_" + std::to_string(i)).c_str()); }
    // Reads the file from disk at each call, so a test sees what the window has really saved so
    // far and not a cached copy.
    std::string userFile() const { return readFileBytes(folder.path() / "User").value(); }

    // Declared first, so it is already catching while the window opens and still there while the
    // window is destroyed.
    NoticeCatcher notices;
    test::TempFolder folder;
    std::optional<PersonWindow> window;
};

// Pins the fixed layout in pixels and the state of a window opened on an empty file.
TEST(PersonWindow, ControlsStandWhereTheTwipsSay) {
    OpenPersonWindow w("");
    EXPECT_EQ(w.window->windowTitle(), QStringLiteral("使用者資料"));
    // The calendar, clock-time and birth-place rows lie below the hint line.
    EXPECT_EQ(w.window->size(), QSize(425, 642));
    EXPECT_TRUE(w.window->windowFlags() & Qt::WindowCloseButtonHint);
    struct Place {
        const char* name;
        QRect rect;
    };
    const Place places[] = {
        {"Text1", QRect(40, 8, 97, 22)},      {"Command4", QRect(296, 8, 121, 25)},
        {"Combo1_0", QRect(104, 40, 49, 20)}, {"Combo1_3", QRect(296, 40, 113, 20)},
        {"Command1", QRect(16, 72, 49, 17)},  {"Command3", QRect(128, 72, 49, 17)},
        {"Label3", QRect(192, 70, 233, 25)},  {"ListView1", QRect(8, 88, 409, 425)},
        {"Label2", QRect(8, 520, 409, 25)},   {"Option1_1", QRect(48, 8, 41, 17)},
    };
    // A widget's geometry is relative to its parent. Option1_1 at x 48 therefore does not collide
    // with Text1 at x 40: the sex buttons lie inside a frame of their own.
    for (const auto& p : places) {
        EXPECT_EQ(w.get<QWidget>(p.name)->geometry(), p.rect) << p.name;
    }
    auto* list = w.get<QTreeWidget>("ListView1");
    ASSERT_EQ(list->columnCount(), 6);
    EXPECT_EQ(list->headerItem()->text(5), QStringLiteral("時"));
    EXPECT_EQ(list->columnWidth(0), 95);
    EXPECT_EQ(list->columnWidth(5), 135);
    // The first entry is 1902, so 143 entries run to 2044. Tests choose a year by its row, year
    // minus 1902.
    EXPECT_EQ(w.list(0)->count(), 143);
    EXPECT_EQ(w.list(0)->maxVisibleItems(), 30);
    EXPECT_EQ(w.list(1)->placeholderText(), QStringLiteral("月"));
    EXPECT_TRUE(w.get<QRadioButton>("Option1_0")->isChecked());
    // An empty list: modify, delete and the hint stay off until a person is added.
    EXPECT_FALSE(w.get<QPushButton>("Command2")->isEnabled());
    EXPECT_FALSE(w.get<QLabel>("Label2")->isEnabled());
}

TEST(PersonWindow, AddingAPersonWritesTheLineToTheFile) {
    OpenPersonWindow w("");
    typeText(w.get<QLineEdit>("Text1"), QStringLiteral("王小明"));
    // choose takes a row, not a value: 1975 is row 73, row 7 is August, row 20 is the 21st and row
    // 1 is the second hour entry, 丑. The saved line below shows the same values.
    choose(w.list(0), 1975 - 1902);
    choose(w.list(1), 7);
    choose(w.list(2), 20);
    choose(w.list(3), 1);
    QTest::mouseClick(w.get<QPushButton>("Command1"), Qt::LeftButton);
    // One person is one line: name, sex, year, month, day and hour text, parted by tabs and ended
    // by CR LF. The sex is 男 because the first button is checked from the start.
    EXPECT_EQ(w.userFile(), big5("王小明\t男\t1975\t8\t21\t丑  (01:00-02:59)") + "\r\n");
    auto* list = w.get<QTreeWidget>("ListView1");
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("王小明"));
    EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("男"));
    // A row to choose, but none chosen: 修改 and 刪除 stay off.
    EXPECT_FALSE(w.get<QPushButton>("Command3")->isEnabled());
    EXPECT_TRUE(w.get<QLabel>("Label2")->isEnabled());
    // A successful add empties the entry, which is what makes the second click below a nameless
    // one.
    EXPECT_EQ(w.get<QLineEdit>("Text1")->text(), QString());
    EXPECT_TRUE(w.notices.notices.empty());

    // 輸入 again adds no nameless row.
    QTest::mouseClick(w.get<QPushButton>("Command1"), Qt::LeftButton);
    ASSERT_EQ(w.notices.notices.size(), 1u);
    EXPECT_TRUE(w.notices.notices[0].text.contains(QStringLiteral("沒有姓名")));
    EXPECT_EQ(list->topLevelItemCount(), 1);
}

// Tabs part the fields of a line in the User file, so a tab inside a name would shift every field
// after it. The refusal must leave the file untouched and the typed name in its box, where it can
// be corrected.
TEST(PersonWindow, ANameTheFileCannotHoldIsRefusedWithANotice) {
    OpenPersonWindow w("");
    w.get<QLineEdit>("Text1")->setText(QStringLiteral("王\t小明"));
    QTest::mouseClick(w.get<QPushButton>("Command1"), Qt::LeftButton);
    EXPECT_EQ(w.userFile(), "");
    ASSERT_EQ(w.notices.notices.size(), 1u);
    EXPECT_TRUE(w.notices.notices[0].text.contains(QStringLiteral("姓名")));
    EXPECT_EQ(w.get<QLineEdit>("Text1")->text(), QStringLiteral("王\t小明"));

    // A control character pasted into the name is named, whatever else is chosen.
    choose(w.list(0), 1975 - 1902);
    choose(w.list(1), 7);
    choose(w.list(2), 20);
    choose(w.list(3), 1);
    // The hex escape ends at 小, which is no hex digit, so the character is 1B, the U+001B that the
    // notice has to name.
    w.get<QLineEdit>("Text1")->setText(QStringLiteral("王\x1B小明"));
    QTest::mouseClick(w.get<QPushButton>("Command1"), Qt::LeftButton);
    EXPECT_EQ(w.userFile(), "");
    ASSERT_EQ(w.notices.notices.size(), 2u);
    EXPECT_TRUE(w.notices.notices[1].text.contains(QStringLiteral("U+001B")))
        << w.notices.notices[1].text.toStdString();
}

TEST(PersonWindow, TheDateListsDriveThePreviewAndCastThePerson) {
    OpenPersonWindow w("");
    std::vector<PersonEntry> cast;
    int cleared = 0;
    // Signals are collected in a vector rather than a flag, so a person cast twice would show as
    // well as one not cast.
    QObject::connect(&*w.window, &PersonWindow::castRequested,
                     [&](const PersonEntry& person) { cast.push_back(person); });
    QObject::connect(&*w.window, &PersonWindow::clearChartRequested, [&] { ++cleared; });
    typeText(w.get<QLineEdit>("Text1"), QStringLiteral("李大同"));
    // The lists open up one after the other: the month stays off until a year is chosen.
    EXPECT_FALSE(w.list(1)->isEnabled());
    choose(w.list(0), 1975 - 1902);
    EXPECT_TRUE(w.list(1)->isEnabled());
    EXPECT_EQ(w.get<QLabel>("Label3")->text(), QStringLiteral("陰曆"));
    choose(w.list(1), 7);
    choose(w.list(2), 20);
    // The preview needs year, month and day. With the year alone it shows just its heading; with
    // 1975-8-21 complete it shows the lunar date, the 15th of the 7th month.
    EXPECT_EQ(w.get<QLabel>("Label3")->text(), QStringLiteral("陰曆  西元 1975年  7月  15日 "));
    // Thirteen entries and not twelve, because the 子 hour is split: 早子 (00:00-00:59) is row 0 and
    // 晚子 (23:00-23:59) is row 12.
    EXPECT_EQ(w.list(3)->count(), 13);

    QTest::mouseClick(w.get<QPushButton>("Command4"), Qt::LeftButton);
    // With no hour chosen, 排盤 asks for the chart to be cleared, casts nobody and leaves the window
    // open.
    EXPECT_EQ(cleared, 1);
    EXPECT_TRUE(cast.empty()) << "no hour chosen";
    EXPECT_TRUE(w.window->isVisible());

    choose(w.list(3), 12);
    QTest::mouseClick(w.get<QPushButton>("Command4"), Qt::LeftButton);
    ASSERT_EQ(cast.size(), 1u);
    // Hour numbers start at 1 and rows at 0, so row 12 is hour number 13.
    EXPECT_EQ(cast[0], (PersonEntry{"李大同", Sex::Male, std::chrono::year{1975} / 8 / 21,
                                    HourPeriod::fromNumber(13)}));
    // The main window closes the person window once it has cast.
    EXPECT_TRUE(w.window->close());
}

// The second row is a woman born on a leap day in the last hour entry, so the sex button, the
// length of the day list and the last row of the hour list all have to follow the click.
TEST(PersonWindow, ClickingARowFillsTheEntries) {
    OpenPersonWindow w(big5("李大同\t男\t1975\t8\t21\t丑  (01:00-02:59)") + "\r\n" +
                       big5("陳美\t女\t2000\t2\t29\t晚子(23:00-23:59)") + "\r\n");
    auto* list = w.get<QTreeWidget>("ListView1");
    ASSERT_EQ(list->topLevelItemCount(), 2);
    // visualItemRect answers in viewport coordinates, so the click has to go to the viewport and
    // not to the tree widget, whose header would shift it.
    const QRect row = list->visualItemRect(list->topLevelItem(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(w.get<QLineEdit>("Text1")->text(), QStringLiteral("陳美"));
    EXPECT_TRUE(w.get<QRadioButton>("Option1_1")->isChecked());
    EXPECT_EQ(w.list(0)->currentText(), QStringLiteral("2000"));
    // The day list is cut to the month: February 2000 has 29 days, and the 29th must be there
    // before it can be chosen.
    EXPECT_EQ(w.list(2)->count(), 29);
    EXPECT_EQ(w.list(2)->currentText(), QStringLiteral("29"));
    EXPECT_EQ(w.list(3)->currentIndex(), 12);
    EXPECT_TRUE(w.get<QPushButton>("Command2")->isEnabled());

    QTest::mouseClick(w.get<QPushButton>("Command2"), Qt::LeftButton);
    // After 修改 the title is the number of the changed row, counted from 1: item 1 gives 2.
    EXPECT_EQ(w.window->windowTitle(), QStringLiteral("2"));
}

// The pixel columns of a widget in which anything dark is drawn, in its parent's coordinates.
std::vector<bool> inkColumns(QWidget* widget) {
    // grab draws this widget and its children alone, so ink that a neighbouring control covers on
    // the screen still shows up here. The result is indexed by parent column; the columns left of
    // the widget stay false.
    const QImage image = widget->grab().toImage();
    std::vector<bool> ink(static_cast<std::size_t>(widget->x() + image.width()), false);
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            const QRgb pixel = image.pixel(x, y);
            // Transparent pixels and light ones do not count. A gray of 159 is ink, 160 is
            // background, so the faint edges of smoothed letters are left out.
            if (qAlpha(pixel) > 0 && qGray(pixel) < 160) {
                ink[static_cast<std::size_t>(widget->x() + x)] = true;
            }
        }
    }
    return ink;
}

// Both ends are inclusive and the range is cut to the vector: from -2 to 1 looks at columns 0 and
// 1. A range with from above to, or one past the end, holds no ink.
bool anyInk(const std::vector<bool>& ink, int from, int to) {
    for (int x = std::max(from, 0); x <= to && x < static_cast<int>(ink.size()); ++x) {
        if (ink[static_cast<std::size_t>(x)]) return true;
    }
    return false;
}

// The captions are single labels whose runs of spaces leave room for the controls laid over them.
// A change of font or spacing can push a word under a control, which the text alone would not
// tell, so the drawn columns are checked.
TEST(PersonWindow, CaptionWordsStandInTheGapsBetweenTheControls) {
    OpenPersonWindow w("");
    auto* label0 = w.get<QLabel>("Label1_0");
    auto* label1 = w.get<QLabel>("Label1_1");
    EXPECT_EQ(label0->text(), QStringLiteral("姓名                            性別"));
    EXPECT_EQ(
        label1->text(),
        QStringLiteral("生日資料 西元             年            月          日            時"));

    // 性別 shows whole between the name box and the opaque frame of the sex buttons.
    const std::vector<bool> ink0 = inkColumns(label0);
    const QRect name = w.get<QWidget>("Text1")->geometry();
    const QRect frame = w.get<QWidget>("Frame1")->geometry();
    // QRect::right is the last column inside, left plus width minus 1. Text1 starts at 40 and is
    // 97 wide, so it ends at 136 and the gap begins at 137.
    EXPECT_TRUE(anyInk(ink0, name.right() + 1, frame.left() - 1));
    EXPECT_FALSE(anyInk(ink0, frame.left(), label0->geometry().right())) << "under Frame1";

    // 年, 月 and 日 each show whole after their list and before the next one.
    const std::vector<bool> ink1 = inkColumns(label1);
    // Stops at the day list: each step needs a following list, and the hour list has none.
    for (int i = 0; i < 3; ++i) {
        const QRect list = w.list(i)->geometry();
        const QRect next = w.list(i + 1)->geometry();
        EXPECT_TRUE(anyInk(ink1, list.right() + 1, next.left() - 1)) << "after Combo1_" << i;
        // Looks at the three columns just inside each edge of the gap. A word cut by a list leaves
        // ink there: for the year list, which ends at column 152, those are 150 to 152.
        EXPECT_FALSE(anyInk(ink1, list.right() - 2, list.right())) << "under Combo1_" << i;
        EXPECT_FALSE(anyInk(ink1, next.left(), next.left() + 2)) << "under Combo1_" << i + 1;
    }
}

// Opens on a person born on the 31st, so that after the click all four lists are filled and the
// day list has its full 31 entries.
TEST(PersonWindow, TheDateListsShowEveryEntryWhole) {
    OpenPersonWindow w(big5("李大同\t男\t1975\t8\t31\t晚子(23:00-23:59)") + "\r\n");
    auto* rows = w.get<QTreeWidget>("ListView1");
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {},
                      rows->visualItemRect(rows->topLevelItem(0)).center());
    ASSERT_EQ(w.list(3)->count(), 13);
    for (int i = 0; i < 4; ++i) {
        QComboBox* list = w.list(i);
        // The style is asked for the text area of the closed list, without arrow and frame, as
        // that differs between styles and cannot be read from the widget's width.
        QStyleOptionComboBox option;
        option.initFrom(list);
        const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                          QStyle::SC_ComboBoxEditField, list);
        // The closed list draws its entry a pixel inside the field on either side.
        const int room = field.width() - 2;
        const QFontMetricsF metrics(list->font());
        // Starts empty with a width of 0, so the first entry with any width replaces it; at the
        // end it holds the widest entry, which is also named if the check fails.
        QString widest;
        for (int k = 0; k < list->count(); ++k) {
            const QString entry = list->itemText(k);
            if (metrics.horizontalAdvance(entry) > metrics.horizontalAdvance(widest))
                widest = entry;
        }
        EXPECT_LE(metrics.horizontalAdvance(widest), room)
            << "Combo1_" << i << " " << widest.toStdString();
        // The lists may use a smaller font to make their entries fit, but not one below 10 pixels.
        EXPECT_GE(QFontInfo(list->font()).pixelSize(), 10) << "Combo1_" << i;
    }
    EXPECT_EQ(w.list(0)->currentText(), QStringLiteral("1975"));
}

// UTF-8 and without a line end: callers encode it and add CR LF themselves.
const std::string kLeeRow = "李大同\t男\t1975\t8\t21\t丑  (01:00-02:59)";

// The row has to exist, since its item is used without a check. A double-click starts with the
// plain click, so the row is selected and the form filled before the second press arrives.
void clickRow(OpenPersonWindow& w, int row, bool twice = false) {
    auto* rows = w.get<QTreeWidget>("ListView1");
    const QPoint at = rows->visualItemRect(rows->topLevelItem(row)).center();
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, at);
    if (twice) {
        // The second press of a double-click, as the window system reports it.
        QTest::mouseDClick(rows->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(rows->viewport(), Qt::LeftButton, {}, at);
    }
}

TEST(PersonWindow, EnterCastsUnlessAButtonHasTheKeyboardAndADoubleClickCastsTheRow) {
    {
        SCOPED_TRACE("Enter in the name box, in a closed list and on 排盤");
        OpenPersonWindow w(big5(kLeeRow) + "\r\n");
        std::vector<PersonEntry> cast;
        QObject::connect(&*w.window, &PersonWindow::castRequested,
                         [&](const PersonEntry& person) { cast.push_back(person); });
        // Enter reaches 排盤 from the name box and the lists because it is the default button of the
        // window.
        EXPECT_TRUE(w.get<QPushButton>("Command4")->isDefault());
        clickRow(w, 0);
        // The row click has filled the whole form, so Enter has a complete person to cast: hour
        // entry 丑 is number 2.
        QTest::keyClick(w.get<QLineEdit>("Text1"), Qt::Key_Return);
        ASSERT_EQ(cast.size(), 1u);
        EXPECT_EQ(cast[0], (PersonEntry{"李大同", Sex::Male, std::chrono::year{1975} / 8 / 21,
                                        HourPeriod::fromNumber(2)}));
        w.list(2)->setFocus();
        QTest::keyClick(w.list(2), Qt::Key_Enter);
        EXPECT_EQ(cast.size(), 2u);
        QTest::keyClick(w.get<QPushButton>("Command4"), Qt::Key_Return);
        EXPECT_EQ(cast.size(), 3u);
    }
    {
        SCOPED_TRACE("Enter on 輸入 adds the person and casts nothing");
        OpenPersonWindow w("");
        std::vector<PersonEntry> cast;
        QObject::connect(&*w.window, &PersonWindow::castRequested,
                         [&](const PersonEntry& person) { cast.push_back(person); });
        typeText(w.get<QLineEdit>("Text1"), QStringLiteral("王小明"));
        choose(w.list(0), 1975 - 1902);
        choose(w.list(1), 7);
        choose(w.list(2), 20);
        choose(w.list(3), 1);
        auto* insert = w.get<QPushButton>("Command1");
        // A focused push button takes Enter itself in place of the default button, so this must
        // add the person and not cast.
        insert->setFocus();
        QTest::keyClick(insert, Qt::Key_Return);
        // Builds the expected line by swapping the name. The old name is three characters of three
        // UTF-8 bytes, so the first nine bytes are cut off and the rest of the row, from the tab
        // on, is kept.
        EXPECT_EQ(w.userFile(),
                  big5("王小明" + kLeeRow.substr(std::string("李大同").size())) + "\r\n");
        EXPECT_TRUE(cast.empty());
    }
    {
        SCOPED_TRACE("a double-click on the second row");
        OpenPersonWindow w(big5(kLeeRow) + "\r\n" +
                           big5("陳美\t女\t2000\t2\t29\t晚子(23:00-23:59)") + "\r\n");
        std::vector<PersonEntry> cast;
        QObject::connect(&*w.window, &PersonWindow::castRequested,
                         [&](const PersonEntry& person) { cast.push_back(person); });
        clickRow(w, 1, true);
        // Exactly one cast: the single click that comes first may fill the form but not cast.
        ASSERT_EQ(cast.size(), 1u);
        EXPECT_EQ(cast[0], (PersonEntry{"陳美", Sex::Female, std::chrono::year{2000} / 2 / 29,
                                        HourPeriod::fromNumber(13)}));
    }
}

TEST(PersonWindow, TabFollowsTheEntryFromTheNameToTheCommands) {
    OpenPersonWindow w(big5(kLeeRow) + "\r\n");
    // A row enables every list and 修改 / 刪除.
    clickRow(w, 0);
    w.get<QLineEdit>("Text1")->setFocus();
    QStringList order;
    // The name is noted before Tab is pressed, so the list begins with Text1. There are sixteen
    // stops, and the seventeenth step shows that the round closes at the name box again.
    for (int k = 0; k < 17; ++k) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        order << focus->objectName();
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    // The two sex buttons are one stop, at the chosen one, and so are the two calendars; the
    // birth place is skipped while the true solar time is off.
    EXPECT_EQ(order, (QStringList{"Text1", "Option1_0", "CalendarSolar", "Combo1_0", "Combo1_1",
                                  "Combo1_2", "Combo1_3", "ClockTime", "SolarTime", "ExportCsv",
                                  "ImportCsv", "Command1", "Command2", "Command3", "Command4",
                                  "ListView1", "Text1"}));
}

// Losing and regaining activation must not start a new entry; a form half filled in has to survive
// a look at another window.
TEST(PersonWindow, ComingBackToTheWindowKeepsWhatWasTypedAndChosen) {
    OpenPersonWindow w(big5(kLeeRow) + "\r\n");
    // The first activation, as the window opened, started an empty entry with the keyboard in
    // the name box.
    auto* name = w.get<QLineEdit>("Text1");
    EXPECT_EQ(QApplication::focusWidget(), name);
    typeText(name, QStringLiteral("王小明"));
    QTest::mouseClick(w.get<QRadioButton>("Option1_1"), Qt::LeftButton);
    choose(w.list(0), 1980 - 1902);
    choose(w.list(1), 2);

    // A second top-level window takes the activation away. Both switches are waited for, since the
    // window system carries them out later and an early check would pass without any change having
    // happened.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    w.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&*w.window));

    EXPECT_EQ(name->text(), QStringLiteral("王小明"));
    EXPECT_TRUE(w.get<QRadioButton>("Option1_1")->isChecked());
    EXPECT_EQ(w.list(0)->currentText(), QStringLiteral("1980"));
    EXPECT_EQ(w.list(1)->currentText(), QStringLiteral("3"));
    EXPECT_TRUE(w.list(2)->isEnabled());
    // The rest of the form still works after the return: row 3 is the 4th and row 0 is 早子. The
    // saved file then shows the new person added after the old one.
    choose(w.list(2), 3);
    choose(w.list(3), 0);
    QTest::mouseClick(w.get<QPushButton>("Command1"), Qt::LeftButton);
    EXPECT_EQ(w.userFile(),
              big5(kLeeRow) + "\r\n" + big5("王小明\t女\t1980\t3\t4\t早子(00:00-00:59)") + "\r\n");
}

// Rows of a drop-down that show whole.
int rowsShown(QAbstractItemView* view) {
    int rows = 0;
    for (int r = 0; r < view->model()->rowCount(); ++r) {
        if (view->viewport()->rect().contains(view->visualRect(view->model()->index(r, 0)))) {
            ++rows;
        }
    }
    return rows;
}

// Follows the year list through its open and closed state in one go; each step starts from the
// year the step before has left.
TEST(PersonWindow, TheYearListOpensAtItsYearThirtyRowsHighAndTakesATypedYear) {
    OpenPersonWindow w(big5(kLeeRow) + "\r\n");
    QComboBox* years = w.list(0);
    QAbstractItemView* view = years->view();
    // Row of a year in the list: 1975 is row 73, 1990 is row 88.
    const auto row = [](int year) { return year - 1902; };

    // Nothing chosen: the drop-down opens at 1975, which Enter chooses.
    years->showPopup();
    ASSERT_TRUE(view->isVisible());
    EXPECT_EQ(view->currentIndex().row(), row(1975));
    EXPECT_TRUE(view->viewport()->rect().contains(view->visualRect(view->currentIndex())));
    // Thirty is the most the list may show at once; anything down to twenty is accepted.
    EXPECT_LE(rowsShown(view), 30);
    EXPECT_GE(rowsShown(view), 20);
    // Opening marks 1975 but does not choose it. The list stays without a choice until Enter, so
    // closing it again would not slip in a year.
    EXPECT_EQ(years->currentIndex(), -1);
    // Digits typed in the open list mark the year they spell.
    QTest::keyClicks(view, QStringLiteral("1990"));
    EXPECT_EQ(view->currentIndex().row(), row(1990));
    EXPECT_TRUE(view->viewport()->rect().contains(view->visualRect(view->currentIndex())));
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(years->currentText(), QStringLiteral("1990"));
    EXPECT_TRUE(w.list(1)->isEnabled()) << "the year's choice enables the months";

    // In the closed list four digits choose their year; digits that spell none choose nothing.
    years->setFocus();
    // Two digits are no year yet, so the choice stays at 1990; the next two complete 2001.
    QTest::keyClicks(years, QStringLiteral("20"));
    EXPECT_EQ(years->currentText(), QStringLiteral("1990"));
    QTest::keyClicks(years, QStringLiteral("01"));
    EXPECT_EQ(years->currentText(), QStringLiteral("2001"));
    // 2999 is not in the list, so 2001 stays. The four digits must also be used up by this, or the
    // 1975 typed next would not be read as a fresh year.
    QTest::keyClicks(years, QStringLiteral("2999"));
    EXPECT_EQ(years->currentText(), QStringLiteral("2001"));
    QTest::keyClicks(years, QStringLiteral("1975"));
    EXPECT_EQ(years->currentText(), QStringLiteral("1975"));
    // Other keys still step through the list.
    QTest::keyClick(years, Qt::Key_Down);
    EXPECT_EQ(years->currentText(), QStringLiteral("1976"));

    // A chosen year is where the list opens.
    years->showPopup();
    EXPECT_EQ(view->currentIndex().row(), row(1976));
    EXPECT_TRUE(view->viewport()->rect().contains(view->visualRect(view->currentIndex())));
    years->hidePopup();

    // The row's year typed into the list, then its row clicked: the entry is the row's.
    clickRow(w, 0);
    EXPECT_EQ(years->currentText(), QStringLiteral("1975"));
    EXPECT_EQ(w.list(2)->currentText(), QStringLiteral("21"));
}

// The closed lists may draw with a smaller font to fit their narrow boxes; the opened ones have
// room and must use the size of the window font.
TEST(PersonWindow, TheDropDownsShowTheirEntriesInTheListsFullFace) {
    OpenPersonWindow w(big5(kLeeRow) + "\r\n");
    clickRow(w, 0);
    // QFontInfo gives the size really used. QFont::pixelSize would be -1 for a font set in points.
    const int full = QFontInfo(w.window->font()).pixelSize();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("Combo1_" + std::to_string(i));
        QComboBox* list = w.list(i);
        list->showPopup();
        QAbstractItemView* view = list->view();
        ASSERT_TRUE(view->isVisible());
        EXPECT_EQ(QFontInfo(view->font()).pixelSize(), full);
        const QFontMetrics metrics(view->font());
        for (int k = 0; k < list->count(); ++k) {
            const QModelIndex entry = view->model()->index(k, 0);
            // Each entry must fit its row with at least 4 pixels to spare, or its end would be
            // cut.
            EXPECT_LE(metrics.horizontalAdvance(list->itemText(k)),
                      view->visualRect(entry).width() - 4)
                << list->itemText(k).toStdString();
        }
        // The month, day and hour lists drop down whole.
        if (i > 0) {
            // The year list is left out, since its 143 entries exceed the thirty that may show at
            // once.
            EXPECT_EQ(rowsShown(view), list->count());
        }
        list->hidePopup();
    }
}

TEST(SexPrompt, TheSexPromptTellsTheChoiceAndCloses) {
    SexPrompt prompt(test::dataFolder(), test::shippedNames());
    prompt.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&prompt));
    EXPECT_EQ(prompt.windowTitle(), QStringLiteral("輸入男女盤"));
    EXPECT_EQ(prompt.size(), QSize(350, 67));
    EXPECT_TRUE(prompt.windowFlags() & Qt::WindowCloseButtonHint);
    auto* option1 = prompt.findChild<QRadioButton*>(QStringLiteral("Option1"));
    auto* option2 = prompt.findChild<QRadioButton*>(QStringLiteral("Option2"));
    ASSERT_TRUE(option1 && option2);
    EXPECT_TRUE(option1->isChecked());
    EXPECT_EQ(prompt.findChild<QLabel*>(QStringLiteral("Label1"))->text(),
              QStringLiteral("擇盤需輸入男女盤"));
    // Comparing the whole vector checks both the sex told and that it was told exactly once.
    std::vector<Sex> chosen;
    QObject::connect(&prompt, &SexPrompt::sexChosen, [&](Sex sex) { chosen.push_back(sex); });
    QTest::mouseClick(option2, Qt::LeftButton);
    QTest::mouseClick(prompt.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    EXPECT_EQ(chosen, std::vector<Sex>{Sex::Female});
    EXPECT_FALSE(prompt.isVisible());
}

// Runs once for each control that can hold the keyboard, with a fresh prompt each time because
// confirming closes it.
TEST(SexPrompt, EnterConfirmsTheChoiceWhereverTheKeyboardIs) {
    for (const char* focus : {"Option1", "Option2", "Command1"}) {
        SCOPED_TRACE(focus);
        SexPrompt prompt(test::dataFolder(), test::shippedNames());
        prompt.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&prompt));
        auto* confirm = prompt.findChild<QPushButton*>(QStringLiteral("Command1"));
        EXPECT_TRUE(confirm->isDefault());
        std::vector<Sex> chosen;
        QObject::connect(&prompt, &SexPrompt::sexChosen, [&](Sex sex) { chosen.push_back(sex); });
        auto* widget = prompt.findChild<QWidget*>(QString::fromUtf8(focus));
        widget->setFocus();
        // Focus alone does not check a radio button. Space does, so this round expects Female
        // while the other two keep the preset Male.
        if (std::string(focus) == "Option2") QTest::keyClick(widget, Qt::Key_Space);
        QTest::keyClick(widget, Qt::Key_Return);
        EXPECT_EQ(chosen,
                  std::vector<Sex>{std::string(focus) == "Option2" ? Sex::Female : Sex::Male});
        EXPECT_FALSE(prompt.isVisible());
    }
}

}  // namespace
}  // namespace orv::ui

namespace orv::ui {
namespace {

// Every file dialog is answered with `path`, as a user choosing it would.
class FileAnswer {
  public:
    // Installs itself as the dialog runner and keeps the one it replaces. An empty path stands for
    // a cancelled dialog. The runner holds a pointer to this object, so the object must stay where
    // it is, which is why copying is deleted.
    explicit FileAnswer(std::filesystem::path path)
        : previous_(setDialogRunner([this, path = std::move(path)](QDialog& dialog) {
              // Counted before anything is decided, so a cancelled dialog counts as well.
              ++runs;
              auto* files = qobject_cast<QFileDialog*>(&dialog);
              EXPECT_NE(files, nullptr);
              if (!files || path.empty()) return int(QDialog::Rejected);
              // The folder comes first: selectFile gets the bare file name, which is looked up in
              // the folder set here.
              files->setDirectory(QString::fromStdString(path.parent_path().string()));
              files->selectFile(QString::fromStdString(path.filename().string()));
              return int(QDialog::Accepted);
          })) {}
    // Puts the former runner back. Objects of this kind must therefore end in reverse order of
    // their creation, which scopes take care of.
    ~FileAnswer() { setDialogRunner(std::move(previous_)); }
    FileAnswer(const FileAnswer&) = delete;
    FileAnswer& operator=(const FileAnswer&) = delete;
    int runs = 0;

  private:
    // Declared after runs, so the counter is already 0 when the runner is installed by this
    // member's initializer.
    DialogRunner previous_;
};

TEST(PersonWindow, TheCsvButtonsStandBesideTheSolarTimeAndOverlapNothing) {
    OpenPersonWindow w("");
    // Built at (0, 0) because the buttons' geometry is relative to the window, while the window's
    // own geometry is a place on the screen.
    const QRect window(QPoint(0, 0), w.window->size());
    for (const char* name : {"ExportCsv", "ImportCsv"}) {
        const QRect place = w.get<QPushButton>(name)->geometry();
        EXPECT_TRUE(window.contains(place)) << name;
        for (QWidget* other : w.window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // The button itself is skipped, as it would overlap itself, and so are hidden widgets,
            // which take up no visible room.
            if (other->objectName() == QLatin1String(name) || !other->isVisible()) continue;
            EXPECT_FALSE(other->geometry().intersects(place))
                << name << " overlaps " << other->objectName().toStdString();
        }
    }
}

TEST(PersonWindow, ExportWritesTheListAsCsvAndImportAppendsTheGoodRowsAndTellsTheCounts) {
    OpenPersonWindow w(big5(kLeeRow) + "\r\n");
    const std::filesystem::path exported = w.folder.path() / "out.csv";
    {
        // The block ends the answer before the next one is installed, so each button meets its own
        // file.
        FileAnswer answer(exported);
        QTest::mouseClick(w.get<QPushButton>("ExportCsv"), Qt::LeftButton);
        EXPECT_EQ(answer.runs, 1);
    }
    // The CSV file is compared with the plain UTF-8 text, unlike the User file, which goes through
    // big5. It has a heading row, the date as year-month-day and the hour in its full text.
    EXPECT_EQ(readFileBytes(exported).value(),
              "姓名,性別,日期,時辰\r\n李大同,男,1975-08-21,丑  (01:00-02:59)\r\n");
    ASSERT_EQ(w.notices.notices.size(), 1u);
    EXPECT_TRUE(w.notices.notices.back().text.contains(QStringLiteral("1 筆")));

    const std::filesystem::path incoming = w.folder.path() / "in.csv";
    w.folder.write("in.csv",
                   "姓名,性別,日期,時辰\r\n\"王,五\",男,1980-01-01,1\r\n"
                   "錯時,女,1980-01-01,14\r\n");
    {
        FileAnswer answer(incoming);
        QTest::mouseClick(w.get<QPushButton>("ImportCsv"), Qt::LeftButton);
    }
    EXPECT_EQ(w.get<QTreeWidget>("ListView1")->topLevelItemCount(), 2);
    // The good row is saved as if entered by hand: the comma needs no quotes in a tab-parted file,
    // and hour 1 is written out as its name.
    EXPECT_EQ(w.userFile(),
              big5(kLeeRow) + "\r\n" +
                  big5("王,五\t男\t1980\t1\t1\t" + test::shippedNames().HourNames(1)) + "\r\n");
    ASSERT_EQ(w.notices.notices.size(), 2u);
    const QString told = w.notices.notices.back().text;
    EXPECT_TRUE(told.contains(QStringLiteral("已匯入 1 筆，未匯入 1 筆"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("第 3 行"))) << told.toStdString();

    // A cancelled dialog changes nothing and tells nothing.
    FileAnswer cancel({});
    QTest::mouseClick(w.get<QPushButton>("ImportCsv"), Qt::LeftButton);
    EXPECT_EQ(cancel.runs, 1);
    EXPECT_EQ(w.notices.notices.size(), 2u);
}

// The window can always be left: the close box and Esc close it, with nothing cast.
TEST(PersonWindow, TheCloseBoxAndEscCloseTheWindow) {
    struct Case {
        const char* what;
        std::function<void(OpenPersonWindow&)> leave;
    };
    const Case cases[] = {
        {"the close box", [](OpenPersonWindow& w) { EXPECT_TRUE(w.window->close()); }},
        {"Esc in the name box",
         [](OpenPersonWindow& w) { QTest::keyClick(w.get<QLineEdit>("Text1"), Qt::Key_Escape); }},
        {"Esc on a closed list",
         [](OpenPersonWindow& w) {
             w.list(0)->setFocus();
             QTest::keyClick(w.list(0), Qt::Key_Escape);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenPersonWindow w(big5(kLeeRow) + "\r\n");
        int closed = 0;
        std::vector<PersonEntry> cast;
        QObject::connect(&*w.window, &PersonWindow::closed, [&] { ++closed; });
        QObject::connect(&*w.window, &PersonWindow::castRequested,
                         [&](const PersonEntry& person) { cast.push_back(person); });
        // Fills the form completely, so that there would be a person to cast; with an empty form
        // the check that nothing was cast would prove little.
        clickRow(w, 0);
        c.leave(w);
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(w.window->isVisible());
        EXPECT_TRUE(cast.empty());
        EXPECT_EQ(w.userFile(), big5(kLeeRow) + "\r\n");
    }
}

// 修改 and 刪除 are on only while a row is selected; 修改 saves the form and leaves nothing
// selected, so a second 修改 cannot save the emptied form; 刪除 asks first, naming the person.
TEST(PersonWindow, ModifyAndDeleteActOnTheSelectedRowAndDeleteAsksFirst) {
    const std::string chen = "陳美\t女\t2000\t2\t29\t晚子(23:00-23:59)";
    OpenPersonWindow w(big5(kLeeRow) + "\r\n" + big5(chen) + "\r\n");
    auto* modify = w.get<QPushButton>("Command2");
    auto* remove = w.get<QPushButton>("Command3");
    EXPECT_FALSE(modify->isEnabled());
    EXPECT_FALSE(remove->isEnabled());

    clickRow(w, 1);
    EXPECT_TRUE(modify->isEnabled());
    auto* name = w.get<QLineEdit>("Text1");
    // The row click has put 陳美 into the box. Without selecting it, the typed name would be added
    // to the old one instead of replacing it.
    name->selectAll();
    typeText(name, QStringLiteral("陳美美"));
    QTest::mouseClick(modify, Qt::LeftButton);
    const std::string modified =
        big5(kLeeRow) + "\r\n" + big5("陳美美\t女\t2000\t2\t29\t晚子(23:00-23:59)") + "\r\n";
    EXPECT_EQ(w.userFile(), modified);
    EXPECT_TRUE(w.notices.notices.empty());
    EXPECT_FALSE(modify->isEnabled());
    EXPECT_FALSE(remove->isEnabled());
    QTest::mouseClick(modify, Qt::LeftButton);  // off: a click does nothing
    EXPECT_EQ(w.userFile(), modified);

    // A new click is needed because 修改 has left no row selected.
    clickRow(w, 0);
    // The first delete is answered with 取消 and must change neither file nor list. The row stays
    // selected, so the second click below can delete it without another row click.
    w.notices.answerOk = false;
    QTest::mouseClick(remove, Qt::LeftButton);
    ASSERT_EQ(w.notices.questions.size(), 1u);
    const QString asked = w.notices.questions[0].text;
    EXPECT_TRUE(asked.contains(QStringLiteral("「李大同」"))) << asked.toStdString();
    EXPECT_TRUE(asked.contains(QStringLiteral("第 1 筆"))) << asked.toStdString();
    EXPECT_EQ(w.userFile(), modified) << "取消 keeps the row";
    EXPECT_EQ(w.get<QTreeWidget>("ListView1")->topLevelItemCount(), 2);

    w.notices.answerOk = true;
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_EQ(w.notices.questions.size(), 2u);
    EXPECT_EQ(w.userFile(), big5("陳美美\t女\t2000\t2\t29\t晚子(23:00-23:59)") + "\r\n");
    EXPECT_FALSE(remove->isEnabled());
}

// Every file dialog is answered with `path`; a message box is kept and dismissed.
class ImportAnswers {
  public:
    // Like FileAnswer, but the import may open two dialogs, one to choose the file and one to tell
    // the result, and both come through the same runner. The kind of dialog decides which answer
    // it gets.
    explicit ImportAnswers(std::filesystem::path path)
        : previous_(setDialogRunner([this, path = std::move(path)](QDialog& dialog) {
              if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
                  // Text and details are stored together, so the same index in both lists belongs
                  // to the same box. They are copied here because the box may be gone once the
                  // runner returns.
                  texts.push_back(box->text());
                  details.push_back(box->detailedText());
                  return int(QDialog::Accepted);
              }
              auto* files = qobject_cast<QFileDialog*>(&dialog);
              EXPECT_NE(files, nullptr);
              if (!files) return int(QDialog::Rejected);
              files->setDirectory(QString::fromStdString(path.parent_path().string()));
              files->selectFile(QString::fromStdString(path.filename().string()));
              return int(QDialog::Accepted);
          })) {}
    ~ImportAnswers() { setDialogRunner(std::move(previous_)); }
    ImportAnswers(const ImportAnswers&) = delete;
    ImportAnswers& operator=(const ImportAnswers&) = delete;
    QStringList texts;
    QStringList details;

  private:
    DialogRunner previous_;
};

// A file of garbage refuses thousands of lines: the box shows the first ten and the count, the
// details every line, so the box stays on the screen. Rows the list already has are skipped and
// counted.
TEST(PersonWindow, AnImportListsTheFirstTenRefusedLinesAndKeepsTheRestInTheDetails) {
    OpenPersonWindow w(big5(kLeeRow) + "\r\n");
    std::string csv = "姓名,性別,日期,時辰\r\n李大同,男,1975-08-21,2\r\n王五,男,1980-01-01,1\r\n";
    for (int k = 0; k < 3754; ++k) csv += "garbage " + std::to_string(k) + "\r\n";
    w.folder.write("in.csv", csv);
    ImportAnswers answers(w.folder.path() / "in.csv");
    QTest::mouseClick(w.get<QPushButton>("ImportCsv"), Qt::LeftButton);
    // The result with its details is a message box from the dialog runner, not a plain notice.
    EXPECT_TRUE(w.notices.notices.empty());
    ASSERT_EQ(answers.texts.size(), 1);
    const QString text = answers.texts[0];
    EXPECT_TRUE(text.contains(QStringLiteral("已匯入 1 筆，未匯入 3754 筆"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("1 筆與清單中"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("第 13 行"))) << "the tenth refused line";
    EXPECT_FALSE(text.contains(QStringLiteral("第 14 行"))) << "the eleventh";
    EXPECT_TRUE(text.contains(QStringLiteral("3754"))) << text.toStdString();
    // Bounds the height of the box: ten refused lines and a few lines of summary, however many
    // were refused.
    EXPECT_LT(text.count(u'\n'), 15);
    const QStringList lines = answers.details[0].split(u'\n');
    // One line for each refused row. A line end after the last one would add an empty entry and
    // make this 3755.
    ASSERT_EQ(lines.size(), 3754);
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("第 3757 行")))
        << lines.last().toStdString();
    EXPECT_EQ(w.userFile(), big5(kLeeRow) + "\r\n" +
                                big5("王五\t男\t1980\t1\t1\t" + test::shippedNames().HourNames(1)) +
                                "\r\n");
}

TEST(PersonWindow, ACsvFileOverTheImportLimitIsCalledTooLarge) {
    OpenPersonWindow w(big5(kLeeRow) + "\r\n");
    // One byte over the limit, the smallest file that must be refused.
    w.folder.write("big.csv", std::string(kMaxCsvImportBytes + 1, '\n'));
    ImportAnswers answers(w.folder.path() / "big.csv");
    QTest::mouseClick(w.get<QPushButton>("ImportCsv"), Qt::LeftButton);
    ASSERT_EQ(w.notices.notices.size(), 1u);
    const QString told = w.notices.notices[0].text;
    EXPECT_TRUE(told.contains(QStringLiteral("CSV 檔"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("太大"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("16 MiB"))) << told.toStdString();
    // The CSV limit has a message of its own; the wording about the data file's limit must not
    // appear in it.
    EXPECT_FALSE(told.contains(QStringLiteral("資料檔的上限"))) << told.toStdString();
    EXPECT_EQ(w.userFile(), big5(kLeeRow) + "\r\n");
}

// The sex prompt can be left without a choice: 取消, Esc and the close box close it.
TEST(SexPrompt, CancelEscAndTheCloseBoxLeaveWithoutAChoice) {
    struct Case {
        const char* what;
        std::function<void(SexPrompt&)> leave;
    };
    const Case cases[] = {
        {"取消",
         [](SexPrompt& p) {
             QTest::mouseClick(p.findChild<QPushButton*>(QStringLiteral("Command2")),
                               Qt::LeftButton);
         }},
        {"Enter on 取消",
         [](SexPrompt& p) {
             auto* cancel = p.findChild<QPushButton*>(QStringLiteral("Command2"));
             // Command1 is the default button, so Enter would confirm Male if 取消 did not have the
             // keyboard. With the focus here, Enter presses 取消 itself.
             cancel->setFocus();
             QTest::keyClick(cancel, Qt::Key_Return);
         }},
        {"Esc", [](SexPrompt& p) { QTest::keyClick(&p, Qt::Key_Escape); }},
        {"the close box", [](SexPrompt& p) { EXPECT_TRUE(p.close()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SexPrompt prompt(test::dataFolder(), test::shippedNames());
        prompt.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&prompt));
        auto* cancel = prompt.findChild<QPushButton*>(QStringLiteral("Command2"));
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(cancel->text(), QStringLiteral("取消"));
        // The button has to lie whole inside the prompt, which is just 67 pixels high, and clear
        // of the confirm button.
        EXPECT_TRUE(QRect(QPoint(0, 0), prompt.size()).contains(cancel->geometry()));
        EXPECT_FALSE(cancel->geometry().intersects(
            prompt.findChild<QPushButton*>(QStringLiteral("Command1"))->geometry()));
        int chosen = 0;
        int closed = 0;
        QObject::connect(&prompt, &SexPrompt::sexChosen, [&](Sex) { ++chosen; });
        QObject::connect(&prompt, &SexPrompt::closed, [&] { ++closed; });
        c.leave(prompt);
        EXPECT_EQ(chosen, 0);
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(prompt.isVisible());
    }
}

}  // namespace
}  // namespace orv::ui
