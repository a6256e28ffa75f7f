#pragma once
// What the two editors share: a label that answers clicks, and the 儲存 / 不儲存 / 取消 question
// asked before unsaved changes would go, behind a seam that tests answer.

#include <QLabel>
#include <QMessageBox>
#include <QString>
#include <QWidget>
#include <functional>
#include <utility>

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

// What to do with an editor's unsaved changes when it is about to close.
enum class UnsavedChanges { Save, Discard, KeepEditing };

using UnsavedQuestion = std::function<UnsavedChanges(QWidget* parent, const QString& title)>;

// The question in a message box over `parent`: 儲存, 不儲存 and 取消, 儲存 the default; Esc and
// the box's close button are 取消, which keeps editing.
UnsavedChanges askInAMessageBox(QWidget* parent, const QString& title);

// A rule-table editor's window: its save button writes the table when something changed and
// closes the window; closing with unsaved changes, by any means and when the main window
// closes, asks first: 儲存 saves and closes, 不儲存 drops the changes and closes, 取消 keeps the
// window open with its changes. A save that fails keeps the window open with its changes, so
// nothing is lost.
class EditorWindow : public QWidget {
    Q_OBJECT
  public:
    // Empty when the table's file was read; otherwise the message naming the missing file,
    // which ends the program (the window should then not be shown).
    const QString& loadError() const { return loadError_; }

    // How the window asks about unsaved changes; askInAMessageBox unless a test answers.
    void setUnsavedQuestion(UnsavedQuestion question) { askUnsaved_ = std::move(question); }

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
    // Whether the window may close now: nothing unsaved, or the changes saved or dropped as
    // the user answered.
    bool settleUnsavedChanges();

    QString messageTitle_;
    UnsavedQuestion askUnsaved_ = askInAMessageBox;
    QPushButton* saveButton_ = nullptr;
    bool shownOnce_ = false;
};

// Asked before unsaved changes would go.
inline constexpr const char* kUnsavedText = "資料已編修過，要儲存嗎？";

// Told once a table is saved: the next cast reads the file again.
inline constexpr const char* kSavedText = "編修過的資料已儲存，下一次排盤即採用！";

// The background of an edited cell or chooser.
inline const QColor kEditedColour{0xFF, 0xFF, 0x80};

}  // namespace orv::ui
