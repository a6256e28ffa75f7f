/*
 * Works out the picture region, file name and text of the chart and hangs the actions that use
 * them on the main window. installChartActions gives PictureActions a set of callbacks that read
 * the window's state at each call, so nothing about the chart is fixed at installation. Copying
 * takes a shorter path: copyChartText asks noChartReason first, then puts the text on the
 * clipboard.
 */
#include "mainwin/ui/ChartExport.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPlainTextEdit>

#include "mainwin/Layout.h"
#include "mainwin/ui/DateSearchWindow.h"
#include "mainwin/ui/MainWindow.h"
#include "mainwin/ui/TimelineWindow.h"
#include "ui/PictureActions.h"
#include "ui/WindowKit.h"

namespace orv::ui {
namespace {

const QString kTitle = QStringLiteral("Orvane 3.1");

// White round the grid's outer lines, short of the level frames right of it.
constexpr int kMargin = 2;

QRect gridRect() {
    using namespace layout;
    const QPoint topLeft(px(GridLeft), px(GridTop));
    const QPoint bottomRight(px(GridLeft + 4 * CellWidth), px(GridTop + 4 * CellHeight));
    // A QRect built from two points includes the bottom-right one, so that corner's own row and
    // column of pixels lie inside even before the margin is added.
    return QRect(topLeft, bottomRight).adjusted(-kMargin, -kMargin, kMargin, kMargin);
}

}  // namespace

WidgetPicture chartPicture(MainWindow& window, bool withTextPane) {
    QRegion region(gridRect());
    if (withTextPane) {
        if (const auto* pane = window.findChild<QPlainTextEdit*>(QStringLiteral("Text1"))) {
            // geometry() is relative to the pane's parent, which has to be the window for both
            // rectangles to share an origin.
            region += pane->geometry().adjusted(-kMargin, -kMargin, kMargin, kMargin);
        }
    }
    return {&window, region, chartFileBaseName(window.model()).replace(QLatin1Char('_'), ' ')};
}

QString chartFileBaseName(const MainWindowModel& model) {
    const ChartRecord& chart = model.chart();
    const auto view = static_cast<std::size_t>(model.view());
    QString who = qs(chart.PersonName);
    // A name counts only for a cast person chart and when it is more than blanks; otherwise the
    // date stands in, zero-padded, as in 擇盤_1990-05-07.
    if (!model.values().personChartCast || who.trimmed().isEmpty()) {
        who = QStringLiteral("擇盤_%1-%2-%3")
                  .arg(chart.BirthInfo(1, 1), 4, 10, QLatin1Char('0'))
                  .arg(chart.BirthInfo(2, 1), 2, 10, QLatin1Char('0'))
                  .arg(chart.BirthInfo(3, 1), 2, 10, QLatin1Char('0'));
    }
    return who.trimmed() + QLatin1Char('_') +
           QString::fromUtf8(view < kViewCount ? kViewCaptions[static_cast<std::size_t>(view)]
                                               : kViewCaptions[0]);
}

QString noChartReason(const MainWindowModel& model) {
    return model.chartShown() ? QString() : QStringLiteral("尚未排盤：沒有可取出的命盤。");
}

bool copyChartText(MainWindow& window, TextForm form) {
    if (const QString why = noChartReason(window.model()); !why.isEmpty()) {
        showNotice(&window, QMessageBox::Information, kTitle, why);
        return false;
    }
    QGuiApplication::clipboard()->setText(qs(chartText(window.model(), form)));
    return true;
}

PictureActions* installChartActions(MainWindow& window) {
    PictureSource source;
    source.messageTitle = kTitle;
    source.unavailable = [&window] { return noChartReason(window.model()); };
    source.picture = [&window](bool withTextPane) { return chartPicture(window, withTextPane); };
    source.fileBaseName = [&window] { return chartFileBaseName(window.model()); };
    source.offersTextPane = true;
    auto* actions = new PictureActions(window, std::move(source));

    // The handler runs after this helper has gone out of scope, so it holds form by value and
    // refers to the window itself. With actions as parent and as connection context, action and
    // connection end together with it.
    const auto copy = [&window, actions](const char* name, const QString& text, TextForm form) {
        auto* made = new QAction(text, actions);
        made->setObjectName(QLatin1String(name));
        made->setShortcutContext(Qt::WindowShortcut);
        QObject::connect(made, &QAction::triggered, actions,
                         [&window, form] { copyChartText(window, form); });
        // A shortcut answers only once its action has been added to a widget.
        window.addAction(made);
        return made;
    };
    QAction* grid = copy("copyChartGrid", QStringLiteral("複製文字（格狀）"), TextForm::Grid);
    // Only the grid form takes the copy key; Qt treats one key on two active actions as ambiguous
    // and triggers neither.
    grid->setShortcut(QKeySequence::Copy);
    QAction* list = copy("copyChartList", QStringLiteral("複製文字（清單）"), TextForm::List);
    auto* timeline = new QAction(QStringLiteral("人生時間軸…"), actions);
    timeline->setObjectName(QStringLiteral("showTimeline"));
    QObject::connect(timeline, &QAction::triggered, actions, [&window] { showTimeline(window); });
    window.addAction(timeline);
    auto* search = new QAction(QStringLiteral("擇日搜尋…"), actions);
    search->setObjectName(QStringLiteral("showDateSearch"));
    QObject::connect(search, &QAction::triggered, actions, [&window] { showDateSearch(window); });
    window.addAction(search);
    actions->addLeadingActions({grid, list, timeline, search});
    return actions;
}

}  // namespace orv::ui
