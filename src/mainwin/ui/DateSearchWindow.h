#pragma once
// 擇日搜尋: a query put together from lists, one condition at a time, over a range of dates and
// a sex; the search runs on a worker thread over the core engine with a progress bar and a
// 取消 button, and each match lands in a list. Activating a match (double-click or Enter)
// casts that date and hour period in the main window's date source.

#include <QWidget>
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "mainwin/DateSearch.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTimer;
class QTreeView;

namespace orv::ui {

class MainWindow;
class MatchRows;

class DateSearchWindow : public QWidget {
    Q_OBJECT
  public:
    explicit DateSearchWindow(MainWindow& owner);
    ~DateSearchWindow() override;

    bool searching() const { return worker_ != nullptr; }
    const std::vector<SearchMatch>& matches() const { return matches_; }

  signals:
    void searchFinished();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    struct Run;  // what the worker shares with the window

    void fillChoices();
    void addCondition();
    void removeCondition();
    void startSearch();
    void cancelSearch();
    void pollSearch();
    void showMatches();
    void goToMatch(int row);
    void setSearching(bool on);
    void stopWorker();

    MainWindow& owner_;
    std::vector<std::string> conditions_;  // as the query words
    std::vector<SearchMatch> matches_;
    std::shared_ptr<Run> run_;
    std::unique_ptr<std::jthread> worker_;

    QCheckBox* negate_ = nullptr;       // SearchNot
    QComboBox* kind_ = nullptr;         // SearchKind
    QComboBox* first_ = nullptr;        // SearchChoice
    QComboBox* second_ = nullptr;       // SearchStar
    QPushButton* add_ = nullptr;        // SearchAdd
    QListWidget* list_ = nullptr;       // SearchConditions
    QPushButton* remove_ = nullptr;     // SearchRemove
    QDateEdit* from_ = nullptr;         // SearchFrom
    QDateEdit* to_ = nullptr;           // SearchTo
    QComboBox* sex_ = nullptr;          // SearchSex
    QPushButton* search_ = nullptr;     // SearchStart
    QPushButton* cancel_ = nullptr;     // SearchCancel
    QProgressBar* progress_ = nullptr;  // SearchProgress
    QLabel* status_ = nullptr;          // SearchStatus
    QTreeView* results_ = nullptr;      // SearchResults
    MatchRows* rows_ = nullptr;
    QTimer* poll_ = nullptr;
};

// Opens the main window's 擇日 window, or brings the one open to the front.
void showDateSearch(MainWindow& owner);

}  // namespace orv::ui
