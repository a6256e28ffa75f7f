#pragma once
// What every window of the desktop program shares: twips to pixels, the two Chinese faces, the
// colours written as #RRGGBB, centring on the screen, and the message boxes behind a seam that
// tests answer.

#include <QColor>
#include <QFont>
#include <QMessageBox>
#include <QRect>
#include <QString>
#include <functional>
#include <string>

#include "shared/Twips.h"

class QLabel;
class QWidget;

namespace orv::ui {

// The windows are laid out in twips at 100 %: 15 twips to a pixel.
inline constexpr int kTwipsPerPixel = 15;

constexpr int px(int twips) {
    return (twips + (twips >= 0 ? kTwipsPerPixel / 2 : -kTwipsPerPixel / 2)) / kTwipsPerPixel;
}
inline QRect pxRect(int x, int y, int width, int height) {
    return {px(x), px(y), px(width), px(height)};
}
inline QRect pxRect(const layout::Rect& r) {
    return pxRect(r.x, r.y, r.width, r.height);
}

// "新細明體" resolves to AR PL UMing TW and "標楷體" to AR PL UKai TW, the free faces of the same
// two styles. Call once, before any window is made.
void installFontSubstitutions();

inline constexpr const char* kMingFace = "新細明體";
inline constexpr const char* kKaiFace = "標楷體";

// A face at a size in points, held as pixels so that text keeps its size against a layout in
// twips whatever the screen's dots per inch. Each distinct face is made once and shared: every
// label in it holds the same font, and Qt resolves it to a font engine once. GUI thread only.
const QFont& face(const char* family, double points, bool bold = false, bool italic = false);
// The same face at a size in pixels.
const QFont& faceInPixels(const QString& family, int pixels, bool bold = false,
                          bool italic = false);
// A size in points as the pixels a face holds it in.
int pointsAsPixels(double points);
inline const QFont& ming(double points, bool bold = false, bool italic = false) {
    return face(kMingFace, points, bold, italic);
}

inline QString qs(const std::string& text) {
    return QString::fromStdString(text);
}
// Texts of the core end their lines in CR LF; a text box wants bare line feeds.
QString displayText(const std::string& text);

// Text colour, and the background colour for an opaque label.
void setTextColour(QWidget* widget, const QColor& colour);
void setBackground(QWidget* widget, const QColor& colour);

// A label as the windows use them: plain text, top-left, no margin, transparent.
QLabel* makeLabel(QWidget* parent, const QString& objectName, const QRect& place, const QFont& font,
                  const QString& text = {});

// Sets a label's text in its own face, or, where a line would not fit the label, in the largest
// smaller size of that face that fits (a wrapping label fits its height instead).
void setFittedText(QLabel* label, const QFont& face, const QString& text);
// Whether every line of the text fits the label in that font, as setFittedText measures it.
bool textFits(const QLabel* label, const QFont& font, const QString& text);

void centreOnScreen(QWidget* window);

// Makes a window one of owner's: the window system keeps it above its owner's window (a click
// on the owner, disabled while the window waits for an answer, does not bury it) and treats
// the two as one program. Call before the window is shown; both get their native windows. The
// window should be a Qt::Dialog: an X11 window manager hears of the owner only for a dialog.
void setOwner(QWidget* window, QWidget* owner);

// The buttons of a message box in Chinese (確定, 取消, 是, 否) where Qt's translations, when
// loaded, did not already give them.
void setChineseButtonTexts(QMessageBox& box);

// A message box with an icon, a title and an OK button. Tests put their own answer here so that
// no modal box waits for a click.
using NoticeFunction = std::function<void(QWidget* parent, QMessageBox::Icon icon,
                                          const QString& title, const QString& text)>;
void showNotice(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text);
// Replaces how notices are shown; returns the one it replaced.
NoticeFunction setNoticeFunction(NoticeFunction notice);

// An OK / Cancel question: true for OK. Tests answer it the same way.
using QuestionFunction = std::function<bool(QWidget* parent, QMessageBox::Icon icon,
                                            const QString& title, const QString& text)>;
bool askOkCancel(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                 const QString& text);
// Replaces how questions are asked; returns the one it replaced.
QuestionFunction setQuestionFunction(QuestionFunction question);

}  // namespace orv::ui
