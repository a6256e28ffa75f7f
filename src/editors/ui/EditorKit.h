#pragma once
// What the two editors share: a label that answers clicks, and the OK / Cancel question asked
// before unsaved changes are dropped, behind a seam that tests answer.

#include <QLabel>
#include <QMessageBox>
#include <QString>
#include <functional>

namespace orv::ui {

class ClickLabel : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;

  signals:
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    bool pressed_ = false;
};

// True for OK, false for Cancel.
using QuestionFunction = std::function<bool(QWidget* parent, QMessageBox::Icon icon,
                                            const QString& title, const QString& text)>;
bool askOkCancel(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                 const QString& text);
// Replaces how questions are asked; returns the one it replaced.
QuestionFunction setQuestionFunction(QuestionFunction question);

// The background of an edited cell or chooser.
inline const QColor kEditedColour{0xFF, 0xFF, 0x80};

}  // namespace orv::ui
