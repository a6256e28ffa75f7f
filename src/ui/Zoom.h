#pragma once
// The size a window is drawn at. Every window is laid out in twips for 100 %; at another zoom
// each place and each face grows by the same factor. Places are scaled from their pixels at
// 100 % by their edges, so that neighbours stay neighbours and 200 % is exactly twice 100 %.

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <array>

#include "shared/Twips.h"

namespace orv::ui {

// The steps Ctrl+= and Ctrl+- go through, in per cent.
inline constexpr std::array<int, 8> kZoomSteps{75, 100, 125, 150, 175, 200, 250, 300};
inline constexpr int kPlainZoom = 100;
inline constexpr int kSmallestZoom = kZoomSteps.front();
inline constexpr int kLargestZoom = kZoomSteps.back();
static_assert(kZoomSteps[1] == kPlainZoom);

// The step above and below a zoom (which need not be a step), staying within the steps.
int largerZoomStep(int percent);
int smallerZoomStep(int percent);
// A zoom brought within the steps' range.
int boundedZoom(int percent);
// The largest step at which a window of `plain` size at 100 % fits within 90 % of the
// `available` area in both directions, and never less than 100 %.
int zoomStepFitting(QSize plain, QSize available);

class Zoom {
  public:
    Zoom() = default;
    // `origin` moves what the window itself holds, to centre a layout in a larger window.
    explicit Zoom(double factor, QPoint origin = {});

    double factor() const { return factor_; }
    QPoint origin() const { return origin_; }
    bool plain() const { return factor_ == 1.0 && origin_.isNull(); }

    // A length, a point or a rectangle in pixels at 100 %, at this zoom (without the origin).
    int scaled(int pixels) const;
    QPoint scaled(QPoint at) const;
    QSize scaled(QSize size) const;
    QRect scaled(const QRect& place) const;

    // Twips as pixels at this zoom.
    int px(int twips) const;
    QRect pxRect(int x, int y, int width, int height) const;
    QRect pxRect(const layout::Rect& r) const;
    QPoint pxPoint(const layout::Point& p) const;
    // A place in the window itself: scaled and moved by the origin.
    QRect inWindow(const QRect& place) const { return place.translated(origin_); }
    QPoint inWindow(QPoint at) const { return at + origin_; }

    // A face of the windows (ui::face) at this zoom; a font at 100 % at this zoom.
    const QFont& face(const char* family, double points, bool bold = false,
                      bool italic = false) const;
    const QFont& ming(double points, bool bold = false, bool italic = false) const;
    QFont font(const QFont& plain) const;

  private:
    double factor_ = 1.0;
    QPoint origin_;
};

}  // namespace orv::ui
