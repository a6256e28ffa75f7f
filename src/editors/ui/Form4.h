#pragma once
// The brightness table editor "編修廟旺表": the seven brightness words and a 12 x 34 grid of
// level cells over the "Mia" file. It renders a MiaEditor and forwards its events.

#include <QWidget>
#include <array>
#include <filesystem>

#include "editors/MiaEditor.h"
#include "engine/Names.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace orv::ui {

class ClickLabel;

class Form4 : public QWidget {
    Q_OBJECT
  public:
    // folder: where "Mia" is; names: the branch and star names of the grid's heads.
    Form4(const std::filesystem::path& folder, const orv::Names& names, QWidget* parent = nullptr);

    // Empty when "Mia" was read; otherwise the message naming the missing file, which ends the
    // program (the window then holds an empty table and should not be shown).
    const QString& loadError() const { return loadError_; }
    const orv::MiaEditor& model() const { return model_; }

  signals:
    // The window closed, saved or not; the main window is enabled again.
    void closed();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void build(const orv::Names& names);
    void renderCell(int c);
    void clickSave();
    bool saveAndTell();

    orv::MiaEditor model_;
    QString loadError_;
    bool shownOnce_ = false;

    QLabel* label1_ = nullptr;
    std::array<QLineEdit*, orv::kMiaWordCount> text1_{};
    QPushButton* command1_ = nullptr;
    std::array<QLabel*, 12> lab02_{};
    std::array<QLabel*, orv::kMiaRowCount> lab01_{};
    std::array<ClickLabel*, orv::kMiaCellCount> lab03_{};
};

}  // namespace orv::ui
