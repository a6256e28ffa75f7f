#include "ui/WindowKit.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace orv::ui {
namespace {

void boxNotice(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text) {
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

NoticeFunction& currentNotice() {
    static NoticeFunction notice = boxNotice;
    return notice;
}

}  // namespace

void installFontSubstitutions() {
    QFont::insertSubstitution(QString::fromUtf8(kMingFace), QStringLiteral("AR PL UMing TW"));
    QFont::insertSubstitution(QString::fromUtf8(kKaiFace), QStringLiteral("AR PL UKai TW"));
}

QFont face(const char* family, double points, bool bold, bool italic) {
    QFont font(QString::fromUtf8(family));
    // 96 dots per inch, the density the twips of the layout assume.
    font.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QString displayText(const std::string& text) {
    QString shown = QString::fromStdString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

void setTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    widget->setPalette(palette);
}

void setBackground(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::Base, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QLabel* makeLabel(QWidget* parent, const QString& objectName, const QRect& place, const QFont& font,
                  const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setMargin(0);
    label->setFont(font);
    label->setGeometry(place);
    return label;
}

namespace {

// Spaces at a line's end take room in the measure but show nothing.
QString withoutTrailingSpaces(QString line) {
    while (!line.isEmpty() && line.back().isSpace()) line.chop(1);
    return line;
}

bool fits(const QLabel* label, const QFont& font, const QString& text) {
    const QFontMetrics metrics(font);
    // A pixel to spare on the right, for an italic's overhang and a grid line on the edge.
    const QRect room = label->contentsRect().adjusted(0, 0, -2, 0);
    if (label->wordWrap()) {
        const QRect needed =
            metrics.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, text);
        return needed.height() <= room.height();
    }
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (metrics.horizontalAdvance(withoutTrailingSpaces(line)) > room.width()) return false;
    }
    return true;
}

}  // namespace

void setFittedText(QLabel* label, const QFont& face, const QString& text) {
    constexpr int kSmallestPixels = 8;
    QFont font = face;
    while (font.pixelSize() > kSmallestPixels && !fits(label, font, text)) {
        font.setPixelSize(font.pixelSize() - 1);
    }
    if (label->font() != font) label->setFont(font);
    if (label->text() != text) label->setText(text);
}

void centreOnScreen(QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

void showNotice(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                const QString& text) {
    currentNotice()(parent, icon, title, text);
}

NoticeFunction setNoticeFunction(NoticeFunction notice) {
    NoticeFunction previous = std::move(currentNotice());
    currentNotice() = std::move(notice);
    return previous;
}

}  // namespace orv::ui
