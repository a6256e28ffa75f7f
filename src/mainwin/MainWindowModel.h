#pragma once
// The main window's behaviour without a window: its values, the steps each event runs, and
// the captions made from those values for painting. The desktop window renders state() and
// forwards events here; orvane-cast and the tests drive the same model.

#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "calendar/Clock.h"
#include "cp950/Cp950.h"
#include "engine/ChartRecord.h"
#include "engine/Names.h"
#include "engine/RuleFileCache.h"
#include "engine/RuleFiles.h"
#include "engine/View.h"
#include "flying/FlyText.h"
#include "mainwin/ChartScene.h"
#include "mainwin/DateBar.h"
#include "mainwin/DateBarControls.h"
#include "mainwin/MainWindowState.h"
#include "persons/PersonEntry.h"
#include "shared/Outcome.h"

namespace orv {

// Reads the rule files for a cast; the program reads "Mia" and "Four" again on every cast.
using RuleFileSource = std::function<Outcome<RuleFiles>()>;

// The rule files of the data folders (the user's copy of each when there is one), read on every
// cast.
RuleFileSource ruleFilesIn(DataFolders folders, const Cp950Codec& codec);

// The same files read again only when one has changed since the last cast (RuleFileCache).
RuleFileSource cachedRuleFilesIn(DataFolders folders, const Cp950Codec& codec);

// The transformations marked on the chart: those of one stem, the stars they name (0 for
// none) and the branches those stars stand on.
struct TransformationMarks {
    Stem stem;
    std::array<int, 4> stars{};        // 祿 權 科 忌
    std::array<Branch, 4> branches{};  // where each star stands
    bool operator==(const TransformationMarks&) const = default;
};

// The values the window keeps between events, besides what it shows.
struct WindowValues {
    bool personChartCast = false;  // the chart on screen is a person's, cast from the list
    TransformationMarks marks;
    std::array<Branch, 4> natalMarkBranches{};  // the birth year's marks in the chart cast last
    LevelPalaces levels;           // the life palaces recorded by the natal, decade, year views
    Branch viewLifeBranch;         // the palace acting as the life palace in the view shown
    int bureauNumber = 0;          // of the last chart painted
    int nominalAge = 0;            // at the date in the date bar
    std::optional<bool> yangYear;  // of the chart cast last; none before any cast
    std::optional<Sex> sex;
    std::chrono::year_month_day dateLower;  // the date bar's bounds
    std::chrono::year_month_day dateUpper;
    int clickedCell = 0;  // the cell last clicked, 0..11
    int blinkCount = 0;   // ticks of the blinking marks
    bool operator==(const WindowValues&) const = default;
};

class MainWindowModel {
  public:
    MainWindowModel(Names names, RuleFileSource ruleFiles);
    // Many models, one names table: orvane-cast makes a model for every chart it casts.
    MainWindowModel(std::shared_ptr<const Names> names, RuleFileSource ruleFiles);
    // The files of a cache, which a cast reads without a copy of them.
    MainWindowModel(std::shared_ptr<const Names> names, std::shared_ptr<RuleFileCache> ruleFiles);

    // Back to the model just made, on the same names and rule files, with the memory its texts
    // held kept for the next chart: orvane-cast's batch casts every chart on one model.
    void restart();

    // ---- Events -------------------------------------------------------------------------
    // Start-up: the date bar at now, the date line, the natal view. With a "User" file the
    // person list opens over the disabled window.
    void startUp(const Clock& now, bool userFileExists);
    void clickSource(int index);             // 0 使用者, 1 擇盤
    void clickView(int index);               // the view buttons, View's order
    void clickStarView(int index);           // 0 一般, 1 飛星
    void clickFromLevel(int index);          // flying text from 0 本命, 1 大限, 2 流年
    void clickToLevel(int index);            // flying text to the same levels
    void clickFlyingText(bool ticked);       // the 飛星顯示 check box
    void clickCell(int cell);                // any label of a cell
    void timerTick();                        // the blinking marks' timer
    void scrollDateBar(int bar, int value);  // bar 0 year, 1 month, 2 day, 3 hour moved
    void clickNow(const Clock& now);         // "NOW"
    // The date bar moved to a date and hour period, as a user's scrolling would: the year, the
    // month, the day, then the hour, each change running the date bar's step.
    void setDateBar(int year, int month, int day, int hourPeriod);
    // The date and hour period in the date bar.
    const DateBar& dateBar() const { return dateBar_; }
    void clickPersons();     // the person list
    void doubleClickText();  // copy the text pane into the text window and show it
    void clickWorkText();    // the ten-year work text
    void closeTextWindow() { state_.textWindowVisible = false; }
    void showBazi() { state_.baziVisible = true; }
    void hideBazi() { state_.baziVisible = false; }
    // The person list's 排盤 for a complete entry; `now` sets the date bar afterwards.
    void castPerson(const PersonEntry& person, const Clock& now);
    // The person list or the sex prompt closed without casting: the window goes back to what it
    // showed before the dialog opened (the empty window at start-up).
    void dialogClosed();
    // The sex prompt's 確定: the chart of the date in the date bar.
    void confirmSex(Sex sex);

    // A cast could not read "Mia" or "Four": the message to show before the program ends.
    const std::string& fatalError() const { return fatalError_; }
    // The schools' rules every later cast is under, until restart() brings back the defaults.
    void setChartRules(const ChartRules& rules) { chart_.rules = rules; }

