#pragma once
// A window's 匯出圖檔 (Ctrl+E), 列印 (Ctrl+P) and 預覽列印, on its right-click menu and as its
// shortcuts. The export asks for a file in a file dialog that offers PNG, SVG and PDF, proposes
// a name and the folder and format used last, asks before replacing a file and tells why a
// write failed. The dialogs run behind a seam that tests answer.

#include <QObject>
#include <QString>
#include <functional>

#include "ui/PictureExport.h"

class QAction;
class QActionGroup;
class QDialog;
class QMenu;
class QWidget;

namespace orv::ui {

// Runs a modal dialog (the file dialog, the print dialog, the print preview) and gives its
// result, QDialog::Accepted or Rejected. Tests put their own answer here.
using DialogRunner = std::function<int(QDialog& dialog)>;
int runDialog(QDialog& dialog);
// Replaces how dialogs are run; returns the runner it replaced.
DialogRunner setDialogRunner(DialogRunner runner);

// What a window gives its picture menu.
struct PictureSource {
    QString messageTitle;  // the title of the menu's message boxes
    // Why there is nothing to take out of the window now; empty when there is.
    std::function<QString()> unavailable;
    // The picture, with or without the window's text pane.
    std::function<WidgetPicture(bool withTextPane)> picture;
    // The file name proposed, without its suffix.
    std::function<QString()> fileBaseName;
    // Whether the menu offers 含文字框.
    bool offersTextPane = false;
};

// The remembered choices of every window's export, in the program's settings.
struct ExportSettings {
    QString folder;  // where the last export went; the pictures folder at first
    PictureFormat format = PictureFormat::Png;
    int scale = kDefaultScale;
    bool withTextPane = false;

    static ExportSettings load();
    void save() const;
};

// The name filters the export's file dialog offers, PNG first.
QStringList pictureNameFilters();

class PictureActions : public QObject {
    Q_OBJECT
  public:
    // Adds the actions to `window` (their shortcuts work anywhere in it) and makes its
    // right-click menu.
    PictureActions(QWidget& window, PictureSource source);

    QMenu* menu() const { return menu_; }
    QAction* exportAction() const { return export_; }
    QAction* printAction() const { return print_; }
    QAction* previewAction() const { return preview_; }
    // 含文字框; null when the window has no text pane.
    QAction* textPaneAction() const { return textPane_; }
    // The PNG scales 1x, 2x, 3x.
    QAction* scaleAction(int scale) const;

    // Puts actions of the window at the head of the menu, above a separator.
    void addLeadingActions(const QList<QAction*>& actions);

    // The steps behind the actions.
    void exportPicture();
    void print();
    void previewPrint();

  private:
    WidgetPicture currentPicture() const;
    // False, after a message, when there is nothing to take out.
    bool available();
    void rememberOptions() const;

    QWidget& window_;
    PictureSource source_;
    QMenu* menu_ = nullptr;
    QAction* export_ = nullptr;
    QAction* print_ = nullptr;
    QAction* preview_ = nullptr;
    QAction* textPane_ = nullptr;
    QActionGroup* scales_ = nullptr;
};

}  // namespace orv::ui
