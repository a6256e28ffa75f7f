/*
 * Builds the chart window from fixed layout tables and keeps it in step with a model. User actions
 * go to the model through forward(), and render() then copies the model's state into the labels,
 * buttons, scroll bars, timer and secondary windows, so the controls hold no decisions of their
 * own. The rule-table editors are the exception: the window opens and tracks them itself in
 * editor_ and stays disabled while one is open. The build functions have to run before the first
 * render(), which uses their widgets without checking. Within a render the cells come before the
 * marks, because a mark's place is measured from the star label it follows. Closing the window, or
 * a fatal error, takes the secondary windows with it.
 */
#include "mainwin/ui/MainWindow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

#include "engine/View.h"
#include "mainwin/ui/ChartExport.h"
#include "mainwin/ui/StarLabel.h"
#include "mainwin/ui/TextWindow.h"
#include "ui/WindowKit.h"
#include "ui/ZoomSetting.h"
#include "ui/ZoomedWindow.h"

namespace orv::ui {
namespace {
using layout::CellHeight;
using layout::CellWidth;
using layout::GridLeft;
using layout::GridTop;

// The window's own face, for every control whose face is not named.
const QFont& windowFace() {
    return ming(9);
}

// The per-cell labels, in the order of layout::CellLabel: face (0 for the window's), colours,
// tooltip. An empty background leaves the label transparent.
struct CellLabelStyle {
    const char* name;
    double points;
    bool italic;
    const char* colour;
    const char* background;
    const char* tooltip;
};
// The row number is the enum value: cellFace(), cellLabelLooks() and buildCells() index this table
// with it, so a label added or moved in layout::CellLabel needs the same change here.
constexpr CellLabelStyle kCellStyles[14] = {
    {"Lab01", 12, false, "#FF0000", "", "宮位"},             // natal palace name
    {"Lab02", 12, false, "#FF0000", "", ""},                 // palace name of the view
    {"Lab03", 0, false, "#000000", "", "宮位干支 "},         // stem and branch
    {"Lab04", 9.75, false, "#0000FF", "", "主星"},           // main stars
    {"Lab05", 9.75, false, "#C000C0", "", "輔星"},           // auxiliary stars
    {"Lab06", 9.75, false, "#008000", "", "煞星"},           // malefic stars
    {"Lab07", 0, false, "#000000", "", "乙級星"},            // second-class stars
    {"Lab08", 8.25, false, "#000000", "#FFFFFF", "丙級星"},  // third-class stars, flights
    {"Lab09", 9, true, "#FF0000", "", "大限"},               // decade ages
    {"Lab10", 0, false, "#C00000", "", ""},                  //
    {"LZ01", 9.75, false, "#FFFFFF", "#C04000", ""},         // 自化祿
    {"LZ02", 9.75, false, "#FFFFFF", "#008000", ""},         // 自化權
    {"LZ03", 9.75, false, "#FFFFFF", "#404040", ""},         // 自化科
    {"LZ04", 9.75, false, "#FFFFFF", "#C00000", ""},         // 自化忌
};
constexpr const char* kBadgeCaptions[4] = {"自化祿", "自化權", "自化科", "自化忌"};
// Labels from this index on are the badges. Their captions are fixed when the window is built, and
// rendering just shows or hides them.
constexpr int kFirstBadge = static_cast<int>(layout::CellLabel::LZ01);

// A size of 0 in the table means the window's 9 point face: Lab03 gets 9, while Lab04 gets its own
// 9.75. The default Zoom serves the build step, and rendering passes the window's current one.
const QFont& cellFace(int label, const Zoom& zoom = {}) {
    const CellLabelStyle& style = kCellStyles[label];
    return style.points > 0 ? zoom.ming(style.points, false, style.italic) : zoom.ming(9);
}

// A cell label's style as Qt values, made once for all twelve cells.
struct CellLabelLook {
    QLatin1String name;
    QFont face;
    QColor colour;
    QColor background;  // invalid for a transparent label
    QString tooltip;
};

// Resolves the style table with the default zoom. An empty background string becomes an invalid
// QColor, which buildCells() tests with isValid() before it sets a background.
std::array<CellLabelLook, 14> cellLabelLooks() {
    std::array<CellLabelLook, 14> looks;
    for (std::size_t k = 0; k < looks.size(); ++k) {
        const CellLabelStyle& style = kCellStyles[k];
        looks[k] = {QLatin1String(style.name), cellFace(static_cast<int>(k)),
                    QColor(QLatin1String(style.colour)),
                    *style.background ? QColor(QLatin1String(style.background)) : QColor(),
                    QString::fromUtf8(style.tooltip)};
    }
    return looks;
}

// The centre panel's labels, offsets from its corner. The title reaches the age beside it and
// the other lines the panel's right margin, so that their texts fit in the faces given.
struct CentreLabel {
    const char* name;
    layout::Rect place;
    double points;
    const char* colour;
};
// The panel is two cells wide. The lines start 100 units from its left edge, so taking off 200
// leaves the same 100 units free on the right.
constexpr int kPanelLineWidth = 2 * CellWidth - 200;
// The order matters as well as the content: buildCentre() hands out the labels by position, and
// renderControls() reads the point size of line i from row i. The pattern labels therefore have to
// stay behind the text lines.
constexpr CentreLabel kCentreLabels[] = {
    {"Label6_0", {100, 150, 5100, 375}, 11.25, "#000000"},             // title
    {"Label6_1", {5200, 150, 975, 375}, 12, "#000000"},                // nominal age
    {"Label6_2", {100, 800, kPanelLineWidth, 375}, 12, "#000000"},     // solar birth line
    {"Label6_3", {100, 1160, kPanelLineWidth, 375}, 12, "#000000"},    // lunar birth line
    {"Label6_4", {100, 1620, kPanelLineWidth, 375}, 9.75, "#000000"},  // bureau, masters
    {"Label6_5", {100, 1980, kPanelLineWidth, 375}, 9.75, "#000000"},  // four pillars
    {"Label7", {100, 2340, kPanelLineWidth, 495}, 0, "#0000C0"},       // auspicious patterns
    {"Label8", {100, 2940, kPanelLineWidth, 495}, 0, "#FF0000"},       // inauspicious patterns
};
constexpr const char* kCreditLine = "Orvane 3.1　紫微斗數排盤";

// The four transformation marks.
struct MarkStyle {
    const char* caption;
    const char* colour;
};
constexpr MarkStyle kMarkStyles[4] = {
    {"化祿", "#804040"}, {"化權", "#008000"}, {"化科", "#000000"}, {"化忌", "#800000"}};
// Layout units, not pixels; px() converts them for the zoom in use.
constexpr int kMarkWidth = 360;
constexpr int kMarkHeight = 200;
constexpr int kMarkGap = 15;  // between the brightness word and its mark

// The grid lines: the outer square, the centre panel's border and the cells between.
struct GridLine {
    int x1, y1, x2, y2;  // in cells from the grid's corner
};
// The centre panel covers columns 1 to 3 and rows 1 to 3, so lines that would cross it are cut in
// two. The horizontal at row 2 runs from 0 to 1 and again from 3 to 4, and the vertical at column
// 2 from 0 to 1 and from 3 to 4.
constexpr GridLine kGridLines[] = {
    {0, 0, 4, 0}, {0, 1, 4, 1}, {0, 2, 1, 2}, {0, 3, 4, 3}, {0, 4, 4, 4}, {3, 2, 4, 2},  // Line1
    {0, 0, 0, 4}, {1, 0, 1, 4}, {2, 0, 2, 1}, {3, 0, 3, 4}, {4, 0, 4, 4}, {2, 3, 2, 4},  // Line2
};

// The labels of the stars a cell lists with gaps between them, which wrap instead of shrinking.
constexpr layout::CellLabel kStarLabels[] = {layout::CellLabel::Lab04, layout::CellLabel::Lab05,
                                             layout::CellLabel::Lab06};

bool isStarLabel(layout::CellLabel label) {
    return std::find(std::begin(kStarLabels), std::end(kStarLabels), label) !=
           std::end(kStarLabels);
}

// What a wrapped line keeps free after its last star: the main and auxiliary stars carry the
// transformation marks.
int markReserve(layout::CellLabel label, const Zoom& zoom) {
    // The gap and the mark are converted one by one, as they are where the mark is placed and
    // sized, so that rounding gives the same pixels here. Lab06 reserves nothing.
    return label == layout::CellLabel::Lab06 ? 0 : zoom.px(kMarkGap) + zoom.px(kMarkWidth);
}

// Sets the star labels' texts of one cell, whose other labels hold their texts already. A text
// that fits its label's line stands there as before; a longer one is broken between stars and
// goes on over the cell's next free lines in its own face. Only where no line has room for it
// does the face shrink to fit, as for any label.
void layOutStars(int cell, const std::array<QLabel*, 14>& labels, const CellControls& c,
                 const Zoom& zoom) {
    using layout::CellLabel;
    // The labels array is indexed by the enum value, as buildCells() filled it.
    const auto at = [&](CellLabel label) { return labels[static_cast<std::size_t>(label)]; };
    struct Wrapped {
        CellLabel label;
        StarLabel* widget;
        QString text;
        std::vector<StarLine> lines;
    };
    std::vector<Wrapped> wrapped;
    for (const CellLabel label : kStarLabels) {
        // The cast holds because buildCells() makes a StarLabel for exactly the labels that
        // isStarLabel() names, and those are the ones in kStarLabels.
        auto* widget = static_cast<StarLabel*>(at(label));
        const QRect place = zoom.inWindow(zoom.pxRect(layout::cellLabelRect(cell, label)));
        // An earlier pass may have made this label taller for wrapped lines. It goes back to its
        // one-line place first, so that the fit is tested against the place in the layout and not
        // against the old result.
        if (widget->geometry() != place) widget->setGeometry(place);
        const std::string& value = label == CellLabel::Lab04   ? c.Lab04
                                   : label == CellLabel::Lab05 ? c.Lab05
                                                               : c.Lab06;
        const QString text = displayText(value);
        const QFont& face = cellFace(static_cast<int>(label), zoom);
        if (!textFits(widget, face, text)) {
            const int width = widget->contentsRect().width() - 2;
            // When the text cannot be broken there is no value here, and control falls through to
            // the shrinking below. Labels that do break wait in the list, since their further
            // lines can be placed only once the room taken by the others is known.
            if (auto lines = breakStars(face, text, width, markReserve(label, zoom))) {
                wrapped.push_back({label, widget, text, std::move(*lines)});
                continue;
            }
        }
        // Lines left from an earlier render are dropped before plain text is set. markPlace() also
        // takes an empty list as the sign that the label is not wrapped.
        widget->setLines({});
        setFittedText(widget, face, text);
    }
    if (wrapped.empty()) return;

    // Collects where continuation lines may start and what already stands in the cell. The
    // candidate rows are the tops of the three star labels, the top of Lab07 and one text line
    // below that; the top of Lab08 is the lower limit.
    CellRoom room;
    const QLabel* second = at(CellLabel::Lab07);
    room.rows = {at(CellLabel::Lab04)->y(), at(CellLabel::Lab05)->y(), at(CellLabel::Lab06)->y(),
                 second->y(), second->y() + QFontMetrics(second->font()).lineSpacing()};
    // The rows were gathered in label order, which need not be their order on the screen, so they
    // are sorted from top to bottom.
    std::sort(room.rows.begin(), room.rows.end());
    room.bottom = at(CellLabel::Lab08)->y();
    for (const QLabel* label : labels) {
        const bool wraps = std::any_of(wrapped.begin(), wrapped.end(),
                                       [&](const Wrapped& w) { return w.widget == label; });
        // A wrapping label still holds the text of an earlier render, so its rectangles would
        // block the wrong room. Its first new line is added below instead.
        if (wraps) continue;
        const std::vector<QRect> rects = textRects(*label);
        room.taken.insert(room.taken.end(), rects.begin(), rects.end());
    }
    // The first line of each wrapped label is booked before further lines are placed. Otherwise
    // the continuation of Lab04 could take the row where Lab05 has its own first line.
    for (const Wrapped& w : wrapped) {
        room.taken.push_back(lineRect(cellFace(static_cast<int>(w.label), zoom), w.lines.front(),
                                      w.widget->pos(), markReserve(w.label, zoom)));
    }
    for (Wrapped& w : wrapped) {
        const QFont& face = cellFace(static_cast<int>(w.label), zoom);
        const int width = w.widget->contentsRect().width() - 2;
        // With no room for the further lines, the label goes back to one line with a fitted face,
        // just like a label whose text could not be broken.
        if (!placeLines(w.lines, face, w.widget->pos(), width, markReserve(w.label, zoom), room)) {
            w.widget->setLines({});
            setFittedText(w.widget, face, w.text);
            continue;
        }
        if (w.widget->font() != face) w.widget->setFont(face);
        if (w.widget->text() != w.text) w.widget->setText(w.text);
        // A widget's painting is clipped to its own rectangle, so the label must reach below its
        // lowest line. With a label height of 20, a last line starting at 32 and a font height of
        // 14, the height becomes 46. It never goes below the height the label has already.
        int bottom = w.widget->height();
        for (const StarLine& line : w.lines) {
            bottom = std::max(bottom, line.origin.y() + QFontMetrics(face).height());
        }
        w.widget->resize(w.widget->width(), bottom);
        w.widget->setLines(std::move(w.lines));
    }
}

// The hatched rectangle that marks the clicked palace: light yellow lines, no border, drawn
// under the cell's labels and inside the grid lines.
class HatchShape : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // Keeps one pixel free on each side, so the hatch does not cover the grid lines that the
        // main window paints at the cell's edge.
        painter.fillRect(rect().adjusted(1, 1, -1, -1),
                         QBrush(QColor(0xFF, 0xFF, 0x80), Qt::HorPattern));
    }
};

