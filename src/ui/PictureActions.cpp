/*
 * Gives a window commands to export its picture to a file, to print it and to preview the print,
 * reached by shortcuts or a context menu. Each command asks available() first, shows its dialog
 * through runDialog(), and draws the picture from source_ inside atPlainZoom(), so that the
 * window's zoom does not affect the result. The checked menu entries hold the scale and text pane
 * choice while the window lives; ExportSettings carries these, the folder and the format from one
 * run to the next.
 */
#include "ui/PictureActions.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSettings>
#include <QStandardPaths>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "ui/WindowKit.h"
#include "ui/ZoomedWindow.h"

namespace orv::ui {
namespace {

int execDialog(QDialog& dialog) {
    return dialog.exec();
}

// The one replaceable function that runs every dialog here. Being a local static it is built on
// first use, and the returned reference lets setDialogRunner() exchange it.
DialogRunner& currentRunner() {
    static DialogRunner runner = execDialog;
    return runner;
}

// QSettings can be neither copied nor moved; returning it directly builds it in the caller's
// variable. Changes are written out at the latest when that variable is destroyed.
QSettings programSettings() {
    return QSettings(QStringLiteral("Orvane"), QStringLiteral("orvane"));
}

const QString kFolderKey = QStringLiteral("export/folder");
const QString kFormatKey = QStringLiteral("export/format");
const QString kScaleKey = QStringLiteral("export/scale");
const QString kTextPaneKey = QStringLiteral("export/withTextPane");

// The system may name no pictures folder, or one that does not exist, so the home folder stands
// in.
QString defaultFolder() {
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty() && QFileInfo(pictures).isDir()) return pictures;
    return QDir::homePath();
}

// The order must match pictureNameFilters(), since an index found in one list is used in the
// other. A new format needs an entry at the same position in both.
constexpr PictureFormat kFormats[] = {PictureFormat::Png, PictureFormat::Svg, PictureFormat::Pdf};

// A format missing from kFormats would give the array's length, an index past the last filter.
int filterIndex(PictureFormat format) {
    return static_cast<int>(std::find(std::begin(kFormats), std::end(kFormats), format) -
                            std::begin(kFormats));
}

// Characters a file name may not hold on the systems people copy charts to.
QString safeFileName(QString name) {
    // For example "  ..a/b" becomes "a_b": the slash is replaced, the blanks are trimmed, then the
    // leading dots go, which would hide the file on Unix. A name made only of dots ends up empty
    // and takes the fallback.
    for (const QChar c : QStringLiteral("/\\:*?\"<>|")) name.replace(c, QLatin1Char('_'));
    name = name.trimmed();
    while (name.startsWith(QLatin1Char('.'))) name.remove(0, 1);
    return name.isEmpty() ? QStringLiteral("命盤") : name;
}

// A4 landscape unless the user chooses otherwise; the faces go into a printed PDF, so that its
// text stays text.
void setChartPage(QPrinter& printer) {
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setFontEmbeddingEnabled(true);
}

}  // namespace

// The zoom is applied before the runner is called, so a replaced runner also gets the dialog at
// its final size.
int runDialog(QDialog& dialog) {
    ZoomedWindow::zoomLikeParent(dialog, dialog.parentWidget());
    return currentRunner()(dialog);
}

// Hands back the runner that was in force, so that a caller can restore it later.
DialogRunner setDialogRunner(DialogRunner runner) {
    DialogRunner previous = std::move(currentRunner());
    currentRunner() = std::move(runner);
    return previous;
}

// Checks each stored value on its own, so one unusable entry falls back to its default without
// losing the others.
ExportSettings ExportSettings::load() {
    const QSettings settings = programSettings();
    ExportSettings loaded;
    loaded.folder = settings.value(kFolderKey).toString();
    // The remembered folder may have been deleted or unmounted since the last export.
    if (loaded.folder.isEmpty() || !QFileInfo(loaded.folder).isDir())
        loaded.folder = defaultFolder();
    // The format is stored as a bare suffix. Putting "x." before it makes a file name that
    // pictureFormatOf() can judge; a missing or unknown suffix becomes PNG.
    loaded.format = pictureFormatOf(QStringLiteral("x.") + settings.value(kFormatKey).toString())
                        .value_or(PictureFormat::Png);
    const int scale = settings.value(kScaleKey, kDefaultScale).toInt();
    // A scale outside this range has no entry in the menu, and toInt() gives 0 for text that is
    // not a number.
    loaded.scale = scale >= kSmallestScale && scale <= kLargestScale ? scale : kDefaultScale;
    loaded.withTextPane = settings.value(kTextPaneKey, false).toBool();
    return loaded;
}

