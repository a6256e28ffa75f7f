/*
 * Turns clicks, keys and close requests on an editor window into one decision: may it close, and
 * is the table written first. A successful save and Esc both lead to close(), and closeEvent then
 * consults the derived class's changes() and asks the user when it is not 0. Both ways of saving
 * pass through saveAndTell, whose result says whether closing may go on. Only an accepted close
 * emits closed().
 */
#include "editors/ui/EditorKit.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <utility>

#include "ui/WindowKit.h"
#include "ui/ZoomedWindow.h"

namespace orv::ui {

void ClickLabel::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    // A press dragged off the label before release is no click, nor is a release whose press began
    // elsewhere.
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    if (click) emit clicked();
}

UnsavedChanges askInAMessageBox(QWidget* parent, const QString& title) {
    QMessageBox box(QMessageBox::Information, title, QString::fromUtf8(kUnsavedText),
                    QMessageBox::NoButton, parent);
    QPushButton* save = box.addButton(QStringLiteral("儲存"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(QStringLiteral("不儲存"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    ZoomedWindow::zoomLikeParent(box, parent);
    box.exec();
    if (box.clickedButton() == save) return UnsavedChanges::Save;
    if (box.clickedButton() == discard) return UnsavedChanges::Discard;
    // Any other outcome counts as cancel, so edits are dropped only on an explicit answer.
    return UnsavedChanges::KeepEditing;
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

void EditorWindow::useSaveButton(QPushButton* button) {
    saveButton_ = button;
    // The window is no QDialog, so the default flag alone does not route Enter here from other
    // controls; keyPressEvent does that.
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
    // close() runs closeEvent, which reads changes() again: saveTable() must have brought it to 0,
    // or the user is asked about changes just saved.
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
            // click() takes the same path as the mouse; without an enabled button Enter is
            // swallowed.
            if (saveButton_ && saveButton_->isEnabled()) saveButton_->click();
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

void EditorWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Later shows, such as after hiding, keep the position the user chose.
    if (shownOnce_) return;
    shownOnce_ = true;
    centreOnScreen(this);
}

bool EditorWindow::settleUnsavedChanges() {
    if (changes() == 0) return true;
    switch (askUnsaved_(this, messageTitle_)) {
        case UnsavedChanges::Save:
            // A file that could not be written keeps its changes on screen for another try.
            return saveAndTell();
        case UnsavedChanges::Discard:
            return true;
        case UnsavedChanges::KeepEditing:
            break;
    }
    return false;
}

void EditorWindow::closeEvent(QCloseEvent* event) {
    if (!settleUnsavedChanges()) {
        event->ignore();
        return;
    }
    event->accept();
    emit closed();
}

}  // namespace orv::ui
