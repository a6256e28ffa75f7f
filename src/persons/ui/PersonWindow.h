#pragma once
// The person window "使用者資料": the person list over the "User" file, the name, sex and date
// entry with its lunar preview, and 排盤. It renders a PersonListModel and forwards its events.

#include <QWidget>
#include <array>
#include <filesystem>

#include "engine/Names.h"
#include "persons/PersonListModel.h"

class QButtonGroup;
class QCheckBox;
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
    // 排盤 with all four lists chosen. The receiver casts and then closes this window; it must
    // not delete the window inside the slot (deleteLater).
    void castRequested(const orv::PersonEntry& person);
    // The window closed, by the receiver after a cast or by its user (close box, Esc).
    void closed();

  protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void build();
    void buildBirthMoment();
    // The calendar, the longitude and the zone of the last entry, kept in the program's
    // settings (never in "User").
    void loadEntrySettings();
    void saveEntrySettings() const;
    void render();
    void renderList(int i);
    void renderBirthMoment();
    void renderRows();
    void clickInsert();
    void clickModify();
    void clickDelete();
    void clickCast();
    void clickExportCsv();
    void clickImportCsv();
    // The CSV file chosen in a file dialog run through runDialog; empty when cancelled.
    QString askCsvFile(bool saving);
    void report(const orv::Outcome<orv::Done>& done);

    orv::PersonListModel model_;
    QString loadError_;
    bool shownOnce_ = false;

    // Each control under its object name.
    QLabel* nameCaption_ = nullptr;              // Label1_0
    QLineEdit* nameBox_ = nullptr;               // Text1
    QFrame* sexFrame_ = nullptr;                 // Frame1
    std::array<QRadioButton*, 2> sexButtons_{};  // Option1_0 男, Option1_1 女
    QPushButton* castButton_ = nullptr;          // Command4 排盤
    QLabel* birthCaption_ = nullptr;             // Label1_1
    std::array<QComboBox*, 4> dateLists_{};      // Combo1_0 .. Combo1_3: year, month, day, hour
    QPushButton* insertButton_ = nullptr;        // Command1 輸入
    QPushButton* modifyButton_ = nullptr;        // Command2 修改
    QPushButton* deleteButton_ = nullptr;        // Command3 刪除
    QLabel* previewLine_ = nullptr;              // Label3, the lunar date
    QTreeWidget* personRows_ = nullptr;          // ListView1
    QLabel* hintLine_ = nullptr;                 // Label2

    // Under the list: the calendar of the date lists, the clock time, the true solar time.
    QButtonGroup* calendarButtons_ = nullptr;
    std::array<QRadioButton*, 2> calendarOptions_{};  // CalendarSolar 陽曆, CalendarLunar 陰曆
    QLineEdit* clockBox_ = nullptr;                   // ClockTime, HH:MM
    QCheckBox* solarCheck_ = nullptr;                 // SolarTime 真太陽時
    QComboBox* placeList_ = nullptr;                  // BirthPlace: 自訂, then the cities
    QLineEdit* longitudeBox_ = nullptr;               // Longitude
    QLineEdit* zoneBox_ = nullptr;                    // TimeZone
    QLabel* solarLine_ = nullptr;                     // SolarSteps: the steps and the result
    QPushButton* exportCsvButton_ = nullptr;          // ExportCsv 匯出, the list to a CSV file
    QPushButton* importCsvButton_ = nullptr;          // ImportCsv 匯入, rows from a CSV file
};

}  // namespace orv::ui
