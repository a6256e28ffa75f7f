#pragma once
// The text window "飛星盤說忌 ": a larger copy of the main window's text pane.

#include <QWidget>

class QPlainTextEdit;

namespace orv::ui {

class TextWindow : public QWidget {
    Q_OBJECT
  public:
    explicit TextWindow(QWidget* parent = nullptr);

    // Replaces the whole text; the view stays at the top.
    void setText(const QString& text);
    QString text() const;

  signals:
    void closed();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;  // Esc closes the window

  private:
    QPlainTextEdit* text_;  // Text1
};

}  // namespace orv::ui
