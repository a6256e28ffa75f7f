/*
 * Holds the state that windows share: a table of fonts, a table of fitted text sizes, and the
 * replaceable functions behind notices and questions. Each sits in a function-local static, made
 * at first use and changed without a lock, so calls belong on the GUI thread. showNotice and
 * askOkCancel call whichever function is current, at first a message box given its captions and
 * its parent's zoom before it runs. setFittedText shrinks a font until fits accepts it and
 * remembers the result.
 */
#include "ui/WindowKit.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QPalette>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "ui/ZoomedWindow.h"

namespace orv::ui {
namespace {

void boxNotice(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text) {
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    setChineseButtonTexts(box);
    ZoomedWindow::zoomLikeParent(box, parent);
    box.exec();
}

// Gives a reference so that setNoticeFunction can swap the function in place; boxNotice is there
// from the first call, whoever makes it.
NoticeFunction& currentNotice() {
    static NoticeFunction notice = boxNotice;
    return notice;
}

bool boxQuestion(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                 const QString& text) {
    QMessageBox box(icon, title, text, QMessageBox::Ok | QMessageBox::Cancel, parent);
    setChineseButtonTexts(box);
    ZoomedWindow::zoomLikeParent(box, parent);
    // Escape and the title bar's close button count as Cancel, so they give false too.
    return box.exec() == QMessageBox::Ok;
}

QuestionFunction& currentQuestion() {
    static QuestionFunction question = boxQuestion;
    return question;
}

}  // namespace

void setChineseButtonTexts(QMessageBox& box) {
    struct Caption {
        QMessageBox::StandardButton button;
        const char* text;
    };
    static constexpr std::array<Caption, 4> kCaptions{{
        {QMessageBox::Ok, "確定"},
        {QMessageBox::Cancel, "取消"},
        {QMessageBox::Yes, "是"},
        {QMessageBox::No, "否"},
    }};
    for (const Caption& caption : kCaptions) {
        QAbstractButton* button = box.button(caption.button);
        // The box has no such button: an OK box passes over the other three captions.
        if (!button) continue;
        // Qt's own text is Latin ("&OK") unless a translation gave it.
        const QString shown = button->text();
        // "&OK" is all below 0x80 and gets replaced; a translated "確定" is not and stays. An empty
        // text counts as untranslated.
        const bool untranslated =
            std::all_of(shown.cbegin(), shown.cend(), [](QChar c) { return c.unicode() < 0x80; });
        if (untranslated) button->setText(QString::fromUtf8(caption.text));
    }
}

void installFontSubstitutions() {
    QFont::insertSubstitution(QString::fromUtf8(kMingFace), QStringLiteral("AR PL UMing TW"));
    QFont::insertSubstitution(QString::fromUtf8(kKaiFace), QStringLiteral("AR PL UKai TW"));
}

namespace {

// Compares all four fields, so the map shares a font only between requests that agree in each.
struct FaceKey {
    QString family;
    int pixels;
    bool bold;
    bool italic;
    bool operator<(const FaceKey& other) const {
        return std::tie(family, pixels, bold, italic) <
               std::tie(other.family, other.pixels, other.bold, other.italic);
    }
};

}  // namespace

// 9 points make 12 pixels; 10 points make 13.33, rounded to 13.
int pointsAsPixels(double points) {
    // 96 dots per inch, the density the twips of the layout assume.
    return static_cast<int>(std::lround(points * 96.0 / 72.0));
}

const QFont& face(const char* family, double points, bool bold, bool italic) {
    return faceInPixels(QString::fromUtf8(family), pointsAsPixels(points), bold, italic);
}

// Callers keep the reference, which holds because a std::map does not move its entries as others
// are added and nothing is erased here. A container that moves its entries would leave them
// dangling. QFont ignores a pixel size of zero or less.
const QFont& faceInPixels(const QString& family, int pixels, bool bold, bool italic) {
    // A handful of faces at each zoom; they live as long as the program.
    static std::map<FaceKey, QFont> faces;
    FaceKey key{family, pixels, bold, italic};
    auto found = faces.find(key);
    if (found == faces.end()) {
        QFont font(family);
        font.setPixelSize(pixels);
        font.setBold(bold);
        font.setItalic(italic);
        found = faces.emplace(std::move(key), std::move(font)).first;
    }
    return found->second;
}

QString displayText(const std::string& text) {
    QString shown = QString::fromStdString(text);
    // The pairs go first: replacing bare CRs before them would turn each CR LF into two line
    // feeds.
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
    // A child widget does not fill its own background by default, so the colour alone would not
    // show.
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
    // A wrapping text is laid out in the room's width, with 100000 as a height it should not
    // reach, and only the height it needs is compared.
    if (label->wordWrap()) {
        const QRect needed =
            metrics.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, text);
        return needed.height() <= room.height();
    }
    // Without wrapping only widths count, line by line: a label 102 pixels wide inside takes a
    // line of 100 and refuses one of 101.
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (metrics.horizontalAdvance(withoutTrailingSpaces(line)) > room.width()) return false;
    }
    return true;
}

