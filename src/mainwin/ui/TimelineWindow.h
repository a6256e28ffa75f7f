#pragma once
// 人生時間軸: the chart's twelve decades (大限) with their palace, ages and years, and the ten
// years of the decade chosen with the age, the stem and branch and the palace. Activating a
// year row (double-click or Enter) moves the main window's date bar into that year and shows
// the year view; a decade row shows the decade view at a date inside the decade.

#include <QWidget>
#include <vector>

#include "mainwin/Timeline.h"

class QTreeWidget;
class QLabel;

namespace orv::ui {

class MainWindow;

class TimelineWindow : public QWidget {
    Q_OBJECT
  public:
    explicit TimelineWindow(MainWindow& owner);

    // The rows again, from the chart the main window shows now.
    void refresh();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void showYears(int decade);
    void goToDecade(int decade);
    void goToYear(int row);

    MainWindow& owner_;
    std::vector<DecadeRow> decades_;
    std::vector<YearRow> years_;
    QTreeWidget* decadeRows_ = nullptr;  // DecadeList
    QTreeWidget* yearRows_ = nullptr;    // YearList
    QLabel* hint_ = nullptr;             // TimelineHint
};

// Opens the main window's timeline window, or brings the one open to the front.
void showTimeline(MainWindow& owner);

}  // namespace orv::ui
