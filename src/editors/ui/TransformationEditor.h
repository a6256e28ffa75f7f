#pragma once
// The transformation table editor "編修四化表": for each year stem a chooser of the star of
// 化祿, 化權, 化科 and 化忌 over the "Four" file. It renders a FourEditor and forwards events.

#include <QWidget>
#include <array>
#include <filesystem>

#include "editors/FourEditor.h"
#include "editors/ui/EditorKit.h"
#include "engine/Names.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace orv::ui {

class TransformationEditor : public EditorWindow {
    Q_OBJECT
  public:
    // folders: where "Four" is read from and saved to; names: the stem names and the twenty star
    // names.
    TransformationEditor(const DataFolders& folders, const orv::Names& names,
                         QWidget* parent = nullptr);

    const orv::FourEditor& model() const { return model_; }

  protected:
    int changes() const override { return model_.changes(); }
    orv::Outcome<orv::Done> saveTable() override { return model_.save(); }

  private:
    void build(const orv::Names& names);
    void renderChooser(int i);

    orv::FourEditor model_;

    // Each control under its object name.
    std::array<QLabel*, 4> transformationHeads_{};                   // Label2_0 .. Label2_3
    std::array<QLabel*, 10> stemHeads_{};                            // Label1_0 .. Label1_9
    std::array<QComboBox*, orv::kFourChooserCount> starChoosers_{};  // Combo1_0 ..
    QPushButton* saveButton_ = nullptr;                              // Command1 儲存
};

}  // namespace orv::ui