// Brings a button group to the model's choice without sending the group's signals. A negative id
// means that no button is chosen, which matches what checkedId() returns for such a group; an id
// without a button changes nothing.
void setChecked(QButtonGroup* group, int id) {
    if (group->checkedId() == id) return;
    const QSignalBlocker blocker(group);
    if (id < 0) {
        // An exclusive group keeps one button pressed; let it go for a group with none chosen.
        group->setExclusive(false);
        for (QAbstractButton* button : group->buttons()) button->setChecked(false);
        group->setExclusive(true);
    } else if (QAbstractButton* button = group->button(id)) {
        button->setChecked(true);
    }
}

template <class W>
void setEnabledIfChanged(W* widget, bool enabled) {
    // isEnabled() is also false for a widget whose parent is disabled. The parent therefore has to
    // be set before its children, or a child that should be disabled would be passed over and come
    // back enabled with the parent.
    if (widget->isEnabled() != enabled) widget->setEnabled(enabled);
}

// A window opened over the main window belongs to it and stays above it. It takes the keyboard
// at once, as a user expects; it is then already active when its first click arrives, so that
// click is no new visit to it.
void showActive(QWidget* window, QWidget* owner) {
    setOwner(window, owner);
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace

// The build functions and the timer and text window after them come before render(), which writes
// to their widgets unconditionally. Construction order is also stacking order among the child
// widgets: one made later lies above its older siblings.
MainWindow::MainWindow(MainWindowModel& model, MainWindowServices services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint),
      model_(model),
      services_(std::move(services)) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Orvane 3.1"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setFont(windowFace());
    setBackground(this, Qt::white);
    setFixedSize(px(layout::WindowWidth), px(layout::WindowHeight));

    // Made first, so it lies under every label of the cell it marks.
    palaceHatch_ = new HatchShape(this);
    palaceHatch_->setObjectName(QStringLiteral("Shape1"));
    // The hatch only marks a cell, so mouse events pass through it as if it were not there.
    palaceHatch_->setAttribute(Qt::WA_TransparentForMouseEvents);
    palaceHatch_->resize(px(CellWidth), px(CellHeight));
    palaceHatch_->hide();

    buildCells();
    buildCentre();
    buildTopRow();
    buildRight();
    buildDateBar();

    // Only created here. renderControls() starts and stops it by the interval in the model's
    // state, and each timeout goes back to the model as a tick.
    blinkTimer_ = new QTimer(this);
    blinkTimer_->setObjectName(QStringLiteral("Timer1"));
    connect(blinkTimer_, &QTimer::timeout, this,
            [this] { forward([this] { model_.timerTick(); }); });

    // Has no parent, so Qt does not delete it with the main window; the destructor does. It lives
    // as long as the main window and is shown and hidden instead of being made anew. Without
    // WA_QuitOnClose it does not keep the program running after the main window has closed.
    textWindow_ = new TextWindow;
    textWindow_->setAttribute(Qt::WA_QuitOnClose, false);
    if (services_.zoom) ZoomedWindow::attach(*textWindow_, *services_.zoom);
    connect(textWindow_, &TextWindow::closed, this,
            [this] { forward([this] { model_.closeTextWindow(); }); });

    // Copy, export and print, on the right-click menu and their shortcuts.
    installChartActions(*this);

    centreOnScreen(this);
    render();
}