// What decides a fitted size: the face, the text and the room it gets.
struct FitKey {
    // The face asked for, not the label's present font, which an earlier call may have shrunk.
    QFont face;
    QString text;
    QSize room;
    bool wrap;
    bool operator==(const FitKey&) const = default;
};

// Must cover the fields that operator== compares, since QHash finds a key only if equal keys hash
// alike.
size_t qHash(const FitKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.face, key.text, key.room.width(), key.room.height(), key.wrap);
}

// The sizes found so far: most labels show the same texts again and again (a star's name, an
// empty line), and measuring a text loads its glyphs at every size tried.
QHash<FitKey, int>& fittedSizes() {
    static QHash<FitKey, int> sizes;
    return sizes;
}

}  // namespace

bool textFits(const QLabel* label, const QFont& font, const QString& text) {
    return fits(label, font, text);
}

void setFittedText(QLabel* label, const QFont& face, const QString& text) {
    constexpr int kSmallestPixels = 8;
    constexpr qsizetype kMostRemembered = 4096;
    // The room is read now, so geometry and word wrap must be set before the call, and a later
    // resize needs another call.
    FitKey key{face, text, label->contentsRect().size(), label->wordWrap()};
    QHash<FitKey, int>& sizes = fittedSizes();
    QFont font = face;
    if (const auto known = sizes.constFind(key); known != sizes.cend()) {
        if (font.pixelSize() != *known) font.setPixelSize(*known);
    } else {
        // Going down a pixel at a time makes the first fit the largest: from 16, if 14 fits and 15
        // does not, it stops at 14. At 8 it stops even if the text is still too big. A face sized
        // in points reports -1 here and is never shrunk.
        while (font.pixelSize() > kSmallestPixels && !fits(label, font, text)) {
            font.setPixelSize(font.pixelSize() - 1);
        }
        // Dropping the whole table bounds its memory; a lost size is simply measured again.
        if (sizes.size() >= kMostRemembered) sizes.clear();
        sizes.insert(std::move(key), font.pixelSize());
    }
    if (label->font() != font) label->setFont(font);
    if (label->text() != text) label->setText(text);
}

void centreOnScreen(QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    // move() places the frame's corner, so the frame, title bar included, is what gets centred.
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

void setOwner(QWidget* window, QWidget* owner) {
    QWidget* top = owner->window();
    // winId() makes the native windows that hold the link.
    top->winId();
    window->winId();
    QWindow* handle = window->windowHandle();
    if (handle && handle->transientParent() != top->windowHandle()) {
        handle->setTransientParent(top->windowHandle());
    }
}

void showNotice(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                const QString& text) {
    currentNotice()(parent, icon, title, text);
}

// Hand the returned function back to restore it. An empty function must not be left in place: the
// next showNotice would throw std::bad_function_call.
NoticeFunction setNoticeFunction(NoticeFunction notice) {
    NoticeFunction previous = std::move(currentNotice());
    currentNotice() = std::move(notice);
    return previous;
}

bool askOkCancel(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                 const QString& text) {
    return currentQuestion()(parent, icon, title, text);
}

// Separate from the notices: replacing one leaves the other showing real boxes.
QuestionFunction setQuestionFunction(QuestionFunction question) {
    QuestionFunction previous = std::move(currentQuestion());
    currentQuestion() = std::move(question);
    return previous;
}

}  // namespace orv::ui
