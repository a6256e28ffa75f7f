#include "persons/ui/SexPrompt.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include "ui/WindowKit.h"

namespace orv::ui {

SexPrompt::SexPrompt(const std::filesystem::path& /*folder*/, const orv::Names& /*names*/,
                     QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("輸入男女盤"));
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(px(5250), px(1005));
    const QFont font = ming(11.25);

    frame1_ = new QFrame(this);
    frame1_->setObjectName(QStringLiteral("Frame1"));
    frame1_->setFrameShape(QFrame::NoFrame);
    frame1_->setGeometry(pxRect(120, 120, 3975, 615));
    label1_ = makeLabel(frame1_, QStringLiteral("Label1"), pxRect(360, 240, 4575, 495), font,
                        QStringLiteral("擇盤需輸入男女盤"));
    option1_ = new QRadioButton(QStringLiteral("男"), frame1_);
    option1_->setObjectName(QStringLiteral("Option1"));
    option1_->setGeometry(pxRect(2400, 240, 615, 255));
    option1_->setFont(font);
    option1_->setChecked(true);
    option2_ = new QRadioButton(QStringLiteral("女"), frame1_);
    option2_->setObjectName(QStringLiteral("Option2"));
    option2_->setGeometry(pxRect(3120, 240, 735, 255));
    option2_->setFont(font);

    command1_ = new QPushButton(QStringLiteral("確定"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setGeometry(pxRect(4200, 240, 855, 495));
    command1_->setFont(font);
    connect(command1_, &QPushButton::clicked, this, &SexPrompt::confirm);
}

void SexPrompt::confirm() {
    closeAllowed_ = true;
    QPointer<SexPrompt> alive(this);
    emit sexChosen(option1_->isChecked() ? 1 : 0);
    if (alive) close();
}

void SexPrompt::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shownOnce_) return;
    shownOnce_ = true;
    // Centred on the window that asked.
    if (QWidget* owner = parentWidget()) {
        QRect frame = frameGeometry();
        frame.moveCenter(owner->window()->frameGeometry().center());
        move(frame.topLeft());
    } else {
        centreOnScreen(this);
    }
}

void SexPrompt::closeEvent(QCloseEvent* event) {
    // No close command: the prompt is left through 確定.
    if (!closeAllowed_) {
        event->ignore();
        return;
    }
    event->accept();
    emit closed();
}

}  // namespace orv::ui
