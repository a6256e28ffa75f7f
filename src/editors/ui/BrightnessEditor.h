#pragma once
// The brightness table editor "編修廟旺表": the seven brightness words and a 12 x 34 grid of
// level cells over the "Mia" file. It renders a MiaEditor and forwards its events.

#include <QWidget>
#include <array>
#include <filesystem>

#include "editors/MiaEditor.h"
#include "editors/ui/EditorKit.h"
#include "engine/Names.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace orv::ui {

class ClickLabel;

class BrightnessEditor : public EditorWindow {
    Q_OBJECT
  public:
    // folders: where "Mia" is read from and saved to; names: the branch and star names of the
    // grid's heads.
    BrightnessEditor(const DataFolders& folders, const orv::Names& names,
                     QWidget* parent = nullptr);

    const orv::MiaEditor& model() const { return model_; }

  protected:
    int changes() const override { return model_.changes(); }
    orv::Outcome<orv::Done> saveTable() override { return model_.save(); }

  private:
    void build(const orv::Names& names);
    void renderCell(int c);

    orv::MiaEditor model_;

    // Each control under its object name.
    QLabel* explanation_ = nullptr;                             // Label1
    std::array<QLineEdit*, orv::kMiaWordCount> wordBoxes_{};    // Text1_0 ..
    QPushButton* saveButton_ = nullptr;                         // Command1 儲存變更
    std::array<QLabel*, 12> branchHeads_{};                     // LAB02_0 ..
    std::array<QLabel*, orv::kMiaRowCount> starHeads_{};        // LAB01_0 ..
    std::array<ClickLabel*, orv::kMiaCellCount> levelCells_{};  // LAB03_0 ..
};

}  // namespace orv::ui
