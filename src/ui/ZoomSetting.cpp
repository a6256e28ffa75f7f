/*
 * Steps, resets and wheel turns all end in setPercent, which bounds the value, stores it through
 * QSettings and emits changed when it differs, so that attached windows redraw. The constructor
 * reads no settings; its caller passes the percentage, which starting() can supply. Wheel events
 * come through a filter on the application object, which must therefore exist first.
 */
#include "ui/ZoomSetting.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWheelEvent>
#include <QWidget>
#include <cstdlib>

#include "ui/Zoom.h"
#include "ui/ZoomedWindow.h"

namespace orv::ui {
namespace {

const QString kZoomKey = QStringLiteral("window/zoom");
// A wheel's notch, in eighths of a degree.
constexpr int kWheelStep = 120;

QSettings programSettings() {
    return QSettings(QStringLiteral("Orvane"), QStringLiteral("orvane"));
}

}  // namespace

std::optional<int> ZoomSetting::saved() {
    const QVariant value = programSettings().value(kZoomKey);
    bool isNumber = false;
    const int percent = value.toInt(&isNumber);
    if (!value.isValid() || !isNumber) return std::nullopt;
    return boundedZoom(percent);
}

int ZoomSetting::starting(QSize plainMainWindow) {
    if (const std::optional<int> percent = saved()) return *percent;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return kPlainZoom;
    return zoomStepFitting(plainMainWindow, screen->availableGeometry().size());
}

ZoomSetting::ZoomSetting(int percent, QObject* parent)
    : QObject(parent), percent_(boundedZoom(percent)) {
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->installEventFilter(this);
    }
}

void ZoomSetting::setPercent(int percent) {
    const int bounded = boundedZoom(percent);
    // Stored even when the zoom stays the same: a first start may use a step fitted to the screen,
    // and choosing it must still save it.
    programSettings().setValue(kZoomKey, bounded);
    if (bounded == percent_) return;
    percent_ = bounded;
    emit changed(percent_);
}

void ZoomSetting::zoomIn() {
    setPercent(largerZoomStep(percent_));
}

void ZoomSetting::zoomOut() {
    setPercent(smallerZoomStep(percent_));
}

void ZoomSetting::reset() {
    setPercent(kPlainZoom);
}

bool ZoomSetting::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel) return false;
    const auto* wheel = static_cast<const QWheelEvent*>(event);
    if (!(wheel->modifiers() & Qt::ControlModifier)) return false;
    // The filter also sees the event on its way to the QWindow, which is no widget; passing that
    // one on keeps a turn from counting twice.
    const auto* widget = qobject_cast<const QWidget*>(watched);
    const ZoomedWindow* zoomed = widget ? ZoomedWindow::of(widget->window()) : nullptr;
    if (!zoomed || !zoomed->follows(*this)) return false;
    // A touchpad turns in small steps: a zoom step for each notch's worth.
    wheelTurned_ += wheel->angleDelta().y();
    // A turn of 300 makes two steps and leaves 60 for the next event.
    while (std::abs(wheelTurned_) >= kWheelStep) {
        if (wheelTurned_ > 0) {
            zoomIn();
            wheelTurned_ -= kWheelStep;
        } else {
            zoomOut();
            wheelTurned_ += kWheelStep;
        }
    }
    // Taken even when no step is reached, or the control underneath would scroll as well.
    return true;
}

}  // namespace orv::ui
