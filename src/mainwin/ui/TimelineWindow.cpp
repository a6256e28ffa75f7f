/*
 * Fills two linked lists from the chart held by the main window's model: decades above, the years
 * of the selected decade below. refresh() rebuilds decades_ and its rows, picks a decade and
 * passes it to showYears(), which does the same for years_. Rows are added in vector order, so a
 * row's index is also its index in the vector. Activating a row goes the other way: a date inside
 * that decade or year is written to the model's date bar, the view is switched, and the owner
 * draws itself again.
 */
#include "mainwin/ui/TimelineWindow.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "mainwin/TimelineDates.h"
#include "mainwin/ui/ChartExport.h"
#include "mainwin/ui/MainWindow.h"
#include "mainwin/ui/OwnedWindow.h"
#include "ui/WindowKit.h"

namespace orv::ui {
namespace {

// View numbers as MainWindowModel::clickView takes them; they must stay in step with the model's
// numbering.
constexpr int kDecadeView = 1;
constexpr int kYearView = 3;

// Sets a tree widget up as a flat table. Every item added later is top-level, which is why
// indexOfTopLevelItem() can serve as the row number.
QTreeWidget* makeRows(QWidget* parent, const QString& name, const QStringList& heads) {
    auto* rows = new QTreeWidget(parent);
    rows->setObjectName(name);
    rows->setRootIsDecorated(false);
    rows->setItemsExpandable(false);
    rows->setUniformRowHeights(true);
    rows->setSelectionMode(QAbstractItemView::SingleSelection);
    rows->setSelectionBehavior(QAbstractItemView::SelectRows);
    rows->setColumnCount(static_cast<int>(heads.size()));
    rows->setHeaderLabels(heads);
    rows->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    rows->setFont(ming(11.25));
    return rows;
}

// The date bar's date, the one the jumps keep the month and day of, and its hour period.
std::chrono::year_month_day dateBarDate(const MainWindowModel& model) {
    return model.dateBar().date;
}

int dateBarPeriod(const MainWindowModel& model) {
    return model.dateBar().period.number();
}

}  // namespace

TimelineWindow::TimelineWindow(MainWindow& owner) : QWidget(&owner, Qt::Dialog), owner_(owner) {
    setObjectName(QStringLiteral("TimelineWindow"));
    // Closing destroys the window, so showOwnedWindow() later finds no child of this kind and
    // makes a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    // This window being open does not keep the program running once the main window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(460, 560);
    auto* layout = new QVBoxLayout(this);
    decadeRows_ = makeRows(this, QStringLiteral("DecadeList"),
                           {QStringLiteral("大限"), QStringLiteral("宮位"), QStringLiteral("歲"),
                            QStringLiteral("西元")});
    yearRows_ = makeRows(this, QStringLiteral("YearList"),
                         {QStringLiteral("西元"), QStringLiteral("虛歲"), QStringLiteral("干支"),
                          QStringLiteral("流年命宮")});
    hint_ =
        makeLabel(this, QStringLiteral("TimelineHint"), QRect(), ming(9.75),
                  QStringLiteral("點大限看其十年；按兩下大限或流年，主視窗移到該盤。Esc 關閉。"));
    // The lists share the height 3 to 2; the hint has no stretch and keeps its own height.
    layout->addWidget(decadeRows_, 3);
    layout->addWidget(yearRows_, 2);
    layout->addWidget(hint_);
    // Fires for a click and for the arrow keys alike, and changes nothing in the main window. The
    // item is null when the list loses its current row.
    connect(decadeRows_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item, QTreeWidgetItem*) {
                if (item) showYears(decadeRows_->indexOfTopLevelItem(item));
            });
    connect(decadeRows_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item, int) {
        goToDecade(decadeRows_->indexOfTopLevelItem(item));
    });
    connect(yearRows_, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item, int) { goToYear(yearRows_->indexOfTopLevelItem(item)); });
    // Comes last because it fills both lists, which must exist by now.
    refresh();
}

