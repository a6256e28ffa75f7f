#pragma once
// The transformation table editor "編修四化表": for each year stem a chooser of the star of
// 化祿, 化權, 化科 and 化忌 over the "Four" file. It renders a FourEditor and forwards events.

#include <QWidget>
#include <array>
#include <filesystem>

#include "editors/FourEditor.h"
#include "engine/Names.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace orv::ui {

class Form5 : public QWidget {
    Q_OBJECT
  public:
    // folder: where "Four" is; names: the stem names and the twenty star names.
    Form5(const std::filesystem::path& folder, const orv::Names& names, QWidget* parent = nullptr);

    // Empty when "Four" was read; otherwise the message naming the missing file, which ends the
    // program (the window should then not be shown).
    const QString& loadError() const { return loadError_; }
    const orv::FourEditor& model() const { return model_; }

  signals:
    // The window closed, saved or not; the main window is enabled again.
    void closed();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void build(const orv::Names& names);
    void renderChooser(int i);
    void clickSave();
    bool saveAndTell();

    orv::FourEditor model_;
    QString loadError_;
    bool shownOnce_ = false;

    std::array<QLabel*, 4> label2_{};
    std::array<QLabel*, 10> label1_{};
    std::array<QComboBox*, orv::kFourChooserCount> combo1_{};
    QPushButton* command1_ = nullptr;
};

}  // namespace orv::ui
