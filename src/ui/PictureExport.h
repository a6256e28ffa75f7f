#pragma once
// A window's picture taken out of the program: a part of a widget painted again, with its
// children, into a PNG image, an SVG drawing, a PDF page or a printer. The widgets draw
// themselves as on the screen, so that text stays text in SVG and PDF and a PNG at 2x or 3x
// has its glyphs drawn at that size, not a small image blown up.

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QString>
#include <optional>

#include "shared/Outcome.h"

class QPainter;
class QPrinter;
class QWidget;

namespace orv::ui {

enum class PictureFormat { Png, Svg, Pdf };

// The format a file name asks for by its suffix (.png, .svg, .pdf, in any case); none for
// any other.
std::optional<PictureFormat> pictureFormatOf(const QString& path);
// "png", "svg" or "pdf".
QString suffixOf(PictureFormat format);

// The PNG scales a person may choose.
inline constexpr int kSmallestScale = 1;
inline constexpr int kLargestScale = 3;
inline constexpr int kDefaultScale = 2;

// What a window shows of itself: a part of a widget, in the widget's own pixels. The picture
// is the part's bounding rectangle; what lies outside the part stays white.
struct WidgetPicture {
    QWidget* widget = nullptr;
    QRegion region;
    QString title;  // the SVG's title and the PDF's

    QSize size() const { return region.boundingRect().size(); }
};

// Paints the picture with its top-left corner at the painter's origin, one unit a pixel of the
// window; the painter's transformation scales it.
void paintPicture(QPainter& painter, const WidgetPicture& picture);

// The picture as an image `scale` times the window's pixels, on white.
QImage pictureImage(const WidgetPicture& picture, int scale);

// Writes the picture to `path` as `format` (`scale` is the PNG's), through writeExportFile: a
// temporary file in the same folder, renamed over `path` only once complete, and only over a
// regular file or through a link that is the user's own to a file of the user. A failure or a
// refusal leaves whatever was there before and no partial file, and says why.
Outcome<Done> writePicture(const WidgetPicture& picture, const QString& path, PictureFormat format,
                           int scale = kDefaultScale);

// Prints the picture on one page, as large as the page's printable area allows, centred and
// with its proportions kept. Fails when the printer cannot be painted on.
Outcome<Done> printPicture(QPrinter& printer, const WidgetPicture& picture);

}  // namespace orv::ui
