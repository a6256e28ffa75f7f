/*
 * Converts lengths, places and fonts laid out at 100 % to another zoom, and picks zoom steps.
 * Twips become whole pixels first and are multiplied by the factor after, so both roundings happen
 * in that order. The scaling leaves the origin out; inWindow adds it.
 */
#include "ui/Zoom.h"

#include <algorithm>
#include <cmath>

#include "ui/WindowKit.h"

namespace orv::ui {

// The first step above: 110 gives 125, 125 gives 150, and 300 stays 300.
int largerZoomStep(int percent) {
    const auto next = std::upper_bound(kZoomSteps.begin(), kZoomSteps.end(), percent);
    return next == kZoomSteps.end() ? kLargestZoom : *next;
}

// lower_bound finds the first step not below the zoom, and the one before it is the answer: 110
// gives 100, 100 gives 75.
int smallerZoomStep(int percent) {
    const auto next = std::lower_bound(kZoomSteps.begin(), kZoomSteps.end(), percent);
    return next == kZoomSteps.begin() ? kSmallestZoom : *std::prev(next);
}

int boundedZoom(int percent) {
    return std::clamp(percent, kSmallestZoom, kLargestZoom);
}

// A plain 800 x 600 in 1920 x 1040 may take 1728 x 936: 150 % needs 1200 x 900 and fits, 175 %
// needs 1050 in height and does not.
int zoomStepFitting(QSize plain, QSize available) {
    int best = kPlainZoom;
    for (const int step : kZoomSteps) {
        const Zoom zoom(step / 100.0);
        const QSize size = zoom.scaled(plain);
        if (step > best && size.width() <= available.width() * 0.9 &&
            size.height() <= available.height() * 0.9) {
            best = step;
        }
    }
    return best;
}

Zoom::Zoom(double factor, QPoint origin) : factor_(factor), origin_(origin) {}

int Zoom::scaled(int pixels) const {
    return static_cast<int>(std::lround(pixels * factor_));
}

QPoint Zoom::scaled(QPoint at) const {
    return {scaled(at.x()), scaled(at.y())};
}

QSize Zoom::scaled(QSize size) const {
    return {scaled(size.width()), scaled(size.height())};
}

// At 125 %, two places 10 wide at 0 and 10 become 13 and 12 wide and meet at 13; scaling the
// widths themselves would give 13 twice and an overlap.
QRect Zoom::scaled(const QRect& place) const {
    const int left = scaled(place.x());
    const int top = scaled(place.y());
    return {left, top, scaled(place.x() + place.width()) - left,
            scaled(place.y() + place.height()) - top};
}

int Zoom::px(int twips) const {
    return scaled(ui::px(twips));
}

QRect Zoom::pxRect(int x, int y, int width, int height) const {
    return scaled(ui::pxRect(x, y, width, height));
}

QRect Zoom::pxRect(const layout::Rect& r) const {
    return scaled(ui::pxRect(r));
}

QPoint Zoom::pxPoint(const layout::Point& p) const {
    return scaled(QPoint(ui::px(p.x), ui::px(p.y)));
}

const QFont& Zoom::face(const char* family, double points, bool bold, bool italic) const {
    return faceInPixels(QString::fromUtf8(family), scaled(pointsAsPixels(points)), bold, italic);
}

const QFont& Zoom::ming(double points, bool bold, bool italic) const {
    return face(kMingFace, points, bold, italic);
}

QFont Zoom::font(const QFont& plain) const {
    // One of the windows' own faces stays shared at every zoom.
    if (plain.pixelSize() > 0) {
        const QFont& shared =
            faceInPixels(plain.family(), plain.pixelSize(), plain.bold(), plain.italic());
        // Equal only if family, size, bold and italic say everything about the font; one with an
        // underline, say, is copied below and keeps it.
        if (shared == plain) {
            return faceInPixels(plain.family(), std::max(1, scaled(plain.pixelSize())),
                                plain.bold(), plain.italic());
        }
    }
    QFont font = plain;
    if (plain.pixelSize() > 0) {
        font.setPixelSize(std::max(1, scaled(plain.pixelSize())));
    } else {
        font.setPointSizeF(plain.pointSizeF() * factor_);
    }
    return font;
}

}  // namespace orv::ui