// Writes all four values, so a caller that changes only some of them must start from load().
void ExportSettings::save() const {
    QSettings settings = programSettings();
    settings.setValue(kFolderKey, folder);
    settings.setValue(kFormatKey, suffixOf(format));
    settings.setValue(kScaleKey, scale);
    settings.setValue(kTextPaneKey, withTextPane);
}

QStringList pictureNameFilters() {
    return {QStringLiteral("PNG 圖檔 (*.png)"), QStringLiteral("SVG 向量圖 (*.svg)"),
            QStringLiteral("PDF 文件 (*.pdf)")};
}

// The window is the QObject parent and therefore deletes this object, which keeps a plain
// reference to it. The checked entries are set from the stored settings, once, here.
PictureActions::PictureActions(QWidget& window, PictureSource source)
    : QObject(&window), window_(window), source_(std::move(source)) {
    const ExportSettings settings = ExportSettings::load();
    const auto action = [this](const char* name, const QString& text, const QKeySequence& keys) {
        auto* made = new QAction(text, this);
        made->setObjectName(QLatin1String(name));
        if (!keys.isEmpty()) made->setShortcut(keys);
        made->setShortcutContext(Qt::WindowShortcut);
        // Belonging to the window itself, and not just to the popup menu, keeps the shortcuts
        // working while the menu is closed.
        window_.addAction(made);
        return made;
    };
    export_ =
        action("exportPicture", QStringLiteral("匯出圖檔…"), QKeySequence(Qt::CTRL | Qt::Key_E));
    print_ = action("printPicture", QStringLiteral("列印…"), QKeySequence::Print);
    preview_ = action("previewPrint", QStringLiteral("預覽列印…"), {});
    connect(export_, &QAction::triggered, this, &PictureActions::exportPicture);
    connect(print_, &QAction::triggered, this, &PictureActions::print);
    connect(preview_, &QAction::triggered, this, &PictureActions::previewPrint);

    menu_ = new QMenu(&window_);
    menu_->setObjectName(QStringLiteral("PictureMenu"));
    menu_->addAction(export_);
    QMenu* scaleMenu = menu_->addMenu(QStringLiteral("PNG 倍率"));
    scales_ = new QActionGroup(this);
    scales_->setExclusive(true);
    for (int scale = kSmallestScale; scale <= kLargestScale; ++scale) {
        QAction* choice = scaleMenu->addAction(QStringLiteral("%1×").arg(scale));
        choice->setObjectName(QStringLiteral("pngScale%1").arg(scale));
        choice->setCheckable(true);
        choice->setChecked(scale == settings.scale);
        choice->setData(scale);
        scales_->addAction(choice);
    }
    // The group's triggered signal comes from the user's choice, not from setChecked(), so filling
    // the menu above saves nothing.
    connect(scales_, &QActionGroup::triggered, this, [this] { rememberOptions(); });
    if (source_.offersTextPane) {
        textPane_ = menu_->addAction(QStringLiteral("含文字框"));
        textPane_->setObjectName(QStringLiteral("withTextPane"));
        textPane_->setCheckable(true);
        // Set before the connection below, because toggled also fires on changes made by code and
        // would save the settings during construction.
        textPane_->setChecked(settings.withTextPane);
        connect(textPane_, &QAction::toggled, this, [this] { rememberOptions(); });
    }
    menu_->addSeparator();
    menu_->addAction(print_);
    menu_->addAction(preview_);

    // With this policy the window emits a signal in place of handling the menu event. The position
    // arrives in window coordinates, while popup() needs screen coordinates.
    window_.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&window_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { menu_->popup(window_.mapToGlobal(at)); });
}

// Gives null for a scale that the menu does not offer.
QAction* PictureActions::scaleAction(int scale) const {
    for (QAction* choice : scales_->actions()) {
        if (choice->data().toInt() == scale) return choice;
    }
    return nullptr;
}

// Puts the actions and a separator above the present first entry, so the group of a later call
// stands above that of an earlier one. In an empty menu the anchor is null and Qt appends. The
// menu does not take ownership of the actions.
void PictureActions::addLeadingActions(const QList<QAction*>& actions) {
    QAction* first = menu_->actions().value(0);
    menu_->insertActions(first, actions);
    menu_->insertSeparator(first);
}

// The text pane entry exists only if the source offers it; without it the picture is requested
// without the pane.
WidgetPicture PictureActions::currentPicture() const {
    return source_.picture(textPane_ && textPane_->isChecked());
}

// The source may leave out its check, which counts as available. Otherwise an empty reason means
// yes, and any other text is shown to the user before the command is dropped.
bool PictureActions::available() {
    const QString why = source_.unavailable ? source_.unavailable() : QString();
    if (why.isEmpty()) return true;
    showNotice(&window_, QMessageBox::Information, source_.messageTitle, why);
    return false;
}

