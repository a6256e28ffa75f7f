#pragma once
// The BaZi window: the four pillars of the chart cast last, computed once when the window opens.
// Columns run right to left, year first; the sign slots are one character wide and stacked.

#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "bazi/BaziChart.h"
#include "engine/ChartRecord.h"
#include "engine/Names.h"

class QLabel;

namespace orv::ui {

class BaziWindow : public QWidget {
    Q_OBJECT
  public:
    BaziWindow(const BirthTable& BirthInfo, const Names& names, const std::string& PersonName,
               QWidget* parent = nullptr);

    const BaziView& view() const { return view_; }
    // The name proposed for an exported picture, without its suffix: 王小明_八字.
    QString fileBaseName() const;

  signals:
    void closed();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;  // Esc closes the window

  private:
    void layOut();
    QLabel* signSlot(const QString& row, int objectIndex, int left, int top,
                     const std::string& sign);

    BaziView view_;
    std::string personName_;
    // The left edge of each pillar's column, in twips, and the right edge of the grid: a column
    // widens by one slot for every sign past the fourth.
    std::array<int, 4> columnLeft_{};
    int gridRight_ = 0;
};

}  // namespace orv::ui
