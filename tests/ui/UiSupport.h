#pragma once
// What the window tests share: message boxes answered without a click, typing and choosing as
// a user does.

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <vector>

#include "editors/ui/EditorKit.h"
#include "ui/WindowKit.h"

namespace orv::test {

struct Asked {
    QString title;
    QString text;
    QWidget* parent = nullptr;  // the window the box would stand over
};

// Notices are kept and questions answered as the test says, so no modal box waits.
class Answers {
  public:
    Answers()
        : notice_(ui::setNoticeFunction([this](QWidget* parent, QMessageBox::Icon,
                                               const QString& title, const QString& text) {
              notices.push_back({title, text, parent});
          })),
          question_(ui::setQuestionFunction(
              [this](QWidget*, QMessageBox::Icon, const QString& title, const QString& text) {
                  questions.push_back({title, text});
                  return answerOk;
              })) {}
    ~Answers() {
        ui::setNoticeFunction(std::move(notice_));
        ui::setQuestionFunction(std::move(question_));
    }
    Answers(const Answers&) = delete;
    Answers& operator=(const Answers&) = delete;

    bool answerOk = true;
    std::vector<Asked> notices;
    std::vector<Asked> questions;

  private:
    ui::NoticeFunction notice_;
    ui::QuestionFunction question_;
};

// Runs `show`, which puts up a modal message box as the program does; once the box is up,
// `answer` is shown it and answers it as a user would (a button, a key).
inline void answerTheBoxShownBy(const std::function<void()>& show,
                                const std::function<void(QMessageBox&)>& answer) {
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        poll.stop();
        answer(*box);
    });
    poll.start();
    show();
}

// The same, with `look` shown the box before it is dismissed with Esc.
inline void lookAtTheBoxShownBy(const std::function<void()>& show,
                                const std::function<void(QMessageBox&)>& look) {
    answerTheBoxShownBy(show, [&](QMessageBox& box) {
        look(box);
        box.reject();
    });
}

// Types text the way an input method commits Chinese characters.
inline void typeText(QWidget* box, const QString& text) {
    box->setFocus();
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(box, &commit);
}

// Chooses entry `index` of a drop-down list with the keyboard, as a user may.
inline void choose(QComboBox* combo, int index) {
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; i < index; ++i) QTest::keyClick(combo, Qt::Key_Down);
}

// The child of a window by its control name.
template <class W>
W* child(QWidget* window, const QString& name) {
    return window ? window->findChild<W*>(name) : nullptr;
}

}  // namespace orv::test
