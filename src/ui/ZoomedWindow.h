#pragma once
// A window that follows the program's zoom. Made once the window is built, it takes the
// window's places and faces as they are then for 100 %, and draws them again at every change of
// the zoom. What the window places or sizes itself later (labels that wrap, marks that follow a
// text) it places through zoom(), and it hears of each change by zoomChangedEvent(), after
// which it draws its state again.

#include <QEvent>
#include <QFont>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <functional>
#include <optional>
#include <vector>

#include "ui/Zoom.h"
#include "ui/ZoomSetting.h"

class QAction;
class QWidget;

namespace orv::ui {

// The event a window gets after its zoom changed.
QEvent::Type zoomChangedEvent();

class ZoomedWindow : public QObject {
    Q_OBJECT
  public:
    // Makes `window` follow `setting` from now on; it is drawn at the setting's zoom at once.
    static ZoomedWindow* attach(QWidget& window, ZoomSetting& setting);
    // The one a window follows, or null.
    static ZoomedWindow* of(const QWidget* window);
    // The zoom any widget of a window is drawn at: 100 % where the window follows none.
    static Zoom zoomOf(const QWidget* widget);
    // A dialog of Qt's own (a message box, a file or print dialog) over `parent` takes the
    // parent's zoom: its face grows, and its layout with it.
    static void zoomLikeParent(QWidget& dialog, const QWidget* parent);

    const Zoom& zoom() const { return zoom_; }
    bool follows(const ZoomSetting& setting) const { return &setting == setting_; }

    // 放大, 縮小 and 100 %, with their shortcuts; on the window's right-click menu.
    QList<QAction*> actions() const { return actions_; }

    // Lets the window be resized and maximised: its layout then takes the largest zoom that
    // fits its size, centred. A zoom step sets the window's size again.
    void letResize();

    // Runs `draw` with the window at 100 %, then returns it to its zoom: a picture of the
    // window is the same at every zoom.
    void atPlainZoom(const std::function<void()>& draw);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    ZoomedWindow(QWidget& window, ZoomSetting& setting);

    // A widget's place and face at 100 %.
    struct Plain {
        QPointer<QWidget> widget;
        QRect geometry;
        bool placed;   // false where a layout places it
        bool ownFont;  // false where it takes its parent's
        QFont font;
    };
    void recordChildren(QWidget& parent);
    void makeActions();
    void addToMenu();
    void followSetting();
    void fitSize(QSize size);
    void keepCentre(QPoint centre);
    void apply(const Zoom& zoom);

    QWidget& window_;
    QPointer<ZoomSetting> setting_;
    Zoom zoom_;
    QSize plainSize_;
    bool fixedSize_;
    bool resizable_ = false;
    QFont plainFont_;
    std::vector<Plain> plain_;
    QList<QAction*> actions_;
    QAction* caption_ = nullptr;
};

// What `draw` gives, drawn with `window` at 100 % when it follows a zoom.
template <class Draw>
auto atPlainZoom(QWidget& window, Draw draw) -> decltype(draw()) {
    ZoomedWindow* zoomed = ZoomedWindow::of(&window);
    if (!zoomed) return draw();
    std::optional<decltype(draw())> drawn;
    zoomed->atPlainZoom([&] { drawn.emplace(draw()); });
    return std::move(*drawn);
}

}  // namespace orv::ui
