#include "ui/ZoomedWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLayout>
#include <QMenu>
#include <QMessageBox>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWidget>
#include <algorithm>
#include <cstring>

#include "ui/PictureActions.h"
#include "ui/ZoomSetting.h"

namespace orv::ui {
namespace {

const QString kZoomedWindowName = QStringLiteral("zoomedWindow");

// Widgets that only hold others, which they place where they are told. Any other widget with
// children (a list, a text box, a drop-down list) places its own parts as its size says.
bool holdsPlacedWidgets(const QWidget& widget) {
    const char* kind = widget.metaObject()->className();
    return std::strcmp(kind, "QWidget") == 0 || std::strcmp(kind, "QFrame") == 0 ||
           std::strcmp(kind, "QGroupBox") == 0;
}

// A window that a layout sizes, and that no one has sized yet, takes the size the layout asks for.
QSize plainSizeOf(const QWidget& window) {
    if (window.layout() && !window.testAttribute(Qt::WA_Resized)) return window.sizeHint();
    return window.size();
}

constexpr int kSmallestFittedPixels = 8;

// A check box or an option button whose text no longer fits beside its box (the style's box
// keeps its size at every zoom) takes a smaller face, as a label's text does.
void fitBesideBox(QAbstractButton& button) {
    QFont font = button.font();
    int pixels = QFontInfo(font).pixelSize();
    while (pixels > kSmallestFittedPixels && button.sizeHint().width() > button.width()) {
        font.setPixelSize(--pixels);
        button.setFont(font);
    }
}

// The room a drop-down list leaves for its text beside its arrow.
int textRoomOf(const QComboBox& combo) {
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = combo.isEditable();
    return combo.style()
        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo)
        .width();
}

int widestEntryOf(const QComboBox& combo) {
    const QFontMetrics metrics(combo.font());
    int widest = 0;
    for (int i = 0; i < combo.count(); ++i) {
        widest = std::max(widest, metrics.horizontalAdvance(combo.itemText(i)));
    }
    return widest;
}

// A drop-down list's arrow keeps its size at every zoom too: an entry that no longer fits beside
// it takes a smaller face.
void fitBesideArrow(QComboBox& combo) {
    const int room = textRoomOf(combo);
    QFont font = combo.font();
    int pixels = QFontInfo(font).pixelSize();
    while (pixels > kSmallestFittedPixels && widestEntryOf(combo) > room) {
        font.setPixelSize(--pixels);
        combo.setFont(font);
    }
}

QString zoomCaption(const Zoom& zoom) {
    return QStringLiteral("縮放：%1%").arg(qRound(zoom.factor() * 100));
}

}  // namespace

QEvent::Type zoomChangedEvent() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

ZoomedWindow* ZoomedWindow::attach(QWidget& window, ZoomSetting& setting) {
    if (ZoomedWindow* already = of(&window)) return already;
    return new ZoomedWindow(window, setting);
}

ZoomedWindow* ZoomedWindow::of(const QWidget* window) {
    if (!window) return nullptr;
    return window->findChild<ZoomedWindow*>(kZoomedWindowName, Qt::FindDirectChildrenOnly);
}

Zoom ZoomedWindow::zoomOf(const QWidget* widget) {
    const ZoomedWindow* zoomed = widget ? of(widget->window()) : nullptr;
    return zoomed ? zoomed->zoom() : Zoom{};
}

void ZoomedWindow::zoomLikeParent(QWidget& dialog, const QWidget* parent) {
    const Zoom zoom(zoomOf(parent).factor());
    if (zoom.plain()) return;
    // A message box sizes itself to its text when shown; any other dialog is given its size at
    // the zoom, as its own would be at 100 %.
    const bool sizesItself = qobject_cast<QMessageBox*>(&dialog) != nullptr;
    const QSize plainSize = dialog.sizeHint();
    dialog.setFont(zoom.font(dialog.font()));
    if (!sizesItself) dialog.resize(zoom.scaled(plainSize).expandedTo(dialog.sizeHint()));
}

ZoomedWindow::ZoomedWindow(QWidget& window, ZoomSetting& setting)
    : QObject(&window),
      window_(window),
      setting_(&setting),
      plainSize_(plainSizeOf(window)),
      fixedSize_(window.minimumSize() == window.maximumSize()),
      plainFont_(window.font()) {
    setObjectName(kZoomedWindowName);
    recordChildren(window);
    makeActions();
    addToMenu();
    connect(&setting, &ZoomSetting::changed, this, [this] { followSetting(); });
    apply(Zoom(setting.percent() / 100.0));
}

void ZoomedWindow::recordChildren(QWidget& parent) {
    const bool laidOut = parent.layout() != nullptr;
    for (QObject* object : parent.children()) {
        auto* widget = qobject_cast<QWidget*>(object);
        if (!widget || widget->isWindow()) continue;
        plain_.push_back({widget, widget->geometry(), !laidOut,
                          widget->testAttribute(Qt::WA_SetFont), widget->font()});
        if (holdsPlacedWidgets(*widget)) recordChildren(*widget);
    }
}

void ZoomedWindow::makeActions() {
    const auto action = [this](const char* name, const QString& text,
                               const QList<QKeySequence>& keys, void (ZoomSetting::*step)()) {
        auto* made = new QAction(text, this);
        made->setObjectName(QLatin1String(name));
        made->setShortcuts(keys);
        made->setShortcutContext(Qt::WindowShortcut);
        connect(made, &QAction::triggered, this, [this, step] {
            if (setting_) (setting_.data()->*step)();
        });
        window_.addAction(made);
        actions_.push_back(made);
    };
    caption_ = new QAction(this);
    caption_->setEnabled(false);
    actions_.push_back(caption_);
    action("zoomIn", QStringLiteral("放大"),
           {QKeySequence(Qt::CTRL | Qt::Key_Equal), QKeySequence(Qt::CTRL | Qt::Key_Plus)},
           &ZoomSetting::zoomIn);
    action("zoomOut", QStringLiteral("縮小"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)},
           &ZoomSetting::zoomOut);
    action("zoomReset", QStringLiteral("原始大小 (100%)"), {QKeySequence(Qt::CTRL | Qt::Key_0)},
           &ZoomSetting::reset);
}

