#pragma once
// The person window "使用者資料": the person list over the "User" file, the name, sex and date
// entry with its lunar preview, and 排盤. It renders a PersonListModel and forwards its events.

#include <QWidget>
#include <array>
#include <filesystem>

#include "engine/Names.h"
#include "mainwin/MainWindowModel.h"
#include "persons/PersonListModel.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace orv::ui {

class PersonWindow : public QWidget {
    Q_OBJECT
  public:
    // folder: where "User" is; names: for the hour-period texts. previewHour: the clock hour of
    // the chart's date state (DateState.Hour), at which the lunar preview converts.
    PersonWindow(const std::filesystem::path& folder, const orv::Names& names, int previewHour = 0,
                 QWidget* parent = nullptr);

    const orv::PersonListModel& model() const { return model_; }

  signals:
    // 排盤 was pressed: the chart record's BirthInfo, StarPos and PalaceTable are emptied,
    // whether or not a cast follows.
    void clearChartRequested();
    // 排盤 with all four lists chosen. The receiver casts and then closes this window (close()
    // is accepted from then on); it must not delete the window inside the slot (deleteLater).
    void castRequested(const orv::PersonEntry& person);
    void closed();

  protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void build();
    void render();
    void renderList(int i);
    void renderRows();
    void clickInsert();
    void clickModify();
    void clickDelete();
    void clickCast();
    void report(const orv::Outcome<orv::Done>& done);

    orv::PersonListModel model_;
    QString loadError_;
    bool shownOnce_ = false;
    bool closeAllowed_ = false;
    bool inNotice_ = false;
    bool deactivatedByNotice_ = false;

    QLabel* label1_0_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QFrame* frame1_ = nullptr;
    std::array<QRadioButton*, 2> option1_{};
    QPushButton* command4_ = nullptr;
    QLabel* label1_1_ = nullptr;
    std::array<QComboBox*, 4> combo1_{};
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
    QPushButton* command3_ = nullptr;
    QLabel* label3_ = nullptr;
    QTreeWidget* listView1_ = nullptr;
    QLabel* label2_ = nullptr;
};

}  // namespace orv::ui