MainWindow::~MainWindow() {
    // Deletes the dialogs and the editor at once. The text window is merely hidden by this call,
    // hence the separate delete.
    closeSecondaryWindows(false);
    delete textWindow_.data();
}

// Makes the 14 labels for each of the 12 cells, then the four marks. The index k serves as enum
// value, row of the style table and position in cellLabels_ alike, so rendering can find a label
// by cell and enum value alone.
void MainWindow::buildCells() {
    const std::array<CellLabelLook, 14> looks = cellLabelLooks();
    std::array<QString, 4> badgeCaptions;
    for (std::size_t t = 0; t < badgeCaptions.size(); ++t) {
        badgeCaptions[t] = QString::fromUtf8(kBadgeCaptions[t]);
    }
    for (int cell = 0; cell < 12; ++cell) {
        const QString suffix = QLatin1Char('_') + QString::number(cell);
        for (int k = 0; k < 14; ++k) {
            const CellLabelLook& look = looks[static_cast<std::size_t>(k)];
            const auto label = static_cast<layout::CellLabel>(k);
            const QRect place = pxRect(layout::cellLabelRect(cell, label));
            QLabel* widget = nullptr;
            // These labels need a class that can draw several lines, since layOutStars() may wrap
            // their text. Their alignment, format, margin and face are set here because
            // makeLabel() is not used for them.
            if (isStarLabel(label)) {
                widget = new StarLabel(this);
                widget->setObjectName(look.name + suffix);
                widget->setTextFormat(Qt::PlainText);
                widget->setAlignment(Qt::AlignLeft | Qt::AlignTop);
                widget->setMargin(0);
                widget->setFont(look.face);
                widget->setGeometry(place);
            } else {
                widget = makeLabel(this, look.name + suffix, place, look.face);
            }
            setTextColour(widget, look.colour);
            if (look.background.isValid()) setBackground(widget, look.background);
            if (!look.tooltip.isEmpty()) widget->setToolTip(look.tooltip);
            if (label == layout::CellLabel::Lab03)
                widget->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            // A badge has fixed text and starts hidden. It lets the mouse through, so a click on
            // it reaches what lies beneath, and it needs neither the cell number nor the event
            // filter.
            if (k >= kFirstBadge) {
                widget->setText(badgeCaptions[static_cast<std::size_t>(k - kFirstBadge)]);
                widget->setAlignment(Qt::AlignCenter);
                widget->setAttribute(Qt::WA_TransparentForMouseEvents);
                widget->hide();
            } else {
                // eventFilter() reads this property to learn which cell was clicked. A watched
                // widget without it is not treated as part of a cell.
                widget->setProperty("cell", cell);
                widget->installEventFilter(this);
            }
            cellLabels_[static_cast<std::size_t>(cell)][static_cast<std::size_t>(k)] = widget;
        }
    }

    // Above every cell label, so a mark is never hidden by the stars it follows.
    for (int t = 0; t < 4; ++t) {
        // The position is provisional. renderMarks() moves the mark behind its star and decides
        // whether it shows.
        QLabel* mark = makeLabel(this, QStringLiteral("L4F_%1").arg(t),
                                 QRect(0, 0, px(kMarkWidth), px(kMarkHeight)), windowFace(),
                                 QString::fromUtf8(kMarkStyles[t].caption));
        mark->setAlignment(Qt::AlignCenter);
        setTextColour(mark, QColor(QLatin1String(kMarkStyles[t].colour)));
        setBackground(mark, Qt::white);
        mark->setAttribute(Qt::WA_TransparentForMouseEvents);
        mark->hide();
        marks_[static_cast<std::size_t>(t)] = mark;
    }
}

