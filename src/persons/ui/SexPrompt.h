#pragma once
// The sex prompt "輸入男女盤" of a chart cast for a chosen date: 男 or 女, then 確定; 取消, Esc
// or the close box leave it without a cast.

#include <QWidget>
#include <filesystem>

#include "engine/Names.h"
#include "shared/Sex.h"

class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

namespace orv::ui {

class SexPrompt : public QWidget {
    Q_OBJECT
  public:
    // folder and names are those every window of the program gets; the prompt needs neither.
    SexPrompt(const std::filesystem::path& folder, const orv::Names& names,
              QWidget* parent = nullptr);

  signals:
    // 確定: 1 for 男, 0 for 女. The window closes itself afterwards (unless the receiver has
    // deleted it); the main window then casts the chart of its date bar with this sex.
    void sexChosen(orv::Sex sex);
    // The prompt closed, after 確定 or without a choice.
    void closed();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void confirm();

    bool shownOnce_ = false;
    // Each control under its object name.
    QFrame* frame_ = nullptr;               // Frame1
    QLabel* caption_ = nullptr;             // Label1
    QRadioButton* maleButton_ = nullptr;    // Option1 男
    QRadioButton* femaleButton_ = nullptr;  // Option2 女
    QPushButton* confirmButton_ = nullptr;  // Command1 確定
    QPushButton* cancelButton_ = nullptr;   // Command2 取消
};

}  // namespace orv::ui
