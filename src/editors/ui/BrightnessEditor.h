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
    // folder: where "Mia" is; names: the branch and star names of the grid's heads.
    BrightnessEditor(const std::filesystem::path& folder, const orv::Names& names,
                     QWidget* parent = nullptr);

    const orv::MiaEditor& model() const { return model_; }

  protected:
    int changes() const override { return model_.changes(); }
    orv::Outcome<orv::Done> saveTable() override { return model_.save(); }

  private:
    void build(const orv::Names& names);
    void renderCell(int c);

    orv::MiaEditor model_;

    QLabel* label1_ = nullptr;
    std::array<QLineEdit*, orv::kMiaWordCount> text1_{};
    QPushButton* command1_ = nullptr;
    std::array<QLabel*, 12> lab02_{};
    std::array<QLabel*, orv::kMiaRowCount> lab01_{};
    std::array<ClickLabel*, orv::kMiaCellCount> lab03_{};
};

}  // namespace orv::ui