// The table rows are dealt out in order: first as many as centreLines_ holds, then the auspicious
// patterns, then the inauspicious ones. The null test on goodPatterns_ tells the last two apart,
// so this can run only once for a window.
void MainWindow::buildCentre() {
    const layout::Point corner = layout::centreCorner();
    std::size_t line = 0;
    for (const CentreLabel& centre : kCentreLabels) {
        QLabel* label = makeLabel(this, QLatin1String(centre.name),
                                  pxRect(corner.x + centre.place.x, corner.y + centre.place.y,
                                         centre.place.width, centre.place.height),
                                  centre.points > 0 ? ming(centre.points) : windowFace());
        setTextColour(label, QColor(QLatin1String(centre.colour)));
        if (line < centreLines_.size()) {
            centreLines_[line++] = label;
        } else if (!goodPatterns_) {
            goodPatterns_ = label;
        } else {
            badPatterns_ = label;
        }
    }
    // The pattern lists may run over more than one line, for which their labels are taller than
    // the others: 495 units against 375.
    goodPatterns_->setWordWrap(true);
    badPatterns_->setWordWrap(true);
    creditLine_ = makeLabel(this, QStringLiteral("Label9"),
                            pxRect(corner.x + 100, corner.y + 3540, 5655, 375), face(kKaiFace, 12),
                            QString::fromUtf8(kCreditLine));
    creditLine_->setAlignment(Qt::AlignRight | Qt::AlignTop);
}

// Builds a framed row of push buttons of which one can be pressed at a time. The group comes back
// through the reference, and a button's id is its index in captions, which is the number the click
// handlers give to the model. widths needs at least one entry for each caption.
QFrame* MainWindow::optionFrame(const QRect& place, const char* labelName, QButtonGroup*& group,
                                const std::vector<const char*>& captions, const char* buttonName,
                                int buttonLeft, const std::vector<int>& widths) {
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    frame->setGeometry(place);
    QLabel* label = makeLabel(frame, QLatin1String(labelName), pxRect(60, 180, 420, 255),
                              windowFace(), QStringLiteral("模式"));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    group = new QButtonGroup(this);
    group->setExclusive(true);
    int x = buttonLeft;
    for (std::size_t i = 0; i < captions.size(); ++i) {
        auto* button = new QPushButton(QString::fromUtf8(captions[i]), frame);
        button->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(buttonName)).arg(i));
        button->setCheckable(true);
        // The button can be reached with the Tab key, but a mouse click does not move the keyboard
        // focus to it.
        button->setFocusPolicy(Qt::TabFocus);
        button->setGeometry(pxRect(x, 120, widths[i], 375));
        group->addButton(button, static_cast<int>(i));
        // Each button starts where the one before it ends. For the view row, starting at 480 with
        // four widths of 480, the fifth button stands at 2400 and the last at 4080; that one ends
        // at 4920, inside the frame's 5025.
        x += widths[i];
    }
    return frame;
}

