#include "mainwin/ui/TextWindow.h"

#include <QCloseEvent>
#include <QPlainTextEdit>

#include "ui/WindowKit.h"

namespace orv::ui {

TextWindow::TextWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("飛星盤說忌 "));
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setFixedSize(px(10410), px(8370));

    text1_ = new QPlainTextEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setGeometry(pxRect(120, 240, 10095, 7695));
    text1_->setFont(ming(11.25));
    text1_->setReadOnly(true);
    text1_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setBackground(text1_, QColor(0xE0, 0xE0, 0xE0));
    centreOnScreen(this);
}

void TextWindow::setText(const QString& text) {
    if (text1_->toPlainText() == text) return;
    text1_->setPlainText(text);
}

QString TextWindow::text() const {
    return text1_->toPlainText();
}

void TextWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    emit closed();
}

}  // namespace orv::ui