    // ---- What the window shows ------------------------------------------------------------
    const MainWindowState& state() const { return state_; }
    const ChartRecord& chart() const { return chart_; }
    const Names& names() const { return *names_; }
    // The rule files a cast reads, as the window's source gives them.
    Outcome<RuleFiles> ruleFiles() const { return ruleFiles_(); }
    const WindowValues& values() const { return values_; }
    // The view selected; the natal view before any is.
    View view() const {
        return state_.Option2 < 0 ? View::Natal : static_cast<View>(state_.Option2);
    }
    bool flyingStarView() const { return state_.Option4 == 1; }
    // A chart has been cast and painted into the cells. It stays shown while a later cast fails
    // or a dialog is cancelled, so this asks of the screen, not of the chart record.
    bool chartShown() const { return painted_.cells; }
    int flyFromLevel() const { return state_.Option3; }
    int flyToLevel() const { return state_.Option5; }
    // "陽" or "陰", "男" or "女" of the chart cast last; empty before any cast.
    std::string yinYangText() const;
    std::string sexText() const;
    // The chart area as values: what the cells, the centre panel, the figure and the date line
    // show now. The grid and the list are written from it.
    ChartScene scene() const;

  private:
    // The date bar.
    DateBounds dateBounds() const { return {values_.dateLower, values_.dateUpper}; }
    void moveDateBar(DateBarField field, int value);
    void stepDateBar(const DateBar& next);
    void paintDateBar();
    void setDateBarToNow(const Clock& now);
    void drawDateLine();
    std::optional<int> updateNominalAge();
    void showAge(std::optional<int> age);

    // Casting and painting.
    bool castFromRuleFiles(ChartRecord& chart);
    bool castAndPaint(ChartRecord next);
    void paintChart();
    void paintStars();
    void paintDecadeAges(Branch life);
    void placeMarks();
    void paintView(View view);
    void recordLevelPalace(View view);
    void writeSummary();
    void writeCentreTitle(bool afterCast);

    // Views.
    void selectView(int index);
    void applyView();
    void runView(View view);
    void repaintView(View view);
    void keepYearInsideDecade();
    void showPalaceStem();
    Branch decadeBranch() const;
    Branch minorLimitBranch() const;

    // Star views and the text pane.
    void selectStarView(int index);
    void switchStarView();
    void recastStars();
    void showFlyingMarks();
    void writeJiReport(View view);
    void writeFlyingText(View view);
    FlyTextInputs flyTextInputs(View view) const;

    // restart() sets every member below the rule files back as the constructor leaves it: a
    // member added here is added there too.
    std::shared_ptr<const Names> names_;
    RuleFileSource ruleFiles_;
    std::shared_ptr<RuleFileCache> ruleFileCache_;  // behind ruleFiles_, when there is one
    ChartRecord chart_;
    MainWindowState state_;
    WindowValues values_;
    std::string fatalError_;

    // The date bar's value, and whether its date has been shown yet: the captions of a model
    // just made are empty, and its bars stand on the calendar's first day.
    DateBar dateBar_;
    bool dateShown_ = false;

    // What the captions show, as numbers: the age, the first age of the decade in each cell,
    // the natal palace painted in each cell (0 for none) and the life branch from which the
    // view's palace names were written; none where a caption is empty.
    std::optional<int> shownAge_;
    std::array<std::optional<int>, 12> shownDecadeStart_{};
    std::array<int, 12> paintedPalaces_{};
    Branch labelledViewLife_;
    // The date and pillars the date line was last written from: the date bar's steps convert
    // the same date again and again while a chart is cast.
    std::optional<std::pair<DateRecord, PillarTable>> dateLineOf_;

    // What the cells and the centre panel were last painted from, as values: the scene shows
    // what was painted, as the labels do, while the chart record may already hold the next
    // chart (a date that cannot be cast, a person list closed).
    struct Painted {
        bool cells = false;             // the palace names and stems (paintedPalaces_)
        std::array<Stem, 12> stemOf{};  // by cell
        Branch body;
        bool viewPalaces = false;  // the view's palace names beside the natal ones
        bool lowerRows = false;    // the second-class stars and the cycles
        bool flights = false;      // the flying view's badges and 飛入對宮 lines
        std::optional<CentreTitle> title;
        std::optional<CentreBirth> birth;
        std::vector<int> patternRows;
        Branch figureLife;  // the 三方四正 lines' life palace
    };
    Painted painted_;

    // What each star adds to its label in the plain star view, at each brightness level 0..7:
    // its name, the level's word where its group shows one, and the blanks after it. Made from
    // the names and the brightness words, and made again only when the words change; restart()
    // keeps it, as it holds nothing of any chart.
    struct StarTexts {
        OneBased<std::string, 7> words;
        std::array<std::array<std::string, kHighestLevel + 1>, StarTable::rows> byLevel;
        bool made = false;
    };
    const StarTexts& starTexts();
    StarTexts starTexts_;

    // The window as it was when a person list or a sex prompt opened over it: closing the
    // dialog without a cast brings it back whole, chart, source, view and date bar alike.
    struct WindowBeforeDialog {
        ChartRecord chart;
        MainWindowState state;
        WindowValues values;
        DateBar dateBar;
        bool dateShown;
        std::optional<int> shownAge;
        std::array<std::optional<int>, 12> shownDecadeStart;
        std::array<int, 12> paintedPalaces;
        Branch labelledViewLife;
        std::optional<std::pair<DateRecord, PillarTable>> dateLineOf;
        Painted painted;
    };
    void keepWindowBeforeDialog();
    void restoreWindowBeforeDialog();
    std::optional<WindowBeforeDialog> beforeDialog_;
};

}  // namespace orv
