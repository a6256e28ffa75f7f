#pragma once
// What the two editors share: a label that answers clicks, and the OK / Cancel question asked
// before unsaved changes are dropped, behind a seam that tests answer.

#include <QLabel>
#include <QMessageBox>
#include <QString>
#include <QWidget>
#include <functional>

#include "shared/Outcome.h"

class QPushButton;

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

// A rule-table editor's window: its save button writes the table when something changed and
// closes the window; closing with unsaved changes asks first. A save that fails keeps the
// window open with its changes, so nothing is lost.
class EditorWindow : public QWidget {
    Q_OBJECT
  public:
    // Empty when the table's file was read; otherwise the message naming the missing file,
    // which ends the program (the window should then not be shown).
    const QString& loadError() const { return loadError_; }

  signals:
    // The window closed, saved or not; the main window is enabled again.
    void closed();

  protected:
    EditorWindow(QString messageTitle, QWidget* parent);

    virtual int changes() const = 0;
    virtual orv::Outcome<orv::Done> saveTable() = 0;

    // The window's save button: a click, or Enter anywhere in the window, saves the changes and
    // closes the window; with nothing changed it closes the window without writing. Esc closes
    // the window as its close button does.
    void useSaveButton(QPushButton* button);
    void clickSave();
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

    QString loadError_;

  private:
    bool saveAndTell();

    QString messageTitle_;
    QPushButton* saveButton_ = nullptr;
    bool shownOnce_ = false;
};

// Told once a table is saved: the next cast reads the file again.
inline constexpr const char* kSavedText = "編修過的資料已儲存，下一次排盤即採用！";

// The background of an edited cell or chooser.
inline const QColor kEditedColour{0xFF, 0xFF, 0x80};

}  // namespace orv::ui
