/*
 * Shows a finished chart as a grid of labels in a window of fixed size. The constructor casts the
 * chart into view_, then layOut derives the column edges from the sign counts and places the
 * pillar labels from them. paintEvent rules the grid from the same columnLeft_ and gridRight_, so
 * text and lines agree on where a column starts. Positions are kept in twips and turned into
 * pixels only when a widget is placed or a line is drawn. Escape goes through close(), so it too
 * ends in the closed() signal.
 */
#include "bazi/ui/BaziWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <algorithm>

#include "ui/PictureActions.h"
#include "ui/WindowKit.h"
#include "ui/ZoomedWindow.h"

namespace orv::ui {
namespace {

constexpr int kWindowWidth = 4500;
constexpr int kWindowHeight = 8205;
constexpr int kGridLeft = 120;
constexpr int kGridTop = 120;
constexpr int kGridBottom = 7560;
// Width of each column, hour (left) to year (right), with four sign slots.
constexpr std::array<int, 4> kColumnWidth{1080, 1080, 1080, 1040};
constexpr int kHeaderInset = 120;  // header left from the column's line
constexpr int kBoldInset = 200;    // the one-character stem and branch labels, from the header
constexpr int kSlotStep = 220;
constexpr int kStandardSlots = 4;
// The first and last entries equal kGridTop and kGridBottom, so the vertical lines end on the
// outer horizontal ones. The label tops below are set by hand to fall between these lines; moving
// a line means moving the tops of its row.
constexpr std::array<int, 11> kRowLines{120,  720,  1320, 2040, 3225, 3840,
                                        4520, 5720, 6320, 7020, 7560};
const QColor kGridColour{0xC0, 0x00, 0x00};

const char* const kHeaders[] = {"年柱", "月柱", "日柱", "時柱"};

// The rows under the headers: tops, sizes and faces of the labels of each column.
struct RowStyle {
    const char* name;
    int top;
    int width;
    int height;
    double points;
    bool bold;
    // Written as 0xRRGGBB with no alpha; QColor::fromRgb ignores the alpha byte, so the text is
    // still opaque.
    QRgb colour;
};
constexpr RowStyle kL402{"L402", 840, 375, 375, 18, true, 0x000080};
constexpr RowStyle kL403{"L403", 1440, 855, 375, 18, false, 0x000000};
constexpr RowStyle kL405{"L405", 3360, 375, 375, 18, true, 0x0000FF};
constexpr RowStyle kL406{"L406", 3960, 855, 375, 18, false, 0x000000};
constexpr RowStyle kL408{"L408", 5880, 375, 375, 18, true, 0x000080};
constexpr RowStyle kL409{"L409", 6480, 855, 375, 18, false, 0x000000};
constexpr RowStyle kL410{"L410", 7200, 855, 375, 14.25, false, 0x000000};
constexpr int kStemSignTop = 2160;
constexpr int kBranchSignTop = 4680;
constexpr int kSlotWidth = 200;
constexpr int kSlotHeight = 975;

// A sign's name one character under the other.
QString stacked(const std::string& text) {
    const QString name = QString::fromStdString(text);
    QStringList chars;
    // Splits by UTF-16 unit, which suits the sign names because their characters take one unit
    // each: 魁罡 becomes two lines, 天乙貴人 four. An empty name stays empty.
    for (const QChar c : name) chars << QString(c);
    return chars.join(QLatin1Char('\n'));
}

// Both sign rows share the column's width, so the longer list decides: 6 stem signs and 2 branch
// signs give 6 slots, and 1 and 3 give the standard 4.
int slotsOf(const BaziView& view, std::size_t column) {
    return std::max({kStandardSlots, static_cast<int>(view.L404[column].size()),
                     static_cast<int>(view.L407[column].size())});
}

}  // namespace

BaziWindow::BaziWindow(const BirthTable& BirthInfo, const Names& names,
                       const std::string& PersonName, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      view_(castBazi(BirthInfo, names, PersonName)),
      personName_(PersonName) {
    setObjectName(QStringLiteral("Form6"));
    // Closing this window does not end the application, even when it is the last one open.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowTitle(qs(view_.caption));
    setAutoFillBackground(true);
    layOut();
    // Export and print, on the right-click menu and their shortcuts: the whole window.
    PictureSource picture;
    // The caption text ends in a space, which is cut off here; the title must already be set.
    picture.messageTitle = windowTitle().trimmed();
    // The size and name are read when the picture is asked for, not now; the flag is ignored
    // because the whole window is taken either way.
    picture.picture = [this](bool) { return WidgetPicture{this, rect(), fileBaseName()}; };
    picture.fileBaseName = [this] { return fileBaseName(); };
    new PictureActions(*this, std::move(picture));
    centreOnScreen(this);
}

// A name that is empty or only blanks gives 擇盤_八字.
QString BaziWindow::fileBaseName() const {
    const QString name = qs(personName_).trimmed();
    return (name.isEmpty() ? QStringLiteral("擇盤") : name) + QStringLiteral("_八字");
}

void BaziWindow::layOut() {
    // Columns from the left: hour, day, month, year.
    int x = kGridLeft;
    // Pillars are indexed from the year but widths from the left, hence 3 - i. With four slots
    // everywhere the left edges are 120 (hour), 1200, 2280 and 3360 (year), and the grid ends at
    // 4400.
    for (int i = 3; i >= 0; --i) {
        const auto column = static_cast<std::size_t>(i);
        columnLeft_[column] = x;
        x += kColumnWidth[static_cast<std::size_t>(3 - i)] +
             kSlotStep * (slotsOf(view_, column) - kStandardSlots);
    }
    gridRight_ = x;
    // What the columns grew beyond their standard widths: one column with 6 signs adds 2 * 220 =
    // 440, and the window widens by the same amount.
    const int extra = gridRight_ - kGridLeft - (kColumnWidth[0] * 3 + kColumnWidth[3]);
    setFixedSize(px(kWindowWidth + extra), px(kWindowHeight));

    const auto place = [this](const RowStyle& row, int column, int left, const std::string& text) {
        QLabel* label = makeLabel(this, QStringLiteral("%1_%2").arg(row.name).arg(column),
                                  pxRect(left, row.top, row.width, row.height),
                                  ming(row.points, row.bold), qs(text));
        setTextColour(label, QColor::fromRgb(row.colour));
        return label;
    };

    int extraSlot = kStandardSlots * 4;  // slots past the fourth are numbered after all others
    for (int i = 0; i < 4; ++i) {
        const auto c = static_cast<std::size_t>(i);
        const int header = columnLeft_[c] + kHeaderInset;
        makeLabel(this, QStringLiteral("L401_%1").arg(i), pxRect(header, 240, 855, 375),
                  ming(18, true), QString::fromUtf8(kHeaders[i]));
        place(kL402, i, header + kBoldInset, view_.L402[c]);
        QLabel* stemGod = place(kL403, i, header, view_.L403[c]);
        place(kL405, i, header + kBoldInset, view_.L405[c]);
        place(kL406, i, header, view_.L406[c]);
        place(kL408, i, header + kBoldInset, view_.L408[c]);
        QLabel* commandGod = place(kL409, i, header, view_.L409[c]);
        place(kL410, i, header, view_.L410[c]);

        // The day pillar's stem is the chart's own reference; the month's command stem is the
        // one that rules the season.
        if (i == 2) setTextColour(stemGod, QColor(0xC0, 0xC0, 0xC0));
        if (i == 1) {
            commandGod->setFont(ming(kL409.points, true));
            setTextColour(commandGod, QColor(0xC0, 0x40, 0x00));
        }

        const int slotCount = slotsOf(view_, c);
        for (int k = 1; k <= slotCount; ++k) {
            const auto at = static_cast<std::size_t>(k - 1);
            const int left = header + kSlotStep * (k - 1);
            // The first four slots of pillar i keep the numbers 4i to 4i + 3 whatever the other
            // columns hold. If the year has 5 signs and the day 6, the year's fifth is 16 and the
            // day's are 17 and 18. The number is taken once per k, so the stem and branch slots of
            // one position share it.
            const int index = k <= kStandardSlots ? 4 * i + k - 1 : extraSlot++;
            signSlot(QStringLiteral("L404"), index, left, kStemSignTop,
                     at < view_.L404[c].size() ? view_.L404[c][at] : std::string{});
            signSlot(QStringLiteral("L407"), index, left, kBranchSignTop,
                     at < view_.L407[c].size() ? view_.L407[c][at] : std::string{});
        }
    }

    // The void branches stay under the two right-hand columns however wide the grid grew.
    const QFont voidFace = ming(14.25, true);
    QLabel* heading =
        makeLabel(this, QStringLiteral("Label2"), pxRect(2520 + extra, 7680, 1080, 375), voidFace,
                  QStringLiteral("空亡："));
    QLabel* branches = makeLabel(this, QStringLiteral("Label1"),
                                 pxRect(3600 + extra, 7680, 600, 375), voidFace, qs(view_.Label1));
    for (QLabel* label : {heading, branches}) {
        label->setAlignment(Qt::AlignRight | Qt::AlignTop);
        setTextColour(label, QColor(0x80, 0x00, 0x80));
    }
}

// Slots without a sign are made too, with empty text. The tooltip gives the name unstacked.
QLabel* BaziWindow::signSlot(const QString& row, int objectIndex, int left, int top,
                             const std::string& sign) {
    QLabel* slot = makeLabel(this, QStringLiteral("%1_%2").arg(row).arg(objectIndex),
                             pxRect(left, top, kSlotWidth, kSlotHeight), ming(9.75), stacked(sign));
    slot->setToolTip(qs(sign));
    return slot;
}

void BaziWindow::paintEvent(QPaintEvent*) {
    const Zoom zoom = ZoomedWindow::zoomOf(this);
    // Hides the px used in layOut, so the lines follow the window's current zoom.
    const auto px = [&zoom](int twips) { return zoom.px(twips); };
    QPainter painter(this);
    // At least one pixel wide, however small the zoom.
    painter.setPen(QPen(kGridColour, std::max(1, zoom.scaled(1))));
    for (const int y : kRowLines) painter.drawLine(px(kGridLeft), px(y), px(gridRight_), px(y));
    for (const int x : columnLeft_) painter.drawLine(px(x), px(kGridTop), px(x), px(kGridBottom));
    painter.drawLine(px(gridRight_), px(kGridTop), px(gridRight_), px(kGridBottom));
}

void BaziWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void BaziWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    emit closed();
}

}  // namespace orv::ui
