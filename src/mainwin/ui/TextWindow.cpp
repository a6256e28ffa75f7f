/*
 * Builds a fixed-size dialog around one read-only, unwrapped text pane; callers fill it through
 * setText, and closing it, by Esc or otherwise, passes through closeEvent, which emits closed()
 * for whoever listens.
 */
#include "mainwin/ui/TextWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>

#include "ui/WindowKit.h"

namespace orv::ui {

TextWindow::TextWindow(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("飛星盤說忌 "));
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setFixedSize(px(10410), px(8370));

    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("Text1"));
    text_->setGeometry(pxRect(120, 240, 10095, 7695));
    text_->setFont(ming(11.25));
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setBackground(text_, QColor(0xE0, 0xE0, 0xE0));
    centreOnScreen(this);
}

void TextWindow::setText(const QString& text) {
    // Loading a text into the pane resets its scroll position and selection, so a repeated call
    // with the same text returns early and leaves the reader's place alone.
    if (text_->toPlainText() == text) return;
    text_->setPlainText(text);
}

QString TextWindow::text() const {
    return text_->toPlainText();
}

void TextWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Going through close() rather than hide() is what makes closeEvent run and closed() reach
        // its listeners.
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TextWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    emit closed();
}

}  // namespace orv::ui
