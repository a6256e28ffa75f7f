/*
 * Asks for 男 or 女 in a small fixed-size window and reports the answer by signals. The constructor
 * lays out the controls and wires the two buttons. 確定 and Enter lead to confirm(), which emits
 * sexChosen and then closes; 取消 and Esc only close. Either way closeEvent emits closed(), so after
 * a choice sexChosen comes first.
 */
#include "persons/ui/SexPrompt.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include "ui/WindowKit.h"

namespace orv::ui {

SexPrompt::SexPrompt(const std::filesystem::path& /*folder*/, const orv::Names& /*names*/,
                     QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("輸入男女盤"));
    // Closing the prompt must not count as closing the application's last window.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(px(5250), px(1005));
    const QFont font = ming(11.25);

    frame_ = new QFrame(this);
    frame_->setObjectName(QStringLiteral("Frame1"));
    frame_->setFrameShape(QFrame::NoFrame);
    frame_->setGeometry(pxRect(120, 120, 3975, 615));
    // Made before the radio buttons because its rectangle runs under them (x 360 to 4935, the
    // buttons from 2400 to 3855): later siblings lie on top and get the clicks.
    caption_ = makeLabel(frame_, QStringLiteral("Label1"), pxRect(360, 240, 4575, 495), font,
                         QStringLiteral("擇盤需輸入男女盤"));
    maleButton_ = new QRadioButton(QStringLiteral("男"), frame_);
    maleButton_->setObjectName(QStringLiteral("Option1"));
    maleButton_->setGeometry(pxRect(2400, 240, 615, 255));
    maleButton_->setFont(font);
    // One option is checked from the start, and buttons sharing a parent exclude each other, so
    // confirm() can read 女 from 男 being unchecked.
    maleButton_->setChecked(true);
    femaleButton_ = new QRadioButton(QStringLiteral("女"), frame_);
    femaleButton_->setObjectName(QStringLiteral("Option2"));
    femaleButton_->setGeometry(pxRect(3120, 240, 735, 255));
    femaleButton_->setFont(font);

    confirmButton_ = new QPushButton(QStringLiteral("確定"), this);
    confirmButton_->setObjectName(QStringLiteral("Command1"));
    // 確定 over 取消, in the room the one button had.
    confirmButton_->setGeometry(pxRect(4200, 90, 855, 390));
    confirmButton_->setFont(font);
    // Enter confirms, wherever the keyboard is in the prompt (keyPressEvent).
    confirmButton_->setDefault(true);
    confirmButton_->setAutoDefault(true);
    connect(confirmButton_, &QPushButton::clicked, this, &SexPrompt::confirm);

    cancelButton_ = new QPushButton(QStringLiteral("取消"), this);
    cancelButton_->setObjectName(QStringLiteral("Command2"));
    cancelButton_->setGeometry(pxRect(4200, 525, 855, 390));
    cancelButton_->setFont(font);
    // Enter on 取消 cancels; elsewhere it confirms (keyPressEvent).
    cancelButton_->setAutoDefault(true);
    connect(cancelButton_, &QPushButton::clicked, this, &SexPrompt::close);
}

void SexPrompt::confirm() {
    // A slot of sexChosen may delete the prompt; the pointer then turns null and close() is not
    // called on a dead object.
    QPointer<SexPrompt> alive(this);
    emit sexChosen(maleButton_->isChecked() ? Sex::Male : Sex::Female);
    if (alive) close();
}

// Gets the keys the focused control leaves alone. A focused push button with autoDefault takes
// Enter as its own click, so Enter on 取消 does not arrive here.
void SexPrompt::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        confirm();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SexPrompt::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the first showing places the window; later ones keep the position it has.
    if (shownOnce_) return;
    shownOnce_ = true;
    // Centred on the window that asked.
    if (QWidget* owner = parentWidget()) {
        QRect frame = frameGeometry();
        // The parent may be a child widget, so its top-level window, title bar included, gives the
        // centre.
        frame.moveCenter(owner->window()->frameGeometry().center());
        move(frame.topLeft());
    } else {
        centreOnScreen(this);
    }
}

void SexPrompt::closeEvent(QCloseEvent* event) {
    // Closed without 確定 (取消, Esc, the close box), no chart is cast and the main window goes
    // on as it was.
    event->accept();
    emit closed();
}

}  // namespace orv::ui