void MainWindow::buildTopRow() {
    const auto command = [this](const char* name, const char* caption, const QRect& place) {
        auto* button = new QPushButton(QString::fromUtf8(caption), this);
        button->setObjectName(QLatin1String(name));
        button->setGeometry(place);
        return button;
    };
    personsButton_ = command("Command1", "使用者", pxRect(240, 120, 735, 495));
    transformationTableButton_ = command("Command2", "四化表", pxRect(960, 120, 735, 495));
    brightnessTableButton_ = command("Command3", "廟旺表", pxRect(1680, 120, 735, 495));
    baziButton_ = command("Command5", "八字盤 ", pxRect(2400, 120, 735, 495));
    // The ten-year work text has no place in this window's layout; the button stays hidden.
    workTextButton_ = command("Command6", "十年工作運 ", pxRect(3360, 960, 1095, 495));
    workTextButton_->hide();

    connect(personsButton_, &QPushButton::clicked, this,
            [this] { forward([this] { model_.clickPersons(); }); });
    // The two table buttons do not go through forward(): an open editor is no part of the model's
    // state but is held in editor_ by the window itself.
    connect(transformationTableButton_, &QPushButton::clicked, this,
            [this] { openEditor(services_.dialogs.transformationEditor); });
    connect(brightnessTableButton_, &QPushButton::clicked, this,
            [this] { openEditor(services_.dialogs.brightnessEditor); });
    connect(baziButton_, &QPushButton::clicked, this,
            [this] { forward([this] { model_.showBazi(); }); });
    connect(workTextButton_, &QPushButton::clicked, this,
            [this] { forward([this] { model_.clickWorkText(); }); });

    const std::vector<int> pair{615, 615};
    optionFrame(pxRect(3120, 0, 1935, 615), "Label10", starViewButtons_, {"一般", "飛星"},
                "Option4", 540, pair);
    optionFrame(pxRect(5040, 0, 1935, 615), "Label4", sourceButtons_, {"使用者", "擇盤"}, "Option1",
                540, pair);
    // The one frame of the three that is kept, because renderControls() enables and disables it as
    // a whole. The caption list may not be longer than the seven widths given here.
    viewGroup_ = optionFrame(pxRect(6960, 0, 5025, 615), "Label5", viewButtons_,
                             {kViewCaptions.begin(), kViewCaptions.end()}, "Option2", 480,
                             {480, 480, 480, 480, 840, 840, 840});
    // idClicked is sent for a click, not for a setChecked() call, so render() can press a button
    // without the change coming back to the model as a new choice.
    connect(starViewButtons_, &QButtonGroup::idClicked, this,
            [this](int id) { forward([this, id] { model_.clickStarView(id); }); });
    connect(sourceButtons_, &QButtonGroup::idClicked, this,
            [this](int id) { forward([this, id] { model_.clickSource(id); }); });
    connect(viewButtons_, &QButtonGroup::idClicked, this,
            [this](int id) { forward([this, id] { model_.clickView(id); }); });
}

void MainWindow::buildRight() {
    textPane_ = new QPlainTextEdit(this);
    textPane_->setObjectName(QStringLiteral("Text1"));
    textPane_->setGeometry(pxRect(12180, 120, 2895, 6735));
    textPane_->setReadOnly(true);
    textPane_->setLineWrapMode(QPlainTextEdit::NoWrap);
    textPane_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    textPane_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setBackground(textPane_, QColor(0xE0, 0xE0, 0xE0));
    // Mouse events of a scroll area arrive at its viewport, not at the text widget itself, so the
    // filter for the double click has to be installed there.
    textPane_->viewport()->installEventFilter(this);

    flyTextCheck_ = new QCheckBox(QStringLiteral("飛星顯示(只有按太歲才會顯示)"), this);
    flyTextCheck_->setObjectName(QStringLiteral("Check1"));
    flyTextCheck_->setGeometry(pxRect(12240, 6960, 2775, 255));
    // clicked, unlike toggled, is not sent when the program sets the tick, so rendering the box
    // does not call the model.
    connect(flyTextCheck_, &QCheckBox::clicked, this,
            [this](bool ticked) { forward([this, ticked] { model_.clickFlyingText(ticked); }); });

    // Makes a frame with three radio buttons whose ids 0 to 2 run from natal chart to year. The
    // buttons stand 360 units apart, at 120, 480 and 840, and the last ends at 1140, inside the
    // frame's 1215. The frame is returned so that the group can be disabled as a whole.
    const auto levelGroup = [this](int left, const char* name, QButtonGroup*& group) {
        auto* frame = new QFrame(this);
        frame->setFrameShape(QFrame::Box);
        frame->setGeometry(pxRect(left, 7320, 1215, 1215));
        group = new QButtonGroup(this);
        const char* captions[] = {"本命", "大限", "流年"};
        for (int i = 0; i < 3; ++i) {
            auto* button = new QRadioButton(QString::fromUtf8(captions[i]), frame);
            button->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i));
            button->setGeometry(pxRect(120, 120 + 360 * i, 975, 300));
            group->addButton(button, i);
        }
        return frame;
    };
    fromLevelGroup_ = levelGroup(12120, "Option3", fromLevelButtons_);
    toLevelGroup_ = levelGroup(13800, "Option5", toLevelButtons_);
    connect(fromLevelButtons_, &QButtonGroup::idClicked, this,
            [this](int id) { forward([this, id] { model_.clickFromLevel(id); }); });
    connect(toLevelButtons_, &QButtonGroup::idClicked, this,
            [this](int id) { forward([this, id] { model_.clickToLevel(id); }); });

    makeLabel(this, QStringLiteral("Label11"), pxRect(13440, 7800, 495, 375), ming(12, true),
              QStringLiteral("→"))
        ->setAlignment(Qt::AlignCenter);
}

