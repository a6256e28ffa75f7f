#include "editors/ui/EditorKit.h"

#include <QMouseEvent>
#include <utility>

namespace orv::ui {
namespace {

bool boxQuestion(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                 const QString& text) {
    QMessageBox box(icon, title, text, QMessageBox::Ok | QMessageBox::Cancel, parent);
    return box.exec() == QMessageBox::Ok;
}

QuestionFunction& currentQuestion() {
    static QuestionFunction question = boxQuestion;
    return question;
}

}  // namespace

void ClickLabel::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    if (click) emit clicked();
}

bool askOkCancel(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                 const QString& text) {
    return currentQuestion()(parent, icon, title, text);
}

QuestionFunction setQuestionFunction(QuestionFunction question) {
    QuestionFunction previous = std::move(currentQuestion());
    currentQuestion() = std::move(question);
    return previous;
}

}  // namespace orv::ui
