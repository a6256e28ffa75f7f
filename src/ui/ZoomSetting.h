#pragma once
// The zoom of the program's windows: one zoom for all of them, changed from any of them (Ctrl+=,
// Ctrl+-, Ctrl+0, Ctrl and the mouse wheel, the right-click menu) and kept between runs in the
// program's settings.

#include <QObject>
#include <QSize>
#include <optional>

namespace orv::ui {

class ZoomSetting : public QObject {
    Q_OBJECT
  public:
    // The zoom saved last; none before the user first chose one.
    static std::optional<int> saved();
    // The zoom a start begins with: the one saved, or else the largest step at which the main
    // window (of `plainMainWindow` size at 100 %) fits the primary screen.
    static int starting(QSize plainMainWindow);

    explicit ZoomSetting(int percent, QObject* parent = nullptr);

    int percent() const { return percent_; }
    // Any zoom, brought within the steps' range; saved, and every window follows it.
    void setPercent(int percent);
    void zoomIn();
    void zoomOut();
    void reset();

  signals:
    void changed(int percent);

  protected:
    // Ctrl and the wheel over a window that follows this zoom, before any control takes it.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    int percent_;
    int wheelTurned_ = 0;  // eighths of a degree, towards the next step
};

}  // namespace orv::ui