// The controls are children of one frame, so disabling dateBar_ disables the whole row, and their
// positions count from the frame's corner.
void MainWindow::buildDateBar() {
    dateBar_ = new QFrame(this);
    dateBar_->setObjectName(QStringLiteral("DateBar"));
    dateBar_->setFrameShape(QFrame::NoFrame);
    dateBar_->setGeometry(pxRect(GridLeft + 100, GridTop + 4 * CellHeight + 200, 12735, 975));

    makeLabel(dateBar_, QStringLiteral("Label1_0"), pxRect(0, 0, 735, 375), ming(12),
              QStringLiteral("陽曆"))
        ->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Label, bar: left and width of each number label, left of its bar.
    struct Field {
        int left, width, bar;
    };
    // Each bar starts 15 units before its label ends, so their borders overlap: the first label
    // runs from 600 to 1215 and its bar starts at 1200.
    constexpr Field kFields[4] = {
        {600, 615, 1200}, {1680, 375, 2040}, {2520, 375, 2880}, {3360, 1935, 5280}};
    for (int k = 0; k < 4; ++k) {
        const Field& field = kFields[k];
        QLabel* label = makeLabel(dateBar_, QStringLiteral("Label3_%1").arg(k),
                                  pxRect(field.left, 0, field.width, 375), ming(12));
        label->setFrameShape(QFrame::Box);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        dateFields_[static_cast<std::size_t>(k)] = label;

        auto* bar = new QScrollBar(Qt::Vertical, dateBar_);
        bar->setObjectName(QStringLiteral("VScroll1_%1").arg(k));
        bar->setGeometry(pxRect(field.bar, 0, 495, 375));
        bar->setInvertedAppearance(false);  // the value grows downward
        // valueChanged is sent for changes made by the program too. renderControls() therefore
        // blocks the bar's signals while it sets range and value.
        connect(bar, &QScrollBar::valueChanged, this, [this, k](int value) {
            forward([this, k, value] { model_.scrollDateBar(k, value); });
        });
        dateScrollBars_[static_cast<std::size_t>(k)] = bar;
    }
    dateFields_[1]->setAlignment(Qt::AlignCenter);
    dateFields_[2]->setAlignment(Qt::AlignCenter);

    nowButton_ = new QPushButton(QStringLiteral("NOW"), dateBar_);
    nowButton_->setObjectName(QStringLiteral("Command4"));
    nowButton_->setGeometry(pxRect(5760, 0, 615, 375));
    // The clock is read when the button is clicked, not when the window is built.
    connect(nowButton_, &QPushButton::clicked, this,
            [this] { forward([this] { model_.clickNow(services_.clock()); }); });

    dateLine_ =
        makeLabel(dateBar_, QStringLiteral("Label2"), pxRect(6480, 45, 5295, 375), ming(9.75));
    setTextColour(dateLine_, QColor(0x00, 0x00, 0xC0));
}

// ---- Rendering ------------------------------------------------------------------------------

void MainWindow::render() {
    // Once the program is ending, the secondary windows are being torn down and must not be opened
    // again from the model's state.
    if (ending_) return;
    const Zoom zoom = ZoomedWindow::zoomOf(this);
    renderCells(zoom);
    renderMarks();
    renderControls(zoom);
    update();  // the grid and the 三方四正 figure
    renderWindows();
}

void MainWindow::renderCells(const Zoom& zoom) {
    using layout::CellLabel;
    const MainWindowState& state = model_.state();
    for (std::size_t cell = 0; cell < 12; ++cell) {
        const CellControls& c = state.cells[cell];
        auto& labels = cellLabels_[cell];
        // Sets the text in the label's own face at the current zoom, so a face that was fitted to
        // a longer text before is not the starting point for this one.
        const auto text = [&](CellLabel label, const std::string& value) {
            const int k = static_cast<int>(label);
            setFittedText(labels[static_cast<std::size_t>(k)], cellFace(k, zoom),
                          displayText(value));
        };
        text(CellLabel::Lab01, c.Lab01);
        text(CellLabel::Lab02, c.Lab02);
        text(CellLabel::Lab03, c.Lab03);
        text(CellLabel::Lab07, c.Lab07);
        text(CellLabel::Lab08, c.Lab08);
        text(CellLabel::Lab09, c.Lab09);
        text(CellLabel::Lab10, c.Lab10);
        setTextColour(labels[static_cast<std::size_t>(CellLabel::Lab01)],
                      QColor(qs(c.Lab01Colour)));
        labels[static_cast<std::size_t>(CellLabel::Lab02)]->setVisible(c.Lab02Visible);
        setBackground(labels[static_cast<std::size_t>(CellLabel::Lab08)],
                      QColor(qs(c.Lab08Background)));
        for (std::size_t t = 0; t < 4; ++t) labels[kFirstBadge + t]->setVisible(c.LZ[t]);
        // Comes after the cell's other labels have their texts, because wrapped star lines are
        // placed around the room those texts take.
        layOutStars(static_cast<int>(cell), labels, c, zoom);
    }
    const MainWindowState& s = state;
    palaceHatch_->move(zoom.inWindow(zoom.pxPoint(layout::cellCorner(s.Shape1Cell))));
    palaceHatch_->setVisible(s.Shape1Visible);
}

// Finds the top left corner of a mark in window pixels. If the star was not found, or the cell
// number is outside 0 to 11, the position stored in the mark itself is used. Otherwise the mark
// follows the text up to and including its star, which mark.head holds.
QPoint MainWindow::markPlace(const MarkControl& mark) const {
    const Zoom zoom = ZoomedWindow::zoomOf(this);
    if (!mark.found || mark.cell < 0 || mark.cell > 11) {
        return zoom.inWindow(zoom.pxPoint({mark.left, mark.top}));
    }
    const QLabel* label =
        cellLabels_[static_cast<std::size_t>(mark.cell)][static_cast<std::size_t>(mark.label)];
    // A star of a wrapped label: after its text, on the line it stands on.
    if (const auto* stars = qobject_cast<const StarLabel*>(label);
        stars && !stars->lines().empty()) {
        // The position from the wrapped lines counts only if the label's text begins with head. If
        // it does not, the plain measurement below applies.
        if (const QString head = qs(mark.head); stars->text().startsWith(head)) {
            return label->pos() + stars->pointAfter(head.size()) + QPoint(zoom.px(kMarkGap), 0);
        }
    }
    // Measures with the face the label has now, which may have been shrunk to fit. With the label
    // at x = 200 and a head 48 pixels wide, the mark stands at 248 plus the gap. This is why the
    // cells have to be rendered first.
    const int advance = QFontMetrics(label->font()).horizontalAdvance(qs(mark.head));
    return {label->x() + advance + zoom.px(kMarkGap), label->y()};
}

void MainWindow::renderMarks() {
    for (std::size_t t = 0; t < 4; ++t) {
        const MarkControl& mark = model_.state().L4F[t];
        QLabel* widget = marks_[t];
        widget->move(markPlace(mark));
        // An empty colour leaves the background as it was last set, which is white to begin with.
        if (!mark.background.empty()) setBackground(widget, QColor(qs(mark.background)));
        widget->setVisible(mark.visible);
        // Keeps the marks above their sibling widgets, whatever was raised or made since.
        widget->raise();
    }
}

