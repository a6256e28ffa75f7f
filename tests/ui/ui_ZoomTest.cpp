/*
 * Checks that the program's windows grow and shrink with one zoom setting while their controls
 * keep their places and their texts keep their room. The first tests take the step arithmetic, the
 * rounding of rectangles and the notice and file dialogs by themselves. The ZoomTest fixture then
 * starts a whole Program on a temporary data folder and settings folder. Its tests change the zoom
 * through the setting, keys, the wheel, a menu action or a saved value, and compare window sizes
 * and control geometry with the layout's twips. A saved zoom or a changed data file has to be in
 * place before the program is started, since the start is what reads them.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QWheelEvent>
#include <map>
#include <memory>

#include "app/ui/Program.h"
#include "mainwin/ui/ChartExport.h"
#include "mainwin/ui/StarLabel.h"
#include "support/TestData.h"
#include "ui/PictureActions.h"
#include "ui/PictureExport.h"
#include "ui/UiSupport.h"
#include "ui/WindowKit.h"
#include "ui/Zoom.h"
#include "ui/ZoomSetting.h"
#include "ui/ZoomedWindow.h"

namespace orv::ui {
namespace {

constexpr Clock kNow{2026, 12, 22, 10, 0};
// One person in two forms: a line of the User file, tabs and CRLF included, and the entry that the
// tests hand to castPerson. Hour period 2 is the 丑 of the line, 01:00-02:59.
const std::string kWangLine = "王小明\t男\t1975\t8\t21\t丑  (01:00-02:59)\r\n";
const PersonEntry kWang{"王小明", Sex::Male, std::chrono::year{1975} / 8 / 21,
                        HourPeriod::fromNumber(2)};

TEST(ZoomSteps, StepsStayWithinTheirRangeAndTheFirstStartFitsTheScreen) {
    // The steps stop at 75 and 300 and return the limit itself when asked to go further. A value
    // between two steps, as a window resized by hand may give, goes to the neighbour in the
    // direction asked: 137 to 150 or to 125.
    EXPECT_EQ(largerZoomStep(100), 125);
    EXPECT_EQ(largerZoomStep(300), 300);
    EXPECT_EQ(largerZoomStep(137), 150) << "a fitted zoom steps to the next step";
    EXPECT_EQ(smallerZoomStep(100), 75);
    EXPECT_EQ(smallerZoomStep(75), 75);
    EXPECT_EQ(smallerZoomStep(137), 125);
    EXPECT_EQ(boundedZoom(10), 75);
    EXPECT_EQ(boundedZoom(1000), 300);

    // The main window's size in pixels at 100 %. On 1280x800 a zoom of 125 % would need about 808
    // pixels of height, so 100 stays; on 1920x1080, 150 % needs 1521x969 and fits, while 175 %
    // would be about 1131 high.
    const QSize window(1014, 646);
    const struct {
        QSize screen;
        int zoom;
    } cases[] = {
        {{800, 600}, 100},  // too small for 100 %, which stays
        {{1280, 800}, 100}, {{1920, 1080}, 150}, {{2560, 1440}, 200}, {{3840, 2160}, 300},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(zoomStepFitting(window, c.screen), c.zoom) << c.screen.width();
    }
}

TEST(ZoomSteps, PlacesScaleByTheirEdges) {
    const Zoom zoom(1.25);
    // Two neighbours at 100 % stay neighbours: 7 and 8 pixels wide, 9 and 10 at 125 %.
    const QRect left = zoom.scaled(QRect(1, 0, 7, 5));
    // The edges are scaled and rounded, and the width is what lies between them: 1 to 8 becomes 1
    // to 10, and 8 to 16 becomes 10 to 20. The shared edge at 8 is rounded once in effect, so
    // neither a gap nor an overlap can open between the two.
    const QRect right = zoom.scaled(QRect(8, 0, 8, 5));
    // QRect::right() is the last pixel inside the rectangle, hence the 1 added to reach the
    // neighbour's left edge.
    EXPECT_EQ(left.right() + 1, right.left());
    EXPECT_EQ(Zoom(2).scaled(QRect(7, 3, 11, 5)), QRect(14, 6, 22, 10));
}

// A notice or a file dialog over a zoomed window is as large as the window; over an unzoomed
// one, as Qt has it.
TEST(ZoomSteps, QtsOwnDialogsAreZoomedLikeTheirWindow) {
    QWidget window;
    ZoomSetting setting(200);
    // Only this window is attached to the setting; plainWindow stays without a zoom and serves as
    // the control case with factor 1.
    ZoomedWindow::attach(window, setting);
    QWidget plainWindow;
    const struct {
        QWidget* parent;
        double factor;
    } cases[] = {{&window, 2.0}, {&plainWindow, 1.0}};
    const double plainPoints = QApplication::font().pointSizeF();
    for (const auto& c : cases) {
        // Starts at 0 so that a box that never appears fails the comparison below.
        double noticePoints = 0;
        test::lookAtTheBoxShownBy(
            [&] {
                showNotice(c.parent, QMessageBox::Information, QStringLiteral("提示"),
                           QStringLiteral("資料已儲存"));
            },
            [&](QMessageBox& box) { noticePoints = box.font().pointSizeF(); });
        EXPECT_DOUBLE_EQ(noticePoints, plainPoints * c.factor) << c.factor;

        double dialogPoints = 0;
        QSize dialogSize;
        // Stands in for showing the dialog: it notes the font and size the dialog has when it
        // would open, and answers Rejected so that nothing waits for a user.
        DialogRunner previous = setDialogRunner([&](QDialog& dialog) {
            dialogPoints = dialog.font().pointSizeF();
            dialogSize = dialog.size();
            return int(QDialog::Rejected);
        });
        QFileDialog files(c.parent);
        // Taken before runDialog, because a size hint follows the font and would already be
        // enlarged once the dialog is zoomed.
        const QSize plainSize = files.sizeHint();
        runDialog(files);
        // The runner refers to this pass's local variables, so the previous one has to be back
        // before they go out of scope.
        setDialogRunner(std::move(previous));
        EXPECT_DOUBLE_EQ(dialogPoints, plainPoints * c.factor) << c.factor;
        if (c.factor != 1.0) {
            EXPECT_GE(dialogSize.width(), Zoom(c.factor).scaled(plainSize.width()));
            EXPECT_GE(dialogSize.height(), Zoom(c.factor).scaled(plainSize.height()));
        }
    }
}

class ZoomTest : public ::testing::Test {
  protected:
    // Sends the user's settings to a temporary folder before a Program exists, so that a test
    // neither reads the zoom saved on the machine nor overwrites it. The User file keeps the start
    // from being a first start with its notice.
    void SetUp() override {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(settingsFolder.path().string()));
        data.copyShippedData();
        data.write("User", test::codec().encode(kWangLine).value());
    }

    // Writes the zoom under the organization, application and key names the program itself reads.
    // It takes effect at the next start, so call it before starting.
    void savedZoom(int percent) {
        QSettings(QStringLiteral("Orvane"), QStringLiteral("orvane"))
            .setValue(QStringLiteral("window/zoom"), percent);
    }

    // Started, with the person list open over the main window as on every start.
    void startToThePersonList() {
        program = Program::start(data.path(), [] { return kNow; });
        ASSERT_TRUE(program);
        ASSERT_NE(window().personList(), nullptr);
    }

    // Casting a person closes the list, which leaves the main window with a chart and no list over
    // it. personList() is null while the list is closed, even though its widget may live on.
    void start() {
        startToThePersonList();
        window().castPerson(kWang);
        ASSERT_EQ(window().personList(), nullptr);
    }

    // Both accessors go through program, so they may be used only after a start and not between
    // program.reset() and the next one.
    MainWindow& window() { return program->window(); }
    ZoomSetting& zoom() { return program->zoom(); }

    // Members are destroyed in reverse order: program is last here so that it ends while its
    // folders and the answers to its notices still exist.
    test::TempFolder settingsFolder;
    test::TempFolder data;
    test::Answers answers;
    std::unique_ptr<Program> program;
};

// The named controls of a window that it places itself, by name.
std::map<QString, QRect> placedControls(const QWidget& window) {
    std::map<QString, QRect> places;
    // The search goes down through all descendants, so it also meets dialogs owned by the window.
    // Those are skipped as windows, and Qt's own parts by their "qt_" names or lack of a name.
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        const QString name = widget->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || widget->isWindow()) {
            continue;
        }
        // The marks follow the advance of their stars' texts (checked below).
        if (name.startsWith(QLatin1String("L4F_"))) continue;
        // Relative to the parent widget. Of two controls with one name the later would replace the
        // earlier.
        places[name] = widget->geometry();
    }
    return places;
}

TEST_F(ZoomTest, AtOneHundredPerCentEveryControlStandsWhereTheLayoutPutsIt) {
    start();
    EXPECT_EQ(zoom().percent(), 100);
    // 15215 twips are 1014 pixels and 9690 are 646, the plain size that the other tests multiply.
    EXPECT_EQ(window().size(), QSize(px(15215), px(9690)));
    // Twips of the layout, 15 to a pixel.
    const struct {
        const char* name;
        QRect place;
    } controls[] = {
        {"Command1", pxRect(240, 120, 735, 495)},   {"Text1", pxRect(12180, 120, 2895, 6735)},
        {"Check1", pxRect(12240, 6960, 2775, 255)}, {"Label11", pxRect(13440, 7800, 495, 375)},
        {"Option3_2", pxRect(120, 840, 975, 300)},  {"Label1_0", pxRect(0, 0, 735, 375)},
    };
    for (const auto& c : controls) {
        const auto* control = window().findChild<QWidget*>(QLatin1String(c.name));
        ASSERT_NE(control, nullptr) << c.name;
        EXPECT_EQ(control->geometry(), c.place) << c.name;
    }
}

TEST_F(ZoomTest, AtTwoHundredPerCentEveryPlaceIsDoubledAndEveryTextStillFits) {
    start();
    // Read before the zoom changes, as the measure for the second reading. Whole pixels double
    // without rounding, so the places are compared exactly.
    const std::map<QString, QRect> plain = placedControls(window());
    zoom().setPercent(200);
    EXPECT_EQ(window().size(), QSize(2 * px(15215), 2 * px(9690)));
    const std::map<QString, QRect> doubled = placedControls(window());
    ASSERT_EQ(doubled.size(), plain.size());
    for (const auto& [name, place] : plain) {
        const QRect twice(2 * place.x(), 2 * place.y(), 2 * place.width(), 2 * place.height());
        EXPECT_EQ(doubled.at(name), twice) << name.toStdString();
    }

    for (const QLabel* label : window().findChildren<QLabel*>()) {
        if (!label->isVisibleTo(&window()) || label->text().isEmpty()) continue;
        const auto* stars = qobject_cast<const StarLabel*>(label);
        if (stars && !stars->lines().empty()) continue;  // drawn line by line where there is room
        const QFontMetrics metrics(label->font());
        const QRect room = label->contentsRect();
        if (label->wordWrap()) {
            // The rectangle is as wide as the label and practically endless in height, so the
            // height that comes back is what the wrapped text needs at that width.
            const QRect needed = metrics.boundingRect(QRect(0, 0, room.width(), 100000),
                                                      Qt::TextWordWrap, label->text());
            EXPECT_LE(needed.height(), room.height()) << label->objectName().toStdString();
            continue;
        }
        // Without word wrap each line has to fit by itself; blanks at its ends do not count.
        for (const QString& line : label->text().split(QLatin1Char('\n'))) {
            EXPECT_LE(metrics.horizontalAdvance(line.trimmed()), room.width())
                << label->objectName().toStdString() << " " << line.toStdString();
        }
    }
    // The marks still stand on their stars' lines, after the text and inside their cells.
    const Zoom twice(2);
    for (int t = 0; t < 4; ++t) {
        const auto* mark = window().findChild<QLabel*>(QStringLiteral("L4F_%1").arg(t));
        // The model says which label and cell a mark belongs to. The label's value counts from 0
        // and the control's name from 1, so value 0 in cell 5 is "Lab01_5".
        const MarkControl& control = program->model().state().L4F[static_cast<std::size_t>(t)];
        if (!mark->isVisibleTo(&window())) continue;
        const auto* stars = window().findChild<QLabel*>(
            QStringLiteral("Lab0%1_%2").arg(static_cast<int>(control.label) + 1).arg(control.cell));
        ASSERT_NE(stars, nullptr);
        EXPECT_EQ(mark->y(), stars->y()) << t;
        // head is the text that stands before the mark; its width in the star label's own font is
        // the least distance from that label's left edge.
        EXPECT_GE(
            mark->x(),
            stars->x() +
                QFontMetrics(stars->font()).horizontalAdvance(QString::fromStdString(control.head)))
            << t;
        const QRect cell(twice.pxPoint(layout::cellCorner(control.cell)),
                         QSize(twice.px(layout::CellWidth), twice.px(layout::CellHeight)));
        EXPECT_TRUE(cell.contains(mark->geometry())) << t;
    }
}

TEST_F(ZoomTest, TheZoomIsKeptForTheNextStart) {
    start();
    zoom().zoomIn();
    zoom().zoomIn();
    EXPECT_EQ(zoom().percent(), 150);
    // The first program has to be gone before the second starts. Nothing here calls savedZoom, so
    // the 150 found afterwards was stored by the program.
    program.reset();

    start();
    EXPECT_EQ(zoom().percent(), 150);
    EXPECT_EQ(window().size(), QSize(1521, 969));
    EXPECT_EQ(window().findChild<QWidget*>(QStringLiteral("Command1"))->geometry(),
              Zoom(1.5).scaled(pxRect(240, 120, 735, 495)));
}

TEST_F(ZoomTest, KeysTheWheelAndTheMenuStepTheZoom) {
    start();
    // Shortcuts are delivered only to the active window, so the keys would go unanswered without
    // this wait.
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    const auto key = [this](QKeyCombination keys) {
        QTest::keyClick(&window(), keys.key(), keys.keyboardModifiers());
    };
    key(Qt::CTRL | Qt::Key_Equal);
    EXPECT_EQ(zoom().percent(), 125);
    key(Qt::CTRL | Qt::Key_Plus);
    EXPECT_EQ(zoom().percent(), 150);
    key(Qt::CTRL | Qt::Key_Minus);
    EXPECT_EQ(zoom().percent(), 125);
    key(Qt::CTRL | Qt::Key_0);
    EXPECT_EQ(zoom().percent(), 100);

    // Ctrl and the wheel over the text pane, which would zoom its own text otherwise.
    QWidget* pane = window().findChild<QWidget*>(QStringLiteral("Text1"));
    // The delta is in eighths of a degree: 120 is one notch of a usual wheel. The event goes to
    // the pane itself, the widget under the pointer.
    const auto turn = [pane](int eighths) {
        const QPointF at(10, 10);
        QWheelEvent wheel(at, pane->mapToGlobal(at), QPoint(), QPoint(0, eighths), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(pane, &wheel);
    };
    turn(120);
    EXPECT_EQ(zoom().percent(), 125);
    turn(-60);
    EXPECT_EQ(zoom().percent(), 125) << "half a notch is no step";
    // The two halves add up to -120, one whole step down from 125 to 100.
    turn(-60);
    EXPECT_EQ(zoom().percent(), 100);

    window().findChild<QAction*>(QStringLiteral("zoomOut"))->trigger();
    EXPECT_EQ(zoom().percent(), 75);
    // 1014 x 0.75 is 760.5 and 646 x 0.75 is 484.5; both halves are rounded up.
    EXPECT_EQ(window().size(), QSize(761, 485));
}

// The widest entry of a drop-down list beside the room its arrow leaves.
bool everyEntryFits(const QComboBox& combo) {
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    // Asks the style for the text field of a box of this size, which is what remains once the
    // arrow and the frame have taken their share.
    const int room =
        combo.style()
            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo)
            .width();
    for (int i = 0; i < combo.count(); ++i) {
        if (QFontMetrics(combo.font()).horizontalAdvance(combo.itemText(i)) > room) return false;
    }
    return true;
}

// The style's check boxes, option buttons and drop-down arrows keep their size at every zoom.
TEST_F(ZoomTest, ControlsBesideAStylesBoxOrArrowKeepTheirTextWhole) {
    startToThePersonList();
    // A QPointer turns null when its widget is destroyed, which lets the check further down tell a
    // closed list from a deleted one.
    const QPointer<QWidget> persons = window().personList();
    auto* check = window().findChild<QCheckBox*>(QStringLiteral("Check1"));
    auto* year = persons->findChild<QComboBox*>(QStringLiteral("Combo1_0"));
    ASSERT_NE(year, nullptr);
    ASSERT_TRUE(everyEntryFits(*year)) << "at 100 %";
    const QFont plainCheck = check->font();
    const QFont plainYear = year->font();

    window().castPerson(kWang);
    window().findChild<QPushButton*>(QStringLiteral("Command2"))->click();
    QWidget* editor = window().editor();
    ASSERT_NE(editor, nullptr);

    // At 75 % the controls shrink but the style's box and arrow do not, so the text loses more
    // than a quarter of its room and needs a smaller font than the zoom alone would give.
    zoom().setPercent(75);
    EXPECT_LE(check->sizeHint().width(), check->width());
    ASSERT_TRUE(persons) << "kept for the next opening";
    for (const QWidget* shown : {persons.data(), editor}) {
        for (const QComboBox* combo : shown->findChildren<QComboBox*>()) {
            if (everyEntryFits(*combo)) continue;
            ADD_FAILURE() << combo->objectName().toStdString() << " at 75 %";
        }
    }
    // The fonts reduced at 75 % must not stick: at 100 % they have to equal the ones noted at the
    // start.
    zoom().setPercent(100);
    EXPECT_EQ(check->font(), plainCheck) << "back in the window's face";
    EXPECT_EQ(year->font(), plainYear);
}

TEST_F(ZoomTest, EveryWindowOfTheProgramFollowsTheZoom) {
    savedZoom(200);
    startToThePersonList();
    ASSERT_EQ(zoom().percent(), 200);
    EXPECT_EQ(window().personList()->size(), QSize(2 * px(6375), 2 * px(9630)));
    window().castPerson(kWang);
    // Opened from the main window as a user opens them.
    window().findChild<QPushButton*>(QStringLiteral("Command5"))->click();
    window().findChild<QPushButton*>(QStringLiteral("Command3"))->click();
    // Plain sizes at 100 %. A width of 0 means that the width is not checked, only the height.
    const struct {
        QWidget* window;
        QSize plain;
    } windows[] = {
        {window().baziWindow(), {0, px(8205)}},
        {window().editor(), {px(13710), px(6480)}},
        {window().textWindow(), {px(10410), px(8370)}},
    };
    for (const auto& w : windows) {
        ASSERT_NE(w.window, nullptr);
        EXPECT_EQ(w.window->height(), 2 * w.plain.height()) << w.window->objectName().toStdString();
        if (w.plain.width() > 0) {
            EXPECT_EQ(w.window->width(), 2 * w.plain.width());
        }
    }
    // Searched from the editor, because control names repeat between windows: the main window has
    // a Command1 of its own at another place.
    const auto* saveButton = window().editor()->findChild<QWidget*>(QStringLiteral("Command1"));
    ASSERT_NE(saveButton, nullptr);
    EXPECT_EQ(saveButton->geometry(), Zoom(2).scaled(pxRect(11160, 240, 1455, 375)));
    // A step in one window is a step in all.
    window().editor()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window().editor()));
    QTest::keyClick(window().editor(), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(zoom().percent(), 175);
    EXPECT_EQ(window().size(), Zoom(1.75).scaled(QSize(px(15215), px(9690))));
}

TEST_F(ZoomTest, TheFirstStartsNoticeStandsOverTheZoomedWindow) {
    savedZoom(200);
    std::filesystem::remove(data.path() / "User");
    // Started directly, since the fixture's helpers expect the person list to open and this test
    // is about the start without a User file.
    program = Program::start(data.path(), [] { return kNow; });
    ASSERT_TRUE(program);
    ASSERT_EQ(answers.notices.size(), 1u);
    EXPECT_EQ(answers.notices[0].text, QString::fromUtf8(kNoUserFileText));
    EXPECT_EQ(answers.notices[0].parent, &window());
    EXPECT_EQ(ZoomedWindow::zoomOf(answers.notices[0].parent).factor(), 2.0);
}

TEST_F(ZoomTest, AResizedWindowFitsItsLayoutCentred) {
    start();
    // Twice as wide, a little higher: the height decides, and the layout is centred.
    window().resize(2 * px(15215), px(9690) + 100);
    // 746 / 646 is about 1.155. The layout then takes 1171 of the 2028 pixels of width, and the
    // 857 left over put its origin at x = 428.
    const double factor = (px(9690) + 100) / static_cast<double>(px(9690));
    const Zoom fitted = ZoomedWindow::zoomOf(&window());
    EXPECT_DOUBLE_EQ(fitted.factor(), factor);
    const int used = Zoom(factor).scaled(px(15215));
    EXPECT_EQ(fitted.origin(), QPoint((2 * px(15215) - used) / 2, 0));
    const auto* command = window().findChild<QWidget*>(QStringLiteral("Command1"));
    // scaled() gives the place within the layout and inWindow() moves it by the origin into the
    // window.
    EXPECT_EQ(command->geometry(), fitted.inWindow(fitted.scaled(pxRect(240, 120, 735, 495))));
    EXPECT_EQ(zoom().percent(), 100) << "a resize is not a new zoom step";

    // A step gives the window the step's size again.
    zoom().zoomIn();
    EXPECT_EQ(window().size(), Zoom(1.25).scaled(QSize(px(15215), px(9690))));
    EXPECT_EQ(ZoomedWindow::zoomOf(&window()).origin(), QPoint());
}

TEST_F(ZoomTest, APictureOfTheWindowIsTheSameAtEveryZoom) {
    start();
    // The reference is drawn at 100 %, before the zoom changes; the images are later compared by
    // their pixels.
    const QImage plain = pictureImage(chartPicture(window(), true), 1);
    zoom().setPercent(250);
    // atPlainZoom runs the drawing with the window at 100 % and hands back its result, so the
    // picture does not depend on the 250 % in force around it.
    const QImage zoomed =
        atPlainZoom(window(), [this] { return pictureImage(chartPicture(window(), true), 1); });
    EXPECT_EQ(zoomed, plain);
    EXPECT_EQ(ZoomedWindow::zoomOf(&window()).factor(), 2.5) << "the zoom comes back";
}

}  // namespace
}  // namespace orv::ui
