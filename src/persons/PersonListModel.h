#pragma once
// The person window's behaviour without a window: the person list and its file, the name box,
// the sex buttons, the four linked date lists in the Gregorian or the lunar calendar, the clock
// time, the true solar time at the birth place and the preview. The window renders state() and
// rows() and forwards its events here.

#include <array>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cp950/Cp950.h"
#include "engine/Names.h"
#include "persons/PersonCsv.h"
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

// The calendar the year, month and day lists are in. Whichever it is, the Gregorian date is
// what "User" holds and what is cast.
enum class EntryCalendar { Gregorian = 0, Lunar = 1 };

struct PersonListState {
    std::string caption = "使用者資料";
    std::string nameText;  // Text1
    int sexButton = 0;     // 0 = Option1(0) 男, 1 = Option1(1) 女
    std::array<EntryList, 4> lists;
    std::string previewText = "輸入陽曆可轉換陰曆";  // Label3
    // Label2, the hint, is on while the list has rows; Command2 (修改) and Command3 (刪除) only
    // while a row is selected, since they act on that row alone.
    bool label2Enabled = false;
    bool command2Enabled = false;
    bool command3Enabled = false;
    int selectedRow = -1;          // 0-based row of ListView1; -1 for none
    bool nameFocusWanted = false;  // a new entry asked for the keyboard focus in the name box
    // The texts last chosen in the year, month, day and hour lists. Only the lists' selections
    // are ever saved or cast: these may hold a choice the lists have since dropped.
    std::string EntryYear;
    std::string EntryMonth;
    std::string EntryDay;
    std::string EntryHour;

    // 陽曆 or 陰曆 lists: in 陰曆 the year is the lunar year, the month list holds the year's
    // leap month after the month it follows ("閏4"), the day list the month's 29 or 30 days.
    EntryCalendar calendar = EntryCalendar::Gregorian;
    // The clock time typed, H:MM or HH:MM; a whole time chooses the hour period.
    std::string clockText;
    // The true solar time at the birth place, off until asked for.
    bool solarTimeOn = false;
    int placeIndex = -1;  // in birthPlaces(); -1 for a longitude and zone typed by hand
    std::string longitudeText = "121.5";
    std::string zoneText = "Asia/Taipei";
    // The correction's steps and the date and hour period they give; empty while it is off.
    std::string solarText;
};

// What an import of a CSV file did: the rows appended, the rows skipped as the same as one
// already in the list or earlier in the file, and, one a line, the rows refused.
struct CsvImportResult {
    int imported = 0;
    int duplicates = 0;
    std::vector<FileProblem> refused;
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
    // 輸入, 修改, 刪除: each writes the file at once. 輸入 and 修改 save the entry exactly as the
    // lists show it, and only a row the CSV import would take too (checkedPersonRow): a name,
    // all four lists chosen, a date the calendar has; nor one that is the same as another row.
    // 修改 and 刪除 act on the selected row, and on nothing while none is. A refusal, or a file
    // that cannot be written, fails with a message and leaves list, file and entries as they
    // were; a save clears the selection and starts a new entry.
    Outcome<Done> insert();
    Outcome<Done> modify();
    Outcome<Done> remove();
    void clickRow(int row);
    // The row 修改 and 刪除 act on; null while none is selected.
    const PersonRow* selectedPerson() const;
    // 匯出: the list as CSV (PersonCsv.h).
    std::string exportCsv() const { return toCsv(rows_); }
    // 匯入: appends the rows of a CSV file that "User" can hold, in one save, and names the
    // lines of the others; a row the same as one in the list, or as an earlier one of the file,
    // is skipped. Fails, leaving list and file as they were, when the rows would take "User"
    // past kMaxUserFileBytes (saying how many fit) or the file cannot be written; with nothing
    // to append nothing is written.
    Outcome<CsvImportResult> importCsv(std::string_view text);
    // 排盤: the person to cast, or nothing while any of the four lists has no selection or
    // the entry cannot be turned into a Gregorian date (castProblem() says why).
    std::optional<PersonEntry> cast() const;
    // Why the entry cannot be cast: a list not chosen, a lunar date the table does not have, a
    // birth place the true solar time cannot use. Empty when it can.
    std::string castProblem() const;

    // 陽曆 / 陰曆. A whole date is carried over into the other calendar; otherwise the year
    // stays and the month and day are to be chosen again.
    void chooseCalendar(EntryCalendar calendar);
    // The time box; a whole time selects its hour period in the hour list (00:00-00:59 早子,
    // 23:00-23:59 晚子), or, with the true solar time, the period of the corrected time.
    void setClockText(std::string text);
    void setSolarTime(bool on);
    // A place of birthPlaces() fills in its longitude and zone.
    void choosePlace(int index);
    void setLongitudeText(std::string text);
    void setZoneText(std::string text);

    void setPreviewHour(int hour) { previewHour_ = hour; }
    void focusTaken() { state_.nameFocusWanted = false; }

    // ---- What the window shows ------------------------------------------------------------
    const PersonListState& state() const { return state_; }
    const std::vector<PersonRow>& rows() const { return rows_; }
    const std::vector<FileProblem>& loadProblems() const { return problems_; }

  private:
    void enableRowButtons();
    // The entry as the row "User" would store, or why it cannot be.
    Outcome<PersonRow> enteredRow() const;
    // The first list not chosen, as a request to choose it; empty when all four are.
    std::string unchosenList() const;
    // The 1-based position of a row with these fields, other than row `except` (0-based);
    // 0 for none.
    int sameRowAt(const PersonRow& row, int except) const;
    // A save of the rows that succeeded: they are the list now, with nothing selected.
    void saved(std::vector<PersonRow> rows);
    void startNewEntry();
    Outcome<Done> saveRows(const std::vector<PersonRow>& rows);
    void listClick(int list, int index);
    void preview();
    void selectRowDate(const PersonRow& row);
    std::string sexCaption() const;

    // The date and hour texts as "User" holds them, from the lists' texts in the entry's
    // calendar, corrected to the true solar time when it is on: year, month, day, hour.
    using BirthTexts = std::array<std::string, 4>;
    Outcome<BirthTexts> storedBirth(BirthTexts entered) const;
    BirthTexts selectedTexts() const;
    // The Gregorian date of the lists' selections; nothing while one is missing or refused.
    std::optional<std::chrono::year_month_day> enteredDate() const;
    void fillHourList();
    void fillMonthList();
    void selectHour(int period);
    // The hour period and the solar-time line after a change of date, time or place.
    void refreshClock();
    void selectDate(const std::chrono::year_month_day& date);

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