// Loads afresh before saving, so the folder and format stored by the latest export are kept.
void PictureActions::rememberOptions() const {
    ExportSettings settings = ExportSettings::load();
    if (QAction* chosen = scales_->checkedAction()) settings.scale = chosen->data().toInt();
    if (textPane_) settings.withTextPane = textPane_->isChecked();
    settings.save();
}

// Settles the path step by step before drawing: suffix, format, then a possible clash with
// something that exists. Cancelling or failing at any step returns before save(), so the
// remembered settings stay as they were.
void PictureActions::exportPicture() {
    if (!available()) return;
    ExportSettings settings = ExportSettings::load();
    const QStringList filters = pictureNameFilters();
    QFileDialog dialog(&window_, QStringLiteral("匯出圖檔"), settings.folder);
    dialog.setObjectName(QStringLiteral("ExportDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The question comes below, once the suffix is known.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters[filterIndex(settings.format)]);
    dialog.selectFile(safeFileName(source_.fileBaseName()) + QLatin1Char('.') +
                      suffixOf(settings.format));
    if (runDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;

    QString path = dialog.selectedFiles().constFirst();
    // A name without a suffix takes the format of the filter chosen.
    if (QFileInfo(path).suffix().isEmpty()) {
        // With the SVG filter chosen the index is 1, and kFormats[1] supplies the suffix. An
        // unknown filter gives -1, which is raised to 0, the PNG entry.
        const auto chosen = filters.indexOf(dialog.selectedNameFilter());
        path += QLatin1Char('.') + suffixOf(kFormats[std::max<qsizetype>(chosen, 0)]);
    }
    // A suffix typed by the user outranks the chosen filter: "chart.pdf" is judged as PDF even
    // under the PNG filter.
    const auto format = pictureFormatOf(path);
    if (!format) {
        showNotice(&window_, QMessageBox::Warning, source_.messageTitle,
                   QStringLiteral("無法匯出成「.%1」檔：檔名請以 .png、.svg 或 .pdf 結尾。")
                       .arg(QFileInfo(path).suffix()));
        return;
    }
    const QFileInfo target(path);
    if (target.exists()) {
        if (target.isDir()) {
            showNotice(&window_, QMessageBox::Warning, source_.messageTitle,
                       QStringLiteral("無法匯出：%1 是一個資料夾。").arg(path));
            return;
        }
        if (!askOkCancel(&window_, QMessageBox::Question, source_.messageTitle,
                         QStringLiteral("%1 已經存在，要取代它嗎？").arg(target.fileName()))) {
            return;
        }
    }
    const int scale =
        scales_->checkedAction() ? scales_->checkedAction()->data().toInt() : kDefaultScale;
    // A picture of the window at 100 %, whatever its zoom: the same as orvane-cast's.
    const auto written =
        atPlainZoom(window_, [&] { return writePicture(currentPicture(), path, *format, scale); });
    if (!written.ok()) {
        showNotice(&window_, QMessageBox::Warning, source_.messageTitle, qs(written.error()));
        return;
    }
    // Reached only after a successful write, so the next dialog opens in a folder that has worked.
    settings.folder = target.absolutePath();
    settings.format = *format;
    settings.scale = scale;
    if (textPane_) settings.withTextPane = textPane_->isChecked();
    settings.save();
}

void PictureActions::print() {
    if (!available()) return;
    QPrinter printer(QPrinter::HighResolution);
    // The page must be set before the dialog is built on this printer, so that the user starts
    // from these values and can change them. The dialog stores the choices in the same printer,
    // which is then drawn on.
    setChartPage(printer);
    QPrintDialog dialog(&printer, &window_);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    dialog.setWindowTitle(QStringLiteral("列印"));
    if (runDialog(dialog) != QDialog::Accepted) return;
    const auto printed =
        atPlainZoom(window_, [&] { return printPicture(printer, currentPicture()); });
    if (!printed.ok()) {
        showNotice(&window_, QMessageBox::Warning, source_.messageTitle, qs(printed.error()));
    }
}

void PictureActions::previewPrint() {
    if (!available()) return;
    QPrinter printer(QPrinter::HighResolution);
    setChartPage(printer);
    QPrintPreviewDialog dialog(&printer, &window_);
    dialog.setObjectName(QStringLiteral("PrintPreview"));
    dialog.setWindowTitle(QStringLiteral("預覽列印"));
    // The preview emits this when it first needs its pages and again after changes such as a new
    // paper size or orientation, so the picture is drawn anew each time on the printer it passes
    // in.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* target) {
        atPlainZoom(window_, [&] { return printPicture(*target, currentPicture()); });
    });
    runDialog(dialog);
}

}  // namespace orv::ui