// On the window's picture menu where it has one, else on a menu of their own.
void ZoomedWindow::addToMenu() {
    if (auto* pictures =
            window_.findChild<PictureActions*>(QString(), Qt::FindDirectChildrenOnly)) {
        pictures->menu()->addSeparator();
        pictures->menu()->addActions(actions_);
        return;
    }
    if (window_.contextMenuPolicy() != Qt::DefaultContextMenu) return;
    auto* menu = new QMenu(&window_);
    menu->addActions(actions_);
    window_.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&window_, &QWidget::customContextMenuRequested, menu,
            [this, menu](const QPoint& at) { menu->popup(window_.mapToGlobal(at)); });
}

void ZoomedWindow::letResize() {
    if (resizable_) return;
    resizable_ = true;
    window_.setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, false);
    window_.setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    window_.setMinimumSize(Zoom(kSmallestZoom / 100.0).scaled(plainSize_));
    window_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window_.installEventFilter(this);
    window_.resize(zoom_.scaled(plainSize_));
}

void ZoomedWindow::followSetting() {
    if (!setting_) return;
    const Zoom step(setting_->percent() / 100.0);
    if (resizable_) {
        // A step gives the window its size at that zoom, also out of a maximised window.
        if (window_.isMaximized() || window_.isFullScreen()) window_.showNormal();
        const QPoint centre = window_.geometry().center();
        window_.resize(step.scaled(plainSize_));
        keepCentre(centre);
    }
    apply(step);
}

void ZoomedWindow::fitSize(QSize size) {
    const Zoom step(setting_ ? setting_->percent() / 100.0 : 1.0);
    if (size == step.scaled(plainSize_)) {
        apply(step);
        return;
    }
    const double wide = static_cast<double>(size.width()) / plainSize_.width();
    const double high = static_cast<double>(size.height()) / plainSize_.height();
    const double factor =
        std::clamp(std::min(wide, high), kSmallestZoom / 100.0, kLargestZoom / 100.0);
    const QSize used = Zoom(factor).scaled(plainSize_);
    const QPoint origin(std::max(0, (size.width() - used.width()) / 2),
                        std::max(0, (size.height() - used.height()) / 2));
    apply(Zoom(factor, origin));
}

bool ZoomedWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::Resize && resizable_) {
        fitSize(window_.size());
    }
    return false;
}

void ZoomedWindow::apply(const Zoom& zoom) {
    const bool changed = zoom.factor() != zoom_.factor() || zoom.origin() != zoom_.origin();
    caption_->setText(zoomCaption(zoom));
    if (!changed) return;
    zoom_ = zoom;
    window_.setFont(zoom.font(plainFont_));
    for (const Plain& plain : plain_) {
        if (!plain.widget) continue;
        if (plain.ownFont) {
            plain.widget->setFont(zoom.font(plain.font));
        } else if (plain.widget->testAttribute(Qt::WA_SetFont)) {
            // Shrunk to fit at another zoom: it takes its parent's face again.
            plain.widget->setFont(QFont());
        }
    }
    for (const Plain& plain : plain_) {
        if (!plain.widget || !plain.placed) continue;
        QRect place = zoom.scaled(plain.geometry);
        if (plain.widget->parentWidget() == &window_) place = zoom.inWindow(place);
        plain.widget->setGeometry(place);
    }
    if (!zoom.plain()) {
        for (const Plain& plain : plain_) {
            if (!plain.placed) continue;
            auto* button = qobject_cast<QAbstractButton*>(plain.widget.data());
            if (button &&
                (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button))) {
                fitBesideBox(*button);
            } else if (auto* combo = qobject_cast<QComboBox*>(plain.widget.data())) {
                fitBesideArrow(*combo);
            }
        }
    }
    if (!resizable_) {
        const QPoint centre = window_.geometry().center();
        const QSize size = zoom.scaled(plainSize_);
        if (fixedSize_) {
            window_.setFixedSize(size);
        } else {
            if (QLayout* layout = window_.layout()) layout->activate();
            window_.resize(size.expandedTo(window_.minimumSizeHint()));
        }
        keepCentre(centre);
    }
    QEvent changedEvent(zoomChangedEvent());
    QApplication::sendEvent(&window_, &changedEvent);
}

// A window that grows or shrinks keeps its centre where it was, as far as its screen lets it.
void ZoomedWindow::keepCentre(QPoint centre) {
    QRect frame = window_.frameGeometry();
    frame.moveCenter(centre);
    if (const QScreen* screen = window_.screen()) {
        const QRect room = screen->availableGeometry();
        frame.moveLeft(std::max(room.left(), std::min(frame.left(), room.right() - frame.width())));
        frame.moveTop(std::max(room.top(), std::min(frame.top(), room.bottom() - frame.height())));
    }
    window_.move(frame.topLeft());
}

void ZoomedWindow::atPlainZoom(const std::function<void()>& draw) {
    const Zoom kept = zoom_;
    const QPoint at = window_.pos();
    apply(Zoom{});
    draw();
    apply(kept);
    window_.move(at);
}

}  // namespace orv::ui