void MainWindow::renderControls(const Zoom& zoom) {
    const MainWindowState& s = model_.state();
    // Comes before the single controls, because their isEnabled() depends on the window's. An open
    // editor disables the main window even if the model would allow input.
    setEnabledIfChanged(this, s.formEnabled && !editor_);

    for (std::size_t i = 0; i < centreLines_.size(); ++i) {
        setFittedText(centreLines_[i], zoom.ming(kCentreLabels[i].points), qs(s.Label6[i]));
    }
    setFittedText(goodPatterns_, zoom.ming(9), qs(s.Label7));
    setFittedText(badPatterns_, zoom.ming(9), qs(s.Label8));
    setFittedText(dateLine_, zoom.ming(9.75), qs(s.Label2));
    for (std::size_t k = 0; k < 4; ++k) {
        setFittedText(dateFields_[k], zoom.ming(12), qs(s.Label3[k]));
    }

    // Setting the same text again would reset the cursor, the selection and the scroll position,
    // and this runs at each render, also while the user is reading.
    if (const QString text = displayText(s.Text1); textPane_->toPlainText() != text) {
        textPane_->setPlainText(text);
    }

    setChecked(sourceButtons_, s.Option1);
    setChecked(viewButtons_, s.Option2);
    setChecked(fromLevelButtons_, s.Option3);
    setChecked(starViewButtons_, s.Option4);
    setChecked(toLevelButtons_, s.Option5);
    if (flyTextCheck_->isChecked() != s.Check1) {
        const QSignalBlocker blocker(flyTextCheck_);
        flyTextCheck_->setChecked(s.Check1);
    }

    setEnabledIfChanged(personsButton_, s.Command1Enabled);
    setEnabledIfChanged(baziButton_, s.Command5Enabled);
    setEnabledIfChanged(workTextButton_, s.Command6Enabled);
    setEnabledIfChanged(viewGroup_, s.viewGroupEnabled);
    setEnabledIfChanged(dateBar_, s.dateBarEnabled);
    setEnabledIfChanged(fromLevelGroup_, s.levelGroupsEnabled);
    setEnabledIfChanged(toLevelGroup_, s.levelGroupsEnabled);

    // Setting a bar from here must not reach the model again: the state is already settled.
    for (std::size_t k = 0; k < 4; ++k) {
        QScrollBar* bar = dateScrollBars_[k];
        const ScrollControl& control = s.VScroll1[k];
        // Covers setRange() as well as setValue(): narrowing the range can move the value by
        // itself. A bar standing at 31 whose maximum becomes 30 would report 30 before its real
        // value is set.
        const QSignalBlocker blocker(bar);
        bar->setRange(control.min, control.max);
        bar->setValue(control.value);
    }

    // An interval of 0 or less means no blinking. A running timer with the right interval is left
    // alone, since start() begins the wait anew and frequent renders would keep putting off the
    // next tick.
    if (s.Timer1Interval <= 0) {
        blinkTimer_->stop();
    } else if (!blinkTimer_->isActive() || blinkTimer_->interval() != s.Timer1Interval) {
        blinkTimer_->start(s.Timer1Interval);
    }
}

// Compares the windows that are open with those the model wants, and opens or closes the
// difference. The pointers tell what is open, so repeated calls with the same state open nothing
// twice.
void MainWindow::renderWindows() {
    const MainWindowState& s = model_.state();
    // Checked before the other windows, so that none is opened for a program about to end.
    if (!model_.fatalError().empty()) {
        endProgram(qs(model_.fatalError()));
        return;
    }

    if (s.textWindowVisible) {
        // The text is refreshed at each render while the window is wanted; owner and show() follow
        // only if it is hidden, so a visible window is not brought forward again.
        textWindow_->setText(displayText(s.textWindowText));
        if (textWindow_->isHidden()) {
            setOwner(textWindow_, this);
            textWindow_->show();
        }
    } else if (!textWindow_->isHidden()) {
        textWindow_->hide();
    }

    // Closes a window because the model no longer wants it. The member is cleared and the signals
    // to this window are cut before close(), so the closing is not reported back as if the user
    // had done it. WA_DeleteOnClose then disposes of the window.
    const auto closeDialog = [this](QPointer<QWidget>& dialog) {
        QPointer<QWidget> window = dialog;
        dialog = nullptr;
        window->disconnect(this);
        window->close();
    };
    if (s.baziVisible && !baziWindow_) {
        baziWindow_ = services_.dialogs.bazi(*this);
        baziWindow_->setAttribute(Qt::WA_DeleteOnClose);
        setOwner(baziWindow_, this);
        baziWindow_->show();
    } else if (!s.baziVisible && baziWindow_) {
        closeDialog(baziWindow_);
    }

    // The state names one dialog at a time, so a change from one to the other opens the wanted
    // window here and closes the unwanted one in its own branch.
    if (s.dialog == Dialog::PersonList) {
        if (!personList_) openDialog(services_.dialogs.personList, personList_);
    } else if (personList_) {
        closeDialog(personList_);
    }
    if (s.dialog == Dialog::SexPrompt) {
        if (!sexPrompt_) openDialog(services_.dialogs.sexPrompt, sexPrompt_);
    } else if (sexPrompt_) {
        closeDialog(sexPrompt_);
    }
}