void TimelineWindow::refresh() {
    const MainWindowModel& model = owner_.model();
    const Names& names = model.names();
    const QString who = qs(model.chart().PersonName).trimmed();
    setWindowTitle(who.isEmpty() ? QStringLiteral("人生時間軸")
                                 : QStringLiteral("人生時間軸 - %1").arg(who));
    // decades_ is replaced together with the rows below; a stale vector would make a row number
    // point at another decade.
    decades_ = decadesOf(model.chart(), model.values().bureauNumber);
    // Without the block, clear() and setCurrentItem() would run showYears() through
    // currentItemChanged in mid-rebuild. The widget's model is a separate object and still keeps
    // the view up to date.
    const QSignalBlocker block(decadeRows_);
    decadeRows_->clear();
    for (const DecadeRow& d : decades_) {
        auto* item = new QTreeWidgetItem(decadeRows_);
        // The index counts from 0, so the decade with index 0 is shown as 1.
        item->setText(0, QString::number(d.index + 1));
        item->setText(
            1, qs(names.branch(d.branch.number()) + "（" + names.palace(d.natalPalace) + "）"));
        item->setText(2, QStringLiteral("%1-%2").arg(d.firstAge).arg(d.lastAge));
        item->setText(3, QStringLiteral("%1-%2").arg(d.firstYear).arg(d.lastYear));
    }
    // The decade the date bar stands in opens first.
    int open = decades_.empty() ? -1 : 0;
    const int year = static_cast<int>(dateBarDate(model).year());
    for (const DecadeRow& d : decades_) {
        // Both ends count as inside: for a decade of 1990-1999, the years 1990 and 1999 both
        // match. The index is used as a row number below, so it must equal the decade's place in
        // decades_.
        if (year >= d.firstYear && year <= d.lastYear) open = d.index;
    }
    if (open >= 0) decadeRows_->setCurrentItem(decadeRows_->topLevelItem(open));
    // Called directly since the signal is blocked; -1 leaves the year list empty.
    showYears(open);
}

// Empties the rows and years_ together before checking the index, so an index out of range ends in
// an empty list, not in the years of the previous decade.
void TimelineWindow::showYears(int decade) {
    yearRows_->clear();
    years_.clear();
    if (decade < 0 || decade >= static_cast<int>(decades_.size())) return;
    const MainWindowModel& model = owner_.model();
    const Names& names = model.names();
    years_ = yearsOf(model.chart(), decades_[static_cast<std::size_t>(decade)]);
    for (const YearRow& y : years_) {
        auto* item = new QTreeWidgetItem(yearRows_);
        item->setText(0, QString::number(y.year));
        item->setText(1, QString::number(y.age));
        item->setText(2, qs(names.stem(y.stem.number()) + names.branch(y.branch.number())));
        item->setText(
            3, qs(names.branch(y.branch.number()) + "（" + names.palace(y.natalPalace) + "）"));
    }
}

void TimelineWindow::goToDecade(int decade) {
    // Also turns away the -1 that indexOfTopLevelItem() gives for an item it does not find.
    if (decade < 0 || decade >= static_cast<int>(decades_.size())) return;
    MainWindowModel& model = owner_.model();
    const int hour = dateBarPeriod(model);
    const auto date =
        dateInDecade(decades_[static_cast<std::size_t>(decade)], dateBarDate(model), hour);
    // With no usable date the main window stays as it was.
    if (!date) return;
    // The hour period goes back in unchanged. Month and day pass through unsigned because the
    // chrono types convert to nothing else.
    model.setDateBar(static_cast<int>(date->year()),
                     static_cast<int>(static_cast<unsigned>(date->month())),
                     static_cast<int>(static_cast<unsigned>(date->day())), hour);
    model.clickView(kDecadeView);
    // render() draws the whole state, so one call after both changes shows the new date and the
    // new view together.
    owner_.render();
}

// The row refers to years_ as showYears() last filled it, that is, to the decade now selected.
void TimelineWindow::goToYear(int row) {
    if (row < 0 || row >= static_cast<int>(years_.size())) return;
    MainWindowModel& model = owner_.model();
    const int hour = dateBarPeriod(model);
    const auto date =
        dateInPillarYear(years_[static_cast<std::size_t>(row)].year, dateBarDate(model), hour);
    // Later decades can run past the calendar tables: someone born in 1985 and counted as 1 that
    // year is 66 in 2050. The date bar is left alone then.
    if (!date) {
        showNotice(this, QMessageBox::Information, windowTitle(),
                   QStringLiteral("這一年不在曆表的範圍內（西元 1901 年至 2049 年）。"));
        return;
    }
    model.setDateBar(static_cast<int>(date->year()),
                     static_cast<int>(static_cast<unsigned>(date->month())),
                     static_cast<int>(static_cast<unsigned>(date->day())), hour);
    model.clickView(kYearView);
    owner_.render();
}

void TimelineWindow::keyPressEvent(QKeyEvent* event) {
    // A plain QWidget does not close on Esc by itself as a QDialog does. Other keys go on to the
    // base class.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void showTimeline(MainWindow& owner) {
    // An empty reason means there is a chart to show; otherwise the reason itself is the message
    // and no window is made.
    if (const QString why = noChartReason(owner.model()); !why.isEmpty()) {
        showNotice(&owner, QMessageBox::Information, QStringLiteral("人生時間軸"), why);
        return;
    }
    // A new window shows the chart cast last already; one left open is brought up to it.
    if (const auto [window, made] = showOwnedWindow<TimelineWindow>(owner); !made) {
        window->refresh();
    }
}

}  // namespace orv::ui
