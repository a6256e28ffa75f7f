/*
 * Turns mouse presses into clicks on a label and gives the editor windows one shared way to save
 * and close. The save button and Enter lead to clickSave(), while Esc and the close button lead to
 * closeEvent(), which asks first if there are changes. Both paths save through saveAndTell(),
 * whose result decides whether the window may go. A derived window must bring changes() back to 0
 * when its save succeeds, or closing after a save would ask again.
 */
#include "editors/ui/EditorKit.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <utility>

#include "ui/WindowKit.h"

namespace orv::ui {

void ClickLabel::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    // Pressing, dragging off the label and letting go there cancels the click.
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    if (click) emit clicked();
}

EditorWindow::EditorWindow(QString messageTitle, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      messageTitle_(std::move(messageTitle)) {}

bool EditorWindow::saveAndTell() {
    auto saved = saveTable();
    if (!saved.ok()) {
        showNotice(this, QMessageBox::Warning, messageTitle_, qs(saved.error()));
        return false;
    }
    showNotice(this, QMessageBox::Information, messageTitle_, QString::fromUtf8(kSavedText));
    return true;
}

// The pointer is kept for keyPressEvent(), which ignores Enter until a button is set here.
void EditorWindow::useSaveButton(QPushButton* button) {
    saveButton_ = button;
    button->setDefault(true);
    button->setAutoDefault(true);
    connect(button, &QPushButton::clicked, this, [this] { clickSave(); });
}

void EditorWindow::clickSave() {
    // Without a change the file is not touched and the window simply closes.
    if (changes() == 0) {
        close();
        return;
    }
    if (saveAndTell()) close();
}

void EditorWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Escape:
            // As the window's close button: unsaved changes are asked about first.
            close();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Going through click() gives Enter the button's own path; a disabled button makes the
            // key do nothing.
            if (saveButton_ && saveButton_->isEnabled()) saveButton_->click();
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

void EditorWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Centred on the first showing alone, so a window the user has moved stays put when shown
    // again.
    if (shownOnce_) return;
    shownOnce_ = true;
    centreOnScreen(this);
}

void EditorWindow::closeEvent(QCloseEvent* event) {
    // The order of the tests matters: no question without changes, and no save without OK. Cancel
    // closes the window and drops the changes.
    if (changes() > 0 &&
        askOkCancel(this, QMessageBox::Information, messageTitle_,
                    QStringLiteral("資料已編修過，要儲存請按確定！")) &&
        !saveAndTell()) {
        // The file could not be written: the changes stay on screen for another try.
        event->ignore();
        return;
    }
    event->accept();
    emit closed();
}

}  // namespace orv::ui