void MainWindow::openDialog(const std::function<QWidget*(MainWindow&)>& make,
                            QPointer<QWidget>& dialog) {
    QWidget* window = make(*this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // The pointer is set before the window is shown, so a render() that runs in the meantime finds
    // the dialog open and does not make a second one.
    dialog = window;
    showActive(window, this);
}

// Opens one of the rule-table editors. Both share editor_, so a second one is refused while the
// first is open.
void MainWindow::openEditor(const std::function<OpenedEditor(MainWindow&)>& make) {
    if (editor_) return;
    const OpenedEditor opened = make(*this);
    // An editor whose file is missing ends the program, as a cast without that file would.
    if (!opened.loadError.isEmpty()) {
        // The editor has not been shown yet and can be deleted directly. Its signals are cut
        // first, so that its end does not arrive here as the closing of an open editor.
        opened.window->disconnect(this);
        delete opened.window;
        endProgram(opened.loadError);
        return;
    }
    opened.window->setAttribute(Qt::WA_DeleteOnClose);
    editor_ = opened.window;
    showActive(opened.window, this);
    // With editor_ set, this render disables the main window until editorClosed() clears the
    // pointer and renders again.
    render();
}

// ---- The other windows' answers -------------------------------------------------------------

void MainWindow::castPerson(const PersonEntry& person) {
    // The entry is captured by value, so the cast does not depend on the caller's object, and the
    // clock is read when the call runs.
    forward([this, person] { model_.castPerson(person, services_.clock()); });
}

// The pointer is cleared first, so the following render does not try to close a window that is
// already closing. The model hears of it only if it still expects the list to be open; if it has
// moved on, there is nothing left to cancel.
void MainWindow::personListClosed() {
    personList_ = nullptr;
    if (model_.state().dialog == Dialog::PersonList) forward([this] { model_.dialogClosed(); });
}

void MainWindow::confirmSex(Sex sex) {
    forward([this, sex] { model_.confirmSex(sex); });
}

void MainWindow::sexPromptClosed() {
    sexPrompt_ = nullptr;
    if (model_.state().dialog == Dialog::SexPrompt) forward([this] { model_.dialogClosed(); });
}

void MainWindow::baziClosed() {
    baziWindow_ = nullptr;
    forward([this] { model_.hideBazi(); });
}

// Rendering enables the main window again, which was disabled as long as editor_ was set.
void MainWindow::editorClosed() {
    editor_ = nullptr;
    render();
}

// Shows the message, closes the windows and leaves the event loop with exit code 1. Both flags are
// set before the notice appears: fatalShown_ keeps a second error from showing another one, and
// ending_ turns render() off and lets closeEvent() pass without asking.
void MainWindow::endProgram(const QString& message) {
    if (fatalShown_) return;
    fatalShown_ = true;
    ending_ = true;
    showNotice(this, QMessageBox::Critical, QStringLiteral("Orvane 3.1"), message);
    emit fatalErrorShown();
    // This may have been reached from a handler of one of these windows, so they are deleted
    // later, from the event loop, and not on the spot.
    closeSecondaryWindows(true);
    close();
    QCoreApplication::exit(1);
}

// Without asking: an editor's question about unsaved changes has been asked by the time the
// main window closes (see closeEvent), and a program that cannot go on asks nothing.
void MainWindow::closeSecondaryWindows(bool inTheirEvents) {
    // The list holds copies of the guarded pointers, so a window that is destroyed while the loop
    // runs reads as null and is skipped. The signals are cut before hiding, so no closing handler
    // calls the model from here.
    for (QPointer<QWidget> window : {baziWindow_, personList_, sexPrompt_, editor_}) {
        if (!window) continue;
        window->disconnect(this);
        window->hide();
        // A window whose own signal brought us here is still running its handler.
        if (inTheirEvents) {
            window->deleteLater();
        } else {
            delete window.data();
        }
    }
    baziWindow_ = nullptr;
    personList_ = nullptr;
    sexPrompt_ = nullptr;
    editor_ = nullptr;
    // Hidden but not deleted, as it belongs to the main window for its whole life. The test covers
    // a text window that is already gone.
    if (textWindow_) textWindow_->hide();
}

// ---- Events ---------------------------------------------------------------------------------

void MainWindow::paintEvent(QPaintEvent*) {
    const Zoom zoom = ZoomedWindow::zoomOf(this);
    QPainter painter(this);
    // The painter's origin moves to the zoomed layout's corner, so the points below need no
    // inWindow() of their own as the widget positions do.
    painter.translate(zoom.origin());
    // Lines as thick as the zoom, so that they keep their weight beside the grown text.
    const int thickness = std::max(1, zoom.scaled(1));
    painter.setPen(QPen(palette().color(QPalette::WindowText), thickness));
    for (const GridLine& line : kGridLines) {
        painter.drawLine(
            zoom.pxPoint({GridLeft + line.x1 * CellWidth, GridTop + line.y1 * CellHeight}),
            zoom.pxPoint({GridLeft + line.x2 * CellWidth, GridTop + line.y2 * CellHeight}));
    }
    painter.setPen(QPen(QColor(0xFF, 0x00, 0x00), thickness));
    for (const LineControl& line : model_.state().Line4) {
        // Branches run from 1 to 12. A line with an end outside that range is not in use and is
        // left out, which also keeps bad numbers away from anchor().
        if (line.fromBranch < 1 || line.fromBranch > 12 || line.toBranch < 1 || line.toBranch > 12)
            continue;
        painter.drawLine(zoom.pxPoint(layout::anchor(line.fromBranch)),
                         zoom.pxPoint(layout::anchor(line.toBranch)));
    }
}

bool MainWindow::event(QEvent* event) {
    // A new zoom changes faces, positions and line thickness together, so everything is rendered
    // anew.
    if (event->type() == zoomChangedEvent()) {
        render();
        return true;
    }
    return QWidget::event(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The main window ends the program: every other window goes with it, but an editor with
    // unsaved changes asks first, and may keep the program open (取消, or a save that failed).
    if (editor_ && !ending_ && !editor_->close()) {
        event->ignore();
        return;
    }
    // Immediate deletion suits an ordinary close. After endProgram() the pointers are already
    // null, so this finds nothing left to delete.
    closeSecondaryWindows(false);
    event->accept();
}

// Watches the cell labels, for clicks that choose a palace, and the text pane's viewport, for the
// double click that asks for the text window.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        const QVariant cell = watched->property("cell");
        if (cell.isValid() && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            forward([this, cell = cell.toInt()] { model_.clickCell(cell); });
            // The press is passed on, so the label still gets its normal handling after the model
            // has been told.
            return false;
        }
    }
    if (event->type() == QEvent::MouseButtonDblClick && watched == textPane_->viewport()) {
        forward([this] { model_.doubleClickText(); });
        // A text window that was already open behind others is not brought forward by render(), so
        // that is done here.
        if (textWindow_ && textWindow_->isVisible()) {
            textWindow_->raise();
            textWindow_->activateWindow();
        }
        // The event ends here, so the text pane does not also select the word under the pointer.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace orv::ui
