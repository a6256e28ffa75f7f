/*
 * Runs the whole program on a temporary data folder and works its main window as a user would,
 * with clicks and keys sent to widgets found by object name. Started owns the folder, the notice
 * catcher and the program, and its helpers find, read and click the widgets. A click goes through
 * the window to the model, and the tests then read the result from the widgets, the model's state
 * or the files. Where a test calls the model directly, it calls render() before it looks at the
 * widgets. The clock stands still at kNow, so dates and hour names can be compared with fixed
 * values.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>
#include <filesystem>
#include <memory>
#include <string>

#include "app/ui/Program.h"
#include "bazi/ui/BaziWindow.h"
#include "cp950/TextFile.h"
#include "editors/ui/EditorKit.h"
#include "mainwin/ui/MainWindow.h"
#include "support/TestData.h"
#include "ui/UiSupport.h"
#include "ui/WindowKit.h"

namespace orv::ui {
namespace {
using NoticeCatcher = test::Answers;
namespace fs = std::filesystem;

// The hour 10 lies in the sixth double hour (09:00-10:59), which is why the layout test expects
// HourNames(6) beside the year 2024, and why resetting the date bar gives month 6 again.
constexpr Clock kNow{2024, 6, 15, 10, 0};
// The same person as in kLeeLine; hour period 2 is 丑, 01:00-02:59. The tests that need a chart but
// not the person list cast from this entry.
const PersonEntry kLee{"李大同", Sex::Male, std::chrono::year{1975} / 8 / 21,
                       HourPeriod::fromNumber(2)};
// One record as the "User" file holds it: six fields parted by tabs, ended by CR LF. It is turned
// into the file's encoding only when Started writes it.
const std::string kLeeLine = "李大同\t男\t1975\t8\t21\t丑  (01:00-02:59)\r\n";

// The program started on a folder with the shipped data files, and "User" when given.
struct Started {
    // Without userFile no "User" is written, so the program makes its first start and leaves one
    // notice in the catcher; tests that count notices must allow for it. With a file that names a
    // person, the start opens the person list. The folder has to be filled before Program::start,
    // which looks for the data files there.
    explicit Started(const std::string* userFile = nullptr) {
        folder.copyShippedData();
        if (userFile) folder.write("User", test::codec().encode(*userFile).value());
        program = Program::start(folder.path(), [] { return kNow; });
    }
    // Needs a program that did start: Program::start gives null when a data file is missing, and
    // nothing is checked here.
    MainWindow& window() { return program->window(); }
    MainWindowModel& model() { return program->model(); }
    template <class W>
    W* get(const QString& name) {
        // Searches the window's whole tree of children, by type as well as name: a widget of
        // another class counts as not found.
        W* widget = window().findChild<W*>(name);
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
        // return one. A wrong name is therefore reported, but the caller still gets the null
        // pointer.
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    QString text(const QString& name) { return get<QLabel>(name)->text(); }
    // Casts through the model, past the person list; render() then brings the widgets to the new
    // state.
    void castLee() {
        model().castPerson(kLee, kNow);
        window().render();
    }
    void click(const QString& name) {
        // Looks for the common base class, so any kind of button will do. The press and release
        // are sent as mouse events, so a disabled button does not react, as it would not for a
        // user.
        QTest::mouseClick(get<QAbstractButton>(name), Qt::LeftButton);
    }

    // The order of these three matters. The catcher exists before the constructor's body starts
    // the program, so it is there for the notices of the start; and as members are destroyed in
    // reverse, the program goes first, while its folder and the catcher still exist.
    test::TempFolder folder;
    NoticeCatcher notices;
    std::unique_ptr<Program> program;
};

// Gives the rectangle of the cell's Lab01 label, not of the cell itself. The label stands a little
// inside the cell's corner (80 and 75 layout units in the check of cell 5), so only differences
// between two results measure the cells.
QRect cellOf(Started& s, int cell) {
    return s.get<QLabel>(QStringLiteral("Lab01_%1").arg(cell))->geometry();
}

TEST(MainWindow, TheWindowAndItsCellsStandWhereTheLayoutPutsThem) {
    Started s;
    MainWindow& window = s.window();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Orvane 3.1"));
    EXPECT_EQ(window.size(), QSize(px(15215), px(9690)));
    // It may be resized, down to its size at 75 %; its layout then fits the size.
    EXPECT_EQ(window.minimumSize(), QSize(761, 485));
    // Qt's default maximum is 16777215, so a width above 10000 means that the size was not fixed.
    EXPECT_GT(window.maximumSize().width(), 10000);
    EXPECT_EQ(window.palette().color(QPalette::Window), QColor(Qt::white));

    // 寅 bottom-left, 巳 top-left, 申 top-right, 亥 bottom-right; 子 right of 丑.
    int left = 1 << 20, right = 0, top = 1 << 20, bottom = 0;
    // Collects the outermost label corners from the widgets themselves. The minima start at 1 <<
    // 20, beyond any coordinate in the window, so the first cell replaces them.
    for (int cell = 0; cell < 12; ++cell) {
        const QRect r = cellOf(s, cell);
        left = std::min(left, r.x());
        right = std::max(right, r.x());
        top = std::min(top, r.y());
        bottom = std::max(bottom, r.y());
    }
    // Cells are numbered by branch from 子 = 0, so 寅 is 2, 巳 is 5, 申 is 8 and 亥 is 11.
    const struct {
        int cell;
        int x, y;
    } corners[] = {{2, left, bottom}, {5, left, top}, {8, right, top}, {11, right, bottom}};
    for (const auto& c : corners) {
        EXPECT_EQ(cellOf(s, c.cell).topLeft(), QPoint(c.x, c.y)) << "cell " << c.cell;
    }
    EXPECT_EQ(cellOf(s, 0).y(), cellOf(s, 1).y());
    // One pixel of tolerance, as two positions rounded to pixels separately can differ by one from
    // the rounded cell width.
    EXPECT_NEAR(cellOf(s, 0).x() - cellOf(s, 1).x(), px(layout::CellWidth), 1);
    EXPECT_EQ(cellOf(s, 5).topLeft(), QPoint(px(240 + 80), px(750 + 75)));

    for (int cell = 0; cell < 12; ++cell) {
        // isVisibleTo asks whether the label would show if the window did, so the answer does not
        // depend on the window being on the screen.
        EXPECT_TRUE(s.get<QLabel>(QStringLiteral("Lab02_%1").arg(cell))->isVisibleTo(&window));
        EXPECT_FALSE(s.get<QLabel>(QStringLiteral("LZ01_%1").arg(cell))->isVisibleTo(&window));
    }
    EXPECT_EQ(s.get<QPlainTextEdit>("Text1")->toPlainText(),
              QStringLiteral("滑鼠點擊兩下可開新視窗"));
    // No chart has been cast yet; casting one enables this button, as the person list test checks.
    EXPECT_FALSE(s.get<QPushButton>("Command5")->isEnabled());
    EXPECT_FALSE(s.get<QPushButton>("Command6")->isVisibleTo(&window));
    EXPECT_EQ(s.text("Label3_0"), QStringLiteral("2024"));
    EXPECT_EQ(s.text("Label3_3"), qs(test::shippedNames().HourNames(6)));
}

TEST(MainWindow, AFirstStartTellsTheUserAndMakesAnEmptyUserFile) {
    Started first;
    ASSERT_TRUE(first.program);
    // ASSERT, because the lines below index the first notice.
    ASSERT_EQ(first.notices.notices.size(), 1u);
    EXPECT_EQ(first.notices.notices[0].title, QStringLiteral("提示"));
    EXPECT_EQ(first.notices.notices[0].text,
              QStringLiteral("尚未建立使用者資料檔，現在已建立！如果你不需要建立使用者資料，也可切"
                             "換到【擇盤】模式，再調整下方的日期。"));
    const fs::path user = first.folder.path() / "User";
    ASSERT_TRUE(fs::exists(user));
    EXPECT_EQ(fs::file_size(user), 0u);
    EXPECT_EQ(first.window().personList(), nullptr);
    EXPECT_TRUE(first.window().isEnabled());

    // The next start finds the file: no message, and with nobody in it no person list.
    NoticeCatcher again;
    // Starts on the same folder, so the "User" file it finds is the empty one the first start
    // made.
    const auto second = Program::start(first.folder.path(), [] { return kNow; });
    ASSERT_TRUE(second);
    EXPECT_TRUE(again.notices.empty());
    EXPECT_EQ(second->window().personList(), nullptr);
    EXPECT_TRUE(second->window().isEnabled());
}

TEST(MainWindow, AMissingDataFileStopsTheStartWithAMessageNamingIt) {
    for (const char* name : {"ProperN", "Mia", "Four"}) {
        test::TempFolder folder;
        folder.copyShippedData();
        // An empty "User" keeps the first-start notice away, so the single notice counted below
        // must be the one about the missing file.
        folder.write("User", "");
        fs::remove(folder.path() / name);
        NoticeCatcher notices;
        EXPECT_EQ(Program::start(folder.path(), [] { return kNow; }), nullptr) << name;
        ASSERT_EQ(notices.notices.size(), 1u) << name;
        EXPECT_TRUE(notices.notices[0].text.contains(QLatin1String(name)))
            << notices.notices[0].text.toStdString();
    }
}

TEST(MainWindow, ThePersonListCastsAndClosesOverTheReEnabledWindow) {
    // With a person in "User" the program opens the list by itself at the start, and no button has
    // to be clicked.
    Started s(&kLeeLine);
    auto* list = s.window().personList();
    ASSERT_NE(list, nullptr);
    auto* rows = list->findChild<QTreeWidget*>(QStringLiteral("ListView1"));
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->topLevelItemCount(), 1);
    // An item view takes its mouse events on the viewport, and visualItemRect gives viewport
    // coordinates, so the click lands on the first row.
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {},
                      rows->visualItemRect(rows->topLevelItem(0)).center());
    // The search begins at the list because the main window has a Command4 of its own, which
    // resets the date bar.
    QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("Command4")), Qt::LeftButton);

    EXPECT_EQ(s.window().personList(), nullptr);
    EXPECT_TRUE(s.window().isEnabled());
    EXPECT_TRUE(s.get<QPushButton>("Command5")->isEnabled());
    // Each palace name in one cell, red in the natal view, and the title of the person.
    const Names& names = test::shippedNames();
    // Counts, for each of the twelve palace names, the cells whose text begins with it. A name
    // given twice or left out shows as a count other than 1; whatever follows the name in the cell
    // does not matter.
    for (int p = 1; p <= 12; ++p) {
        int cells = 0;
        for (int cell = 0; cell < 12; ++cell) {
            if (s.text(QStringLiteral("Lab01_%1").arg(cell)).startsWith(qs(names.palace(p))))
                ++cells;
        }
        EXPECT_EQ(cells, 1) << names.palace(p);
    }
    for (int cell = 0; cell < 12; ++cell) {
        auto* name = s.get<QLabel>(QStringLiteral("Lab01_%1").arg(cell));
        EXPECT_EQ(name->text(), qs(s.model().state().cells[static_cast<std::size_t>(cell)].Lab01));
        EXPECT_EQ(name->palette().color(QPalette::WindowText), QColor(0xFF, 0, 0));
        // The natal view of a cast chart hides this label, although it shows in the empty window
        // before any cast.
        EXPECT_FALSE(s.get<QLabel>(QStringLiteral("Lab02_%1").arg(cell))->isVisibleTo(&s.window()));
    }
    EXPECT_TRUE(s.text("Label6_0").contains(QStringLiteral("李大同")));
    EXPECT_TRUE(s.text("Label6_2").startsWith(QStringLiteral("陽曆 生辰 ：  西元  1975")));
}

TEST(MainWindow, EachViewButtonRewritesTheTitleAndNamesThePalacesOfTheView) {
    Started s;
    s.castLee();
    const char* captions[] = {"本命", "大限", "小限", "太歲", "太歲流月", "小限流月"};
    // The order jumps about so that no view simply follows its neighbour, and it ends with 0 to
    // check that the natal view also comes back after another one.
    for (int view : {3, 1, 4, 2, 5, 0}) {
        s.click(QStringLiteral("Option2_%1").arg(view));
        const QString title = s.text("Label6_0");
        EXPECT_TRUE(
            title.startsWith(QStringLiteral("【%1】").arg(QString::fromUtf8(captions[view]))))
            << title.toStdString();
        EXPECT_EQ(title, qs(s.model().state().Label6[0]));
        // Runs to 7 although only six views are clicked, so the palace view's button, Option2_6,
        // must stay unpressed too.
        for (int other = 0; other < 7; ++other) {
            const bool pressed =
                s.get<QPushButton>(QStringLiteral("Option2_%1").arg(other))->isChecked();
            EXPECT_EQ(pressed, other == view) << other;
        }
        // Outside the natal view each cell names its palace in the view beside the natal one.
        EXPECT_EQ(s.get<QLabel>("Lab02_0")->isVisibleTo(&s.window()), view != 0);
        EXPECT_EQ(s.get<QLabel>("Lab02_0")->text(), qs(s.model().state().cells[0].Lab02));
        // The date bar chooses the moment of every view but the natal one.
        EXPECT_EQ(s.get<QWidget>("DateBar")->isEnabled(), view != 0);
    }
}

TEST(MainWindow, EveryMarkStandsInTheGapRightAfterItsStar) {
    Started s;
    s.castLee();
    for (int view : {0, 1, 3}) {
        s.click(QStringLiteral("Option2_%1").arg(view));
        for (int t = 0; t < 4; ++t) {
            const MarkControl& mark = s.model().state().L4F[static_cast<std::size_t>(t)];
            auto* widget = s.get<QLabel>(QStringLiteral("L4F_%1").arg(t));
            // The mark's cell, label and head are used below to find its star, so the test stops
            // here if no star was found.
            ASSERT_TRUE(mark.found) << "view " << view << " mark " << t;
            ASSERT_TRUE(widget->isVisibleTo(&s.window()));
            const char* labelName = mark.label == layout::CellLabel::Lab04 ? "Lab04" : "Lab05";
            auto* stars =
                s.get<QLabel>(QStringLiteral("%1_%2").arg(QLatin1String(labelName)).arg(mark.cell));
            const QFontMetrics metrics(stars->font());
            // mark.head is the label's text up to the end of the mark's own star, so its width in
            // the label's font gives the star's right edge. With a label at x 100 and a head 40
            // pixels wide, headEnd is 140 and the mark must start at 141. This holds for labels
            // that keep to one line, as this chart's do.
            const int headEnd = stars->x() + metrics.horizontalAdvance(qs(mark.head));
            EXPECT_EQ(widget->x(), headEnd + 1);
            EXPECT_EQ(widget->y(), stars->y());
            // Both star groups leave at least two ideographic spaces before the next star.
            EXPECT_LE(widget->geometry().right(),
                      headEnd + metrics.horizontalAdvance(QStringLiteral("\u3000\u3000")));
        }
    }
}

TEST(MainWindow, ThePalaceViewMarksTheClickedCellAndBlinksUntilLeft) {
    Started s;
    s.castLee();
    s.click("Option2_6");
    auto* timer = s.window().findChild<QTimer*>(QStringLiteral("Timer1"));
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 500);
    auto* shape = s.get<QWidget>("Shape1");
    EXPECT_FALSE(shape->isVisibleTo(&s.window()));

    // The click goes to a label, not to the cell's background: the labels must pass it on as a
    // choice of their cell.
    QTest::mouseClick(s.get<QLabel>("Lab04_4"), Qt::LeftButton);
    EXPECT_TRUE(shape->isVisibleTo(&s.window()));
    // Cell 4 stands directly below cell 5, whose corner is at 240, 750, so its top is one cell
    // height of 1935 further down.
    EXPECT_EQ(shape->geometry(), QRect(QPoint(px(240), px(750 + 1935)), QSize(px(2960), px(1935))))
        << "the cell of 辰";
    // Branch numbers count from 1 and cells from 0, hence 5 for cell 4.
    EXPECT_EQ(s.model().values().viewLifeBranch.number(), 5);
    // Under the labels of its cell.
    EXPECT_LT(s.window().children().indexOf(shape),
              s.window().children().indexOf(s.get<QLabel>("Lab01_4")));

    // The marks blink with the timer's ticks.
    auto* mark = s.get<QLabel>("L4F_0");
    // White is one phase of the blink. The wait runs the event loop so that the timer can fire,
    // and its 2000 ms leave room for about four ticks of 500 ms.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return mark->palette().color(QPalette::Window) == QColor(Qt::white); }, 2000));

    s.click("Option2_0");
    EXPECT_FALSE(timer->isActive());
    EXPECT_FALSE(shape->isVisibleTo(&s.window()));
    // The view was left while the mark was white, so leaving it has to restore the colour as well
    // as stop the timer.
    EXPECT_EQ(s.get<QLabel>("L4F_0")->palette().color(QPalette::Window), QColor(0xFF, 0xE0, 0xC0));
}

TEST(MainWindow, TheDateBarStepsThroughTheModelAndShowsTheSettledDate) {
    Started s;
    s.castLee();
    s.click("Option2_3");
    s.model().setDateBar(2008, 12, 15, 1);
    s.window().render();
    auto* month = s.get<QScrollBar>("VScroll1_1");
    ASSERT_TRUE(month->isEnabled());
    // One more than the twelve months: without the extra position the bar would stop at December
    // and could not step past it.
    EXPECT_EQ(month->maximum(), 13);
    // One step down of the month bar from December runs into January of the next year.
    month->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(s.text("Label3_0"), QStringLiteral("2009"));
    EXPECT_EQ(s.text("Label3_1"), QStringLiteral("1"));
    EXPECT_EQ(s.text("Label3_2"), QStringLiteral("15"));
    EXPECT_EQ(s.get<QScrollBar>("VScroll1_0")->value(), 2009);
    // The bar stood at 13 for a moment; the model settles that as month 1 of 2009, and the bar
    // must be set back to the settled value.
    EXPECT_EQ(month->value(), 1);
    // January's 31 days and one position more, so that the day bar can run into the next month in
    // the same way.
    EXPECT_EQ(s.get<QScrollBar>("VScroll1_2")->maximum(), 32);
    EXPECT_EQ(s.text("Label2"), qs(s.model().state().Label2));

    // Brings the date bar back to the clock's moment, kNow.
    QTest::mouseClick(s.get<QPushButton>("Command4"), Qt::LeftButton);
    EXPECT_EQ(s.text("Label3_0"), QStringLiteral("2024"));
    EXPECT_EQ(s.text("Label3_1"), QStringLiteral("6"));
}

TEST(MainWindow, ADoubleClickOnTheTextPaneShowsItInTheTextWindow) {
    Started s;
    s.castLee();
    auto* text = s.get<QPlainTextEdit>("Text1");
    ASSERT_FALSE(text->toPlainText().isEmpty());
    // The text edit receives mouse events on its viewport, so the double click is sent there.
    QTest::mouseDClick(text->viewport(), Qt::LeftButton);
    TextWindow* textWindow = s.window().textWindow();
    ASSERT_NE(textWindow, nullptr);
    EXPECT_TRUE(textWindow->isVisible());
    EXPECT_EQ(textWindow->windowTitle(), QStringLiteral("飛星盤說忌 "));
    EXPECT_EQ(textWindow->size(), QSize(px(10410), px(8370)));
    EXPECT_EQ(textWindow->text(), text->toPlainText());
    textWindow->close();
    // Closing must also reach the model; otherwise its state would still call the text window
    // visible.
    EXPECT_FALSE(s.model().state().textWindowVisible);
}

TEST(MainWindow, TheSourceButtonsOpenTheSexPromptAndItsChoiceCasts) {
    Started s;
    s.click("Option1_1");
    QWidget* prompt = s.window().sexPrompt();
    ASSERT_NE(prompt, nullptr);
    EXPECT_FALSE(s.window().isEnabled());
    QTest::mouseClick(prompt->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    // The prompt has to be gone and the window enabled again as soon as the choice is made,
    // without a further turn of the event loop.
    EXPECT_EQ(s.window().sexPrompt(), nullptr);
    EXPECT_TRUE(s.window().isEnabled());
    EXPECT_FALSE(s.get<QWidget>("Option2_0")->isEnabled()) << "the view stays natal";
    EXPECT_FALSE(s.text("Lab01_0").isEmpty());
    EXPECT_TRUE(s.get<QPushButton>("Command5")->isEnabled());
}

TEST(MainWindow, ACastWithoutItsRuleFileEndsTheProgramWithAMessage) {
    Started s;
    // Set up before the click, since a spy counts only the signals sent after it was made.
    QSignalSpy ended(&s.window(), &MainWindow::fatalErrorShown);
    // Removed after the start, which needs the file too, so that the start succeeds and only the
    // cast fails.
    fs::remove(s.folder.path() / "Four");
    s.click("Option1_1");
    QTest::mouseClick(s.window().sexPrompt()->findChild<QPushButton*>(QStringLiteral("Command1")),
                      Qt::LeftButton);
    EXPECT_EQ(ended.count(), 1);
    ASSERT_EQ(s.notices.notices.size(), 2u);  // the first start's, then this one
    EXPECT_TRUE(s.notices.notices[1].text.contains(QStringLiteral("Four")));
    EXPECT_FALSE(s.window().isVisible());
    // The program asked to end while no application loop ran, as none does in a test: Qt keeps
    // that request and ends every dialog's loop at once until the application loop runs, so
    // it runs here, briefly, for the tests after this one in the same process.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

TEST(MainWindow, AnEditorDisablesTheWindowUntilItClosesHoweverItIsLeft) {
    Started s;
    const std::string mia = readFileBytes(s.folder.path() / "Mia").value();
    const std::string four = readFileBytes(s.folder.path() / "Four").value();
    // The first start has already left a notice, so the end of the test compares with this count
    // and not with zero.
    const std::size_t notices = s.notices.notices.size();
    enum class Leave { Close, Escape, SaveUnchanged };
    for (const char* button : {"Command2", "Command3"}) {
        for (const Leave leave : {Leave::Close, Leave::Escape, Leave::SaveUnchanged}) {
            SCOPED_TRACE(std::string(button) + " left by " +
                         (leave == Leave::Close    ? "close"
                          : leave == Leave::Escape ? "Esc"
                                                   : "儲存 without a change"));
            s.click(QLatin1String(button));
            QWidget* editor = s.window().editor();
            ASSERT_NE(editor, nullptr);
            EXPECT_TRUE(editor->isVisible());
            EXPECT_FALSE(s.window().isEnabled());
            switch (leave) {
                case Leave::Close:
                    // close() returns true only if the editor accepts it, so an unchanged table
                    // must not hold it open.
                    EXPECT_TRUE(editor->close());
                    break;
                case Leave::Escape:
                    QTest::keyClick(editor, Qt::Key_Escape);
                    break;
                case Leave::SaveUnchanged:
                    QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("Command1")),
                                      Qt::LeftButton);
                    break;
            }
            EXPECT_EQ(s.window().editor(), nullptr);
            EXPECT_FALSE(editor->isVisible());
            EXPECT_TRUE(s.window().isEnabled());
        }
    }
    // Nothing was asked, told or written.
    EXPECT_EQ(s.notices.notices.size(), notices);
    EXPECT_TRUE(s.notices.questions.empty());
    EXPECT_EQ(readFileBytes(s.folder.path() / "Mia").value(), mia);
    EXPECT_EQ(readFileBytes(s.folder.path() / "Four").value(), four);
}

TEST(MainWindow, EveryWindowItOpensBelongsToItCentredAsBefore) {
    Started s;
    s.castLee();
    QWindow* main = s.window().windowHandle();
    ASSERT_NE(main, nullptr);
    const QPoint screenCentre = s.window().screen()->availableGeometry().center();
    // An ASSERT that fails in here leaves only this lambda, and the test goes on with the next
    // window; the trace says which one was meant.
    const auto belongs = [&](QWidget* window, const char* what) {
        SCOPED_TRACE(what);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        ASSERT_NE(window->windowHandle(), nullptr);
        EXPECT_EQ(window->windowHandle()->transientParent(), main);
        // An X11 window manager keeps a window above the one it belongs to only for a dialog.
        EXPECT_EQ(window->windowType(), Qt::Dialog);
        // Centred on the screen, give or take the frame a window centred before it was made
        // gets afterwards.
        EXPECT_LE((window->frameGeometry().center() - screenCentre).manhattanLength(), 8);
    };

    s.click("Command5");  // 八字盤
    belongs(s.window().baziWindow(), "the BaZi window");
    s.window().baziWindow()->close();

    QTest::mouseDClick(s.get<QPlainTextEdit>("Text1")->viewport(), Qt::LeftButton);
    belongs(s.window().textWindow(), "the text window");
    s.window().textWindow()->close();

    for (const char* button : {"Command2", "Command3"}) {
        s.click(QLatin1String(button));
        belongs(s.window().editor(), button);
        // An editor disables the main window, so it has to be closed before the next button can be
        // clicked.
        s.window().editor()->close();
    }

    s.click("Option1_1");  // 擇盤
    belongs(s.window().sexPrompt(), "the sex prompt");
    QTest::keyClick(s.window().sexPrompt(), Qt::Key_Return);
    EXPECT_EQ(s.window().sexPrompt(), nullptr);

    // Option1_1 above switched the source to 擇盤; this switches it back before the person list is
    // opened.
    s.click("Option1_0");  // 使用者
    s.click("Command1");
    belongs(s.window().personList(), "the person list");
}

TEST(MainWindow, EscClosesTheBaziAndTheTextWindow) {
    Started s;
    s.castLee();
    s.click("Command5");
    QPointer<QWidget> bazi = s.window().baziWindow();
    ASSERT_TRUE(bazi && bazi->isVisible());
    QTest::keyClick(bazi, Qt::Key_Escape);
    EXPECT_EQ(s.window().baziWindow(), nullptr);
    EXPECT_FALSE(s.model().state().baziVisible);
    // Only the window was closed; the chart is still there, so it can be opened again.
    EXPECT_TRUE(s.get<QPushButton>("Command5")->isEnabled());

    QTest::mouseDClick(s.get<QPlainTextEdit>("Text1")->viewport(), Qt::LeftButton);
    TextWindow* text = s.window().textWindow();
    ASSERT_TRUE(text->isVisible());
    // Also with the keyboard in the text.
    QWidget* pane = text->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    ASSERT_NE(pane, nullptr);
    // Sent to the pane and not to its window, so this passes only if Esc gets from the text to the
    // window.
    QTest::keyClick(pane, Qt::Key_Escape);
    // Unlike the BaZi window, the text window is only hidden by closing, and textWindow() still
    // returns it afterwards.
    EXPECT_FALSE(text->isVisible());
    EXPECT_FALSE(s.model().state().textWindowVisible);
}

TEST(MainWindow, TheBaziButtonOpensTheBaziWindowAfreshEachTime) {
    Started s;
    s.castLee();
    s.click("Command5");
    QWidget* bazi = s.window().baziWindow();
    ASSERT_NE(bazi, nullptr);
    EXPECT_TRUE(bazi->isVisible());
    EXPECT_EQ(bazi->windowTitle(), QStringLiteral("李大同八字命盤 "));
    EXPECT_TRUE(s.window().isEnabled());
    const QString dayStem = bazi->findChild<QLabel*>(QStringLiteral("L402_2"))->text();
    EXPECT_FALSE(dayStem.isEmpty());
    // After this baziWindow() is null, so the next click on Command5 has to make a new window.
    bazi->close();
    EXPECT_EQ(s.window().baziWindow(), nullptr);
    EXPECT_FALSE(s.model().state().baziVisible);

    s.model().castPerson(PersonEntry{"陳美", Sex::Female, std::chrono::year{2000} / 2 / 29,
                                     HourPeriod::fromNumber(13)},
                         kNow);
    s.window().render();
    s.click("Command5");
    ASSERT_NE(s.window().baziWindow(), nullptr);
    EXPECT_EQ(s.window().baziWindow()->windowTitle(), QStringLiteral("陳美八字命盤 "));
    const auto* again = qobject_cast<BaziWindow*>(s.window().baziWindow());
    ASSERT_NE(again, nullptr);
    // Compares the whole view with a BaZi chart computed here from the model's present birth data;
    // the right title over the previous person's pillars would fail.
    EXPECT_EQ(again->view(), castBazi(s.model().chart().BirthInfo, s.model().names(), "陳美"));
    // The person list takes the BaZi window away.
    s.click("Command1");
    EXPECT_EQ(s.window().baziWindow(), nullptr);
}

TEST(MainWindow, ClosingTheMainWindowClosesEveryOtherWindow) {
    Started s;
    s.castLee();
    s.click("Command5");
    QTest::mouseDClick(s.get<QPlainTextEdit>("Text1")->viewport(), Qt::LeftButton);
    // A QPointer turns null when its widget is deleted, so the check after closing shows that the
    // BaZi window is destroyed, while the text window is only hidden.
    QPointer<QWidget> bazi = s.window().baziWindow();
    ASSERT_TRUE(bazi && bazi->isVisible());
    ASSERT_TRUE(s.window().textWindow()->isVisible());
    EXPECT_TRUE(s.window().close());
    EXPECT_FALSE(bazi);
    EXPECT_FALSE(s.window().textWindow()->isVisible());
}

// Closing the main window (its close box, Alt+F4) with a table edited asks the editor's
// question first. 儲存 and 不儲存 end the program, the table saved or as it was; 取消, and a
// save that fails, keep the program open with the editor and its change.
TEST(MainWindow, ClosingItWithAnEditedTableAsksTheEditorFirst) {
    // One row: the button that opens an editor, the data file that editor changes, the answer
    // given to its question, whether the save is made to fail, and whether the main window should
    // then close.
    struct Case {
        const char* button;
        const char* file;
        UnsavedChanges answer;
        bool saveFails;
        bool closes;
    };
    const Case cases[] = {
        {"Command3", "Mia", UnsavedChanges::Save, false, true},
        {"Command3", "Mia", UnsavedChanges::Discard, false, true},
        {"Command3", "Mia", UnsavedChanges::KeepEditing, false, false},
        {"Command3", "Mia", UnsavedChanges::Save, true, false},
        {"Command2", "Four", UnsavedChanges::Save, false, true},
        {"Command2", "Four", UnsavedChanges::KeepEditing, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " answered " + std::to_string(int(c.answer)) +
                     (c.saveFails ? ", the save failing" : ""));
        // A fresh program for each case, since a case may end with the window closed, a table
        // rewritten or its file replaced.
        Started s;
        const fs::path file = s.folder.path() / c.file;
        const std::string before = readFileBytes(file).value();
        s.click(QLatin1String(c.button));
        const QPointer<QWidget> editor = s.window().editor();
        auto* asking = qobject_cast<EditorWindow*>(editor.data());
        ASSERT_NE(asking, nullptr);
        int asked = 0;
        // Puts a scripted answer in place of the editor's question and counts the calls. The
        // lambda refers to locals of this pass of the loop, so the editor must not ask after the
        // pass has ended.
        asking->setUnsavedQuestion([&](QWidget* parent, const QString&) {
            ++asked;
            EXPECT_EQ(parent, editor.data()) << "asked over the editor";
            return c.answer;
        });
        // Makes one change in the table, without which there would be no question. In the Mia
        // editor a click on a cell is enough; in the Four editor Home moves the box to its first
        // entry, which is a change only if another one was selected.
        if (std::string(c.file) == "Mia") {
            QTest::mouseClick(test::child<QLabel>(editor, "LAB03_0"), Qt::LeftButton);
        } else {
            auto* chooser = test::child<QComboBox>(editor, "Combo1_0");
            chooser->setFocus();
            QTest::keyClick(chooser, Qt::Key_Home);
        }
        // A directory now stands under the file's name, so writing the file fails whatever rights
        // the test runs with.
        if (c.saveFails) {
            fs::remove(file);
            fs::create_directory(file);
        }
        // As the window system closes a window.
        ASSERT_NE(s.window().windowHandle(), nullptr);
        // Goes through the native window's handle, which closes although the widget is disabled
        // while the editor is open. The result is false if the close was refused.
        EXPECT_EQ(s.window().windowHandle()->close(), c.closes);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(s.window().isVisible(), !c.closes);
        if (!c.closes) {
            EXPECT_EQ(s.window().editor(), editor.data());
            ASSERT_TRUE(editor);
            EXPECT_TRUE(editor->isVisible());
            EXPECT_FALSE(s.window().isEnabled()) << "still waiting for the editor";
        }
        // The path is a directory in this case, so there are no bytes to compare.
        if (c.saveFails) continue;
        // The file may differ from before only after 儲存 with a save that worked; after 不儲存 or 取消
        // it must be the same byte for byte.
        const bool saved = c.closes && c.answer == UnsavedChanges::Save;
        EXPECT_EQ(readFileBytes(file).value() != before, saved);
    }
}

}  // namespace
}  // namespace orv::ui
