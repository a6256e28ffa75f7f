#pragma once
// The person window's behaviour without a window: the person list and its file, the name box,
// the sex buttons, the four linked date lists and the lunar preview. The window renders
// state() and rows() and forwards its events here.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cp950/Cp950.h"
#include "engine/Names.h"
#include "persons/PersonEntry.h"
#include "persons/UserFile.h"
#include "shared/Outcome.h"

namespace orv {

// One drop-down list of the date entry.
struct EntryList {
    std::vector<std::string> items;
    int selected = -1;  // 0-based; -1 while the placeholder shows
    bool enabled = true;
    int dropItems = 0;  // entries the drop-down shows at once
    // The entry the drop-down opens at while none is selected; -1 for the first.
    int openAt = -1;

    bool hasSelection() const { return selected >= 0; }
    const std::string& selectedText() const;
    bool operator==(const EntryList&) const = default;
};

// Indexes of the four lists Combo1(0..3).
enum EntryListIndex { kYearList = 0, kMonthList = 1, kDayList = 2, kHourList = 3 };

struct PersonListState {
    std::string caption = "使用者資料";
    std::string nameText;  // Text1
    int sexButton = 0;     // 0 = Option1(0) 男, 1 = Option1(1) 女
    std::array<EntryList, 4> lists;
    std::string previewText = "輸入陽曆可轉換陰曆";  // Label3
    // Label2, Command2 (修改) and Command3 (刪除), switched together, on while the list has rows.
    bool label2Enabled = false;
    bool command2Enabled = false;
    bool command3Enabled = false;
    int selectedRow = -1;          // 0-based row of ListView1; -1 for none
    bool nameFocusWanted = false;  // a new entry asked for the keyboard focus in the name box
    // The texts last chosen in the year, month, day and hour lists.
    std::string EntryYear;
    std::string EntryMonth;
    std::string EntryDay;
    std::string EntryHour;
};

class PersonListModel {
  public:
    // previewHour: the clock hour the lunar preview converts at, the hour the chart's date
    // state holds when the window opens (23 shows the following day's lunar date).
    PersonListModel(std::filesystem::path folder, const HourNameList& hourNames,
                    int previewHour = 0);

    // ---- Events -------------------------------------------------------------------------
    // Window load: fills the year list and reads "User". A file that cannot be read leaves the
    // list empty and says why; lines that could not be read fully are in loadProblems().
    Outcome<Done> load();
    // The window became the active window. The first time, as the window opens, a new entry
    // starts with the focus in the name box; coming back to the window later keeps what was
    // typed and chosen.
    void activate();
    void setName(std::string text);
    void chooseSex(int button);
    // A choice in Combo1(list) at 0-based index; ignored for a disabled list or a bad index.
    void chooseEntry(int list, int index);
    // 輸入, 修改, 刪除: each writes the file at once. A name the file cannot hold, or a file that
    // cannot be written, fails with a message and leaves list, file and entries as they were.
    Outcome<Done> insert();
    Outcome<Done> modify();
    Outcome<Done> remove();
    void clickRow(int row);
    // 排盤: the person to cast, or nothing while any of the four lists has no selection.
    std::optional<PersonEntry> cast() const;

    void setPreviewHour(int hour) { previewHour_ = hour; }
    void focusTaken() { state_.nameFocusWanted = false; }

    // ---- What the window shows ------------------------------------------------------------
    const PersonListState& state() const { return state_; }
    const std::vector<PersonRow>& rows() const { return rows_; }
    const std::vector<FileProblem>& loadProblems() const { return problems_; }

  private:
    void enableRowButtons();
    void startNewEntry();
    Outcome<Done> saveRows(const std::vector<PersonRow>& rows);
    void listClick(int list, int index);
    void preview();
    void selectRowDate(const PersonRow& row);
    std::string sexCaption() const;

    std::filesystem::path folder_;
    HourNameList hourNames_;
    int previewHour_ = 0;
    Cp950Codec codec_;
    std::vector<PersonRow> rows_;
    std::vector<FileProblem> problems_;
    PersonListState state_;
    bool activated_ = false;
};

}  // namespace orv
