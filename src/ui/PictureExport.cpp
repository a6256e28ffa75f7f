#include "ui/PictureExport.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QPrinter>
#include <QSvgGenerator>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <string_view>

#include "cp950/TextFile.h"

namespace orv::ui {
namespace {

// The window's layout assumes 96 dots per inch; the SVG and the PDF keep that size.
constexpr int kWindowDpi = 96;
constexpr double kMetresPerInch = 0.0254;
// zlib's fastest level: a drawing of text on white fields comes out as small as at the default
// level, in about half the time.
constexpr int kPngQuality = 80;

std::string utf8(const QString& text) {
    return text.toStdString();
}

Outcome<Done> failure(const QString& path, const QString& reason) {
    return Outcome<Done>::failure(utf8(QStringLiteral("無法寫入 %1：%2").arg(path, reason)));
}

// Paints into a device made over the open file; false when the painter would not start.
template <class Device>
bool paintInto(Device& device, const WidgetPicture& picture, double scale) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    painter.scale(scale, scale);
    paintPicture(painter, picture);
    return painter.end();
}

bool writeSvg(QIODevice& file, const WidgetPicture& picture) {
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
    svg.setResolution(kWindowDpi);
    svg.setSize(picture.size());
    svg.setViewBox(QRect(QPoint(0, 0), picture.size()));
    svg.setTitle(picture.title);
    return paintInto(svg, picture, 1.0);
}

// One page the size of the picture, without margins; the painter works at the writer's own
// resolution, scaled to the window's pixels, so that every position keeps its fraction.
bool writePdf(QIODevice& file, const WidgetPicture& picture) {
    QPdfWriter pdf(&file);
    pdf.setTitle(picture.title);
    pdf.setCreator(QStringLiteral("Orvane"));
    const QSizeF points = QSizeF(picture.size()) * 72.0 / kWindowDpi;
    const QPageSize pageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch);
    if (!pdf.setPageLayout(QPageLayout(pageSize, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                       QPageLayout::Point))) {
        return false;
    }
    return paintInto(pdf, picture, static_cast<double>(pdf.resolution()) / kWindowDpi);
}

}  // namespace

std::optional<PictureFormat> pictureFormatOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png")) return PictureFormat::Png;
    if (suffix == QLatin1String("svg")) return PictureFormat::Svg;
    if (suffix == QLatin1String("pdf")) return PictureFormat::Pdf;
    return std::nullopt;
}

QString suffixOf(PictureFormat format) {
    switch (format) {
        case PictureFormat::Png:
            return QStringLiteral("png");
        case PictureFormat::Svg:
            return QStringLiteral("svg");
        case PictureFormat::Pdf:
            break;
    }
    return QStringLiteral("pdf");
}

void paintPicture(QPainter& painter, const WidgetPicture& picture) {
    picture.widget->render(&painter, QPoint(0, 0), picture.region,
                           QWidget::DrawWindowBackground | QWidget::DrawChildren);
}

QImage pictureImage(const WidgetPicture& picture, int scale) {
    // Opaque: the PNG holds three bytes a pixel, not four.
    QImage image(picture.size() * scale, QImage::Format_RGB32);
    image.fill(Qt::white);
    // The painter of an image with a pixel ratio draws in the window's pixels, each `scale`
    // pixels of the image wide: glyphs and lines are drawn at the larger size.
    image.setDevicePixelRatio(scale);
    {
        QPainter painter(&image);
        paintPicture(painter, picture);
    }
    image.setDevicePixelRatio(1);
    const int dotsPerMetre = static_cast<int>(std::lround(kWindowDpi * scale / kMetresPerInch));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    return image;
}

Outcome<Done> writePicture(const WidgetPicture& picture, const QString& path, PictureFormat format,
                           int scale) {
    if (!picture.widget || picture.region.isEmpty())
        return failure(path, QStringLiteral("沒有可匯出的圖"));
    // Drawn whole in memory first, then written as every export is: only as a regular file,
    // through no link that is not the user's own.
    QBuffer drawn;
    drawn.open(QIODevice::WriteOnly);
    bool painted = false;
    switch (format) {
        case PictureFormat::Png:
            painted = pictureImage(picture, std::clamp(scale, kSmallestScale, kLargestScale))
                          .save(&drawn, "PNG", kPngQuality);
            break;
        case PictureFormat::Svg:
            painted = writeSvg(drawn, picture);
            break;
        case PictureFormat::Pdf:
            painted = writePdf(drawn, picture);
            break;
    }
    drawn.close();
    if (!painted) return failure(path, QStringLiteral("無法繪製"));
    const QByteArray& bytes = drawn.data();
    return writeExportFile(
        path.toStdString(),
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

Outcome<Done> printPicture(QPrinter& printer, const WidgetPicture& picture) {
    if (!picture.widget || picture.region.isEmpty()) {
        return Outcome<Done>::failure("沒有可列印的圖");
    }
    // A widget drawn straight onto a printer is drawn as one image at the printer's resolution;
    // recorded first, it reaches the printer as lines and text.
    QPicture recorded;
    {
        QPainter recorder(&recorded);
        paintPicture(recorder, picture);
    }
    QPainter painter;
    if (!painter.begin(&printer)) return Outcome<Done>::failure("無法在印表機上繪製");
    // The painter's origin is the printable area's corner.
    const QSizeF area = printer.pageLayout().paintRectPixels(printer.resolution()).size();
    const QSizeF size = picture.size();
    const double scale = std::min(area.width() / size.width(), area.height() / size.height());
    painter.translate((area.width() - size.width() * scale) / 2,
                      (area.height() - size.height() * scale) / 2);
    // A picture played on a device scales itself from the resolution it was recorded at.
    const double played = static_cast<double>(printer.logicalDpiX()) / recorded.logicalDpiX();
    painter.scale(scale / played, scale / played);
    painter.drawPicture(0, 0, recorded);
    if (!painter.end()) return Outcome<Done>::failure("列印失敗");
    return Done{};
}

}  // namespace orv::ui
