#pragma once
// The main window's behaviour without a window: its values, its procedures in their own order,
// and the events that drive them. The desktop window renders state() and forwards events here;
// orvane-cast and the tests drive the same model.

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "calendar/Clock.h"
#include "cp950/Cp950.h"
#include "engine/ChartRecord.h"
#include "engine/Names.h"
#include "engine/RuleFiles.h"
#include "flying/FlyText.h"
#include "mainwin/MainWindowState.h"
#include "persons/PersonEntry.h"
#include "shared/Outcome.h"

namespace orv {

// Reads the rule files for a cast; the program reads "Mia" and "Four" again on every cast.
using RuleFileSource = std::function<Outcome<RuleFiles>()>;

// The rule files of a data folder.
RuleFileSource ruleFilesIn(std::filesystem::path folder, const Cp950Codec& codec);

class MainWindowModel {
  public:
    MainWindowModel(Names names, RuleFileSource ruleFiles);

    // ---- Events -------------------------------------------------------------------------
    // Start-up: the date bar at now, the date line, the natal view. With a "User" file the
    // person list opens over the disabled window.
    void startUp(const Clock& now, bool userFileExists);
    void clickSource(int index);     // Option1
    void clickView(int index);       // Option2
    void clickStarView(int index);   // Option4
    void clickFromLevel(int index);  // Option3
    void clickToLevel(int index);    // Option5
    void clickCheck1(bool ticked);
    void clickCell(int cell);                // any of Lab01 .. Lab10 of a cell
    void timerTick();                        // Timer1
    void scrollDateBar(int bar, int value);  // VScroll1(bar) moved to value
    void clickNow(const Clock& now);         // Command4 "NOW"
    // The date bar moved to a date and hour period, as a user's scrolling would: the year, the
    // month, the day, then the hour, each change running the date bar's procedure.
    void setDateBar(int year, int month, int day, int hourPeriod);
    void clickPersons();     // Command1: the person list
    void doubleClickText();  // Text1: copy into Form7 and show it
    void clickWorkText();    // Command6: the ten-year work text
    void closeForm7() { state_.Form7Visible = false; }
    void showBazi() { state_.baziVisible = true; }
    void hideBazi() { state_.baziVisible = false; }
    // The person list's 排盤 for a complete entry; `now` sets the date bar afterwards.
    void castPerson(const PersonEntry& person, const Clock& now);
    // The person list or the sex prompt closed without casting.
    void dialogClosed();
    // The sex prompt's 確定: the chart of the date in the date bar.
    void confirmSex(int sex);

    // A cast could not read "Mia" or "Four": the message to show before the program ends.
    const std::string& fatalError() const { return fatalError_; }

    // ---- What the window shows ------------------------------------------------------------
    const MainWindowState& state() const { return state_; }
    const ChartRecord& chart() const { return chart_; }
    const Names& names() const { return names_; }

    // ---- Window values ----------------------------------------------------------------------
    int ViewMode = 0;
    int FlyView = 0;
    int FlyFromLevel = 1;
    int FlyToLevel = 0;
    int PersonChartCast = 0;
    int FourStem = 0;
    OneBased<int, 4> FourStars{};
    OneBased<int, 4> FourPalace{};
    OneBased<int, 4> NatalFourPalace{};
    OneBased<int, 6> LevelPalace{};
    int ViewLifeBranch = 0;
    int BureauNumber = 0;
    int NominalAge = 0;
    std::string YinYangText;
    std::string SexText;
    std::chrono::year_month_day DateLower;
    std::chrono::year_month_day DateUpper;
    int ClickedCell = 0;
    int BlinkCount = 0;

    // ---- The window's procedures, public as the window's own are ------------------------
    void user();     // casts the chart of the converted date and paints it
    void pp();       // paints the whole chart
    void Four();     // places the four marks for FourStem
    void Dline();    // the 三方四正 figure, title, view palace names, patterns, analysis text
    void DFDX();     // records the view's life palace in LevelPalace
    void RunText();  // the centre summary
    void SET_OP2();  // applies the selected view
    void RunP();     // computes the decade .. month views, then RunQ
    void RunQ();     // repaints: Dline, then Four
    void KGZH();     // a palace click in the 宮干四化 view
    void df_date();  // converts the date bar and writes the date line
    void oldx();     // the nominal age at the date in the date bar
    void dateChange(int bar);  // the date bar's change procedure for one bar

  private:
    void selectOption2(int index);
    void selectOption4(int index);
    void setLabel3(int k, const std::string& text);
    void setScroll(int bar, int value);
    void setDateBarToNow(const Clock& now);
    void flyMarks();
    void sayG();
    void flyText();
    FlyTextInputs flyTextInputs() const;
    void decadeCheck();
    void starViewSwitch();
    void castStarsAgain();
    bool castFromRuleFiles();
    int stemOfBranch(int branch) const;
    int decadeBranch() const;
    int minorLimitBranch() const;
    std::string selectedViewCaption() const;

    Names names_;
    RuleFileSource ruleFiles_;
    ChartRecord chart_;
    MainWindowState state_;
    std::string fatalError_;
};

}  // namespace orv
