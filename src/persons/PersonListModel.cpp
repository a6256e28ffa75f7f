/*
 * Holds the state behind the person window: the entry lists and texts, the rows of the user file
 * and which buttons are enabled. load() fills the year list and reads the rows, so it comes before
 * any choice. Each choice goes through listClick, which fills the list that depends on it and then
 * brings the preview and the clock-derived hour up to date. Inserting and modifying turn the entry
 * into a row through storedBirth, which yields the Gregorian, solar-corrected birth, and cast()
 * uses the same step without saving. Changes to the rows are made on a copy that replaces rows_
 * only once the file is written.
 */
#include "persons/PersonListModel.h"

#include <algorithm>
#include <iterator>
#include <unordered_set>
#include <utility>

#include "calendar/LunarCalendar.h"
#include "persons/BirthEntry.h"
#include "persons/BirthPlaces.h"
#include "persons/PersonRowCheck.h"
#include "shared/NumberText.h"

namespace orv {
namespace {

constexpr std::array<const char*, 2> kSexCaptions{"男", "女"};

// Drop-down heights of the lists, in entries.
constexpr int kYearDrop = 30;
constexpr int kMonthDrop = 12;
// The year list opens here while no year is chosen.
constexpr int kYearOpenAt = 1975;

// Both ends are included. A last below first gives an empty list, which is how a month of length 0
// ends up with no days.
std::vector<std::string> numberTexts(int first, int last) {
    std::vector<std::string> texts;
    for (int n = first; n <= last; ++n) texts.push_back(std::to_string(n));
    return texts;
}

std::array<std::string, 3> dateTexts(const std::chrono::year_month_day& date) {
    return {std::to_string(static_cast<int>(date.year())),
            std::to_string(static_cast<unsigned>(date.month())),
            std::to_string(static_cast<unsigned>(date.day()))};
}

// The birth moved to the true solar time at a place: its date and hour period.
struct CorrectedBirth {
    std::chrono::year_month_day date;
    HourPeriod hour;
    std::string steps;
};

// Fails when the longitude is not a number, the zone is empty or trueSolarTime reports an error.
// The minutes count from midnight of the date, so 08:10 is 490.
Outcome<CorrectedBirth> correctedBirth(const std::chrono::year_month_day& date, int minutes,
                                       const std::string& longitude, const std::string& zone) {
    using namespace std::chrono;
    const auto degrees = parseDecimal(longitude);
    if (!degrees) {
        return Outcome<CorrectedBirth>::failure("經度必須是度數（東經為正，西經為負），不是「" +
                                                longitude + "」");
    }
    if (zone.empty()) return Outcome<CorrectedBirth>::failure("請輸入時區，例如 Asia/Taipei");
    // This is the wall clock without a zone; the zone is handed to trueSolarTime separately.
    const local_seconds clock = local_days{date} + std::chrono::minutes{minutes};
    const auto solar = trueSolarTime(clock, *degrees, zone);
    if (!solar.ok()) return Outcome<CorrectedBirth>::failure(solar.error());
    // The day is taken from the corrected time because the correction can cross midnight: 00:05 on
    // 12 June moved back ten minutes is 23:55 on 11 June. floor rounds towards the past, so days
    // before 1970 come out right as well, where truncation would give the day after.
    const auto day = floor<days>(solar.value().solar);
    const hh_mm_ss time{solar.value().solar - day};
    CorrectedBirth birth;
    // The local day count is relabelled as a system day to reach the calendar date; no zone
    // conversion takes place.
    birth.date = year_month_day{sys_days{day.time_since_epoch()}};
    birth.hour = HourPeriod::ofClockHour(static_cast<int>(time.hours().count()));
    birth.steps = solarStepsText(solar.value());
    return birth;
}

}  // namespace

// Returns a reference into items, or to a shared empty string when nothing is selected. A caller
// that replaces items must copy the text first, as fillMonthList does.
const std::string& EntryList::selectedText() const {
    static const std::string none;
    return hasSelection() ? items[static_cast<std::size_t>(selected)] : none;
}

PersonListModel::PersonListModel(std::filesystem::path folder, const HourNameList& hourNames,
                                 int previewHour)
    : folder_(std::move(folder)), hourNames_(hourNames), previewHour_(previewHour) {
    // Month, day and hour start disabled; listClick enables the month with a year and the hour
    // with a day, so the entry is made in order.
    for (int i = kMonthList; i <= kHourList; ++i)
        state_.lists[static_cast<std::size_t>(i)].enabled = false;
}

Outcome<Done> PersonListModel::load() {
    enableRowButtons();
    EntryList& years = state_.lists[kYearList];
    years.items = numberTexts(kFirstEntryYear, kLastEntryYear);
    years.dropItems = kYearDrop;
    // The index of 1975 in a list that starts at 1902 is 73.
    years.openAt = kYearOpenAt - kFirstEntryYear;
    // Cleared before reading, so a failed load leaves an empty list and not the rows of an earlier
    // one. The year list is already filled by then and the entry can still be used.
    rows_.clear();
    problems_.clear();
    auto file = readUserFile(folder_, codec_);
    if (file.ok()) {
        rows_ = file.value().rows;
        problems_ = file.value().problems;
    }
    enableRowButtons();
    if (!file.ok()) return Outcome<Done>::failure(file.error());
    return Done{};
}

// Only the first activation starts a new entry; later ones leave what has been typed.
void PersonListModel::activate() {
    if (activated_) return;
    activated_ = true;
    startNewEntry();
}

void PersonListModel::setName(std::string text) {
    state_.nameText = std::move(text);
}

void PersonListModel::chooseSex(int button) {
    // Other numbers are ignored because sexCaption uses the button as an index into two captions.
    if (button == 0 || button == 1) state_.sexButton = button;
}

void PersonListModel::chooseEntry(int list, int index) {
    if (list < kYearList || list > kHourList) return;
    const EntryList& entries = state_.lists[static_cast<std::size_t>(list)];
    // listClick does not check its arguments, so a disabled list or an index outside it has to be
    // stopped here.
    if (!entries.enabled || index < 0 || index >= static_cast<int>(entries.items.size())) return;
    // An hour period chosen by hand takes the place of a typed clock time.
    if (list == kHourList) state_.clockText.clear();
    listClick(list, index);
}

// Applies a choice and its consequences. The list and index must be valid. Internal callers come
// here directly, so unlike chooseEntry it leaves the clock text alone when an hour is chosen.
void PersonListModel::listClick(int list, int index) {
    EntryList& chosen = state_.lists[static_cast<std::size_t>(list)];
    chosen.selected = index;
    const std::string& text = chosen.selectedText();
    EntryList& months = state_.lists[kMonthList];
    EntryList& days = state_.lists[kDayList];
    EntryList& hours = state_.lists[kHourList];
    switch (list) {
        case kYearList:
            state_.EntryYear = text;
            months.enabled = true;
            // Each lunar year has its own leap month, or none.
            if (months.items.empty() || state_.calendar == EntryCalendar::Lunar) fillMonthList();
            break;
        case kMonthList: {
            state_.EntryMonth = text;
            days.enabled = true;
            const int year = parseNumber(state_.EntryYear).value_or(1);
            // Stays 0 when the month text cannot be read, which leaves the day list empty.
            int n = 0;
            if (state_.calendar == EntryCalendar::Lunar) {
                const auto month = parseLunarMonth(text);
                if (month) n = lunarMonthLength(year, month->month, month->leap);
            } else {
                n = monthLength(year, parseNumber(text).value_or(0));
            }
            days.items = numberTexts(1, n);
            // The old day may not exist in the new month, such as 31 after a change from January
            // to February, so it has to be chosen again.
            days.selected = -1;
            days.dropItems = n;
            break;
        }
        case kDayList:
            state_.EntryDay = text;
            hours.enabled = true;
            fillHourList();
            break;
        default:
            state_.EntryHour = text;
            break;
    }
    preview();
    // A new date can change the solar correction and with it the hour. An hour choice is left out,
    // since refreshClock could replace it at once with the hour of the clock text.
    if (list != kHourList) refreshClock();
}

void PersonListModel::fillHourList() {
    EntryList& hours = state_.lists[kHourList];
    // The names do not depend on the date, so one filling serves for good. Period s stands at
    // index s - 1.
    if (!hours.items.empty()) return;
    for (int s = 1; s <= HourNameList::size; ++s) hours.items.push_back(hourNames_(s));
    hours.dropItems = HourNameList::size;
}

// The month list for the year chosen, in the entry's calendar; the month chosen stays chosen
// where the new list has it.
void PersonListModel::fillMonthList() {
    EntryList& months = state_.lists[kMonthList];
    // A copy, because the items it comes from are replaced below.
    const std::string kept = months.selectedText();
    const auto year = state_.lists[kYearList].hasSelection()
                          ? parseNumber(state_.lists[kYearList].selectedText())
                          : std::nullopt;
    // A lunar month list needs its year; without one, the plain 1 to 12 stands in.
    months.items = state_.calendar == EntryCalendar::Lunar && year ? lunarMonthItems(*year)
                                                                   : numberTexts(1, 12);
    // A lunar year with a leap month has 13 entries, and the drop-down grows to show them all.
    months.dropItems = std::max(kMonthDrop, static_cast<int>(months.items.size()));
    months.selected = -1;
    for (std::size_t k = 0; k < months.items.size(); ++k) {
        // The match is by text, so a chosen "閏4" is lost when the new year has no such leap month,
        // while "4" is found again.
        if (!kept.empty() && months.items[k] == kept) months.selected = static_cast<int>(k);
    }
    // A day means nothing without its month, so it is dropped too.
    if (!months.hasSelection()) {
        EntryList& days = state_.lists[kDayList];
        days.selected = -1;
    }
}

// Sets the hour from a calculation, without passing through listClick, so refreshClock can call it
// without being called back. A period outside the list changes nothing.
void PersonListModel::selectHour(int period) {
    // A clock time may be typed before any day is chosen, when the hour list is still empty.
    fillHourList();
    EntryList& hours = state_.lists[kHourList];
    if (period < 1 || period > static_cast<int>(hours.items.size())) return;
    hours.selected = period - 1;
    state_.EntryHour = hours.selectedText();
}

// The order is year, month, day, hour. storedBirth and its callers rely on it by index, with the
// hour at 3.
PersonListModel::BirthTexts PersonListModel::selectedTexts() const {
    const auto& lists = state_.lists;
    return {lists[kYearList].selectedText(), lists[kMonthList].selectedText(),
            lists[kDayList].selectedText(), lists[kHourList].selectedText()};
}

// The Gregorian date of the year, month and day selected, whichever calendar they are in. It is
// empty when a part is missing or the day does not exist; storedBirth is the one that gives
// reasons.
std::optional<std::chrono::year_month_day> PersonListModel::enteredDate() const {
    const BirthTexts texts = selectedTexts();
    const auto year = parseNumber(texts[0]);
    const auto day = parseNumber(texts[2]);
    if (!year || !day) return std::nullopt;
    if (state_.calendar == EntryCalendar::Lunar) {
        const auto month = parseLunarMonth(texts[1]);
        if (!month) return std::nullopt;
        auto date = gregorianOfLunarEntry(*year, *month, *day);
        if (!date.ok()) return std::nullopt;
        return date.value();
    }
    const auto month = parseNumber(texts[1]);
    if (!month) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{*year} / *month / *day};
    // The parts combine into a date without a check, so 29 February 2001 can be built and is only
    // caught here.
    if (!date.ok()) return std::nullopt;
    return date;
}

// Turns the entered texts into those a row stores. A lunar date becomes Gregorian first, because
// the solar correction works on a Gregorian date, and the correction may then change both date and
// hour. An incomplete entry is not an error: it comes back without a worked-out date, and callers
// check for unchosen lists beforehand.
Outcome<PersonListModel::BirthTexts> PersonListModel::storedBirth(BirthTexts entered) const {
    using Result = Outcome<BirthTexts>;
    std::optional<std::chrono::year_month_day> date;
    const bool whole = !entered[0].empty() && !entered[1].empty() && !entered[2].empty();
    if (state_.calendar == EntryCalendar::Lunar) {
        if (whole) {
            const auto year = parseNumber(entered[0]);
            const auto month = parseLunarMonth(entered[1]);
            const auto day = parseNumber(entered[2]);
            if (!year || !month || !day) return Result::failure("陰曆的年、月、日請從清單中選擇。");
            auto gregorian = gregorianOfLunarEntry(*year, *month, *day);
            if (!gregorian.ok()) return Result::failure(gregorian.error());
            date = gregorian.value();
        }
        // "User" holds the Gregorian date alone: a lunar date not yet whole leaves it empty.
        for (int k = 0; k < 3; ++k) entered[static_cast<std::size_t>(k)].clear();
    } else if (whole) {
        const auto year = parseNumber(entered[0]);
        const auto month = parseNumber(entered[1]);
        const auto day = parseNumber(entered[2]);
        if (year && month && day) {
            const std::chrono::year_month_day gregorian{std::chrono::year{*year} / *month / *day};
            // A day that does not exist leaves date empty, and the texts pass through as entered
            // for the caller to judge.
            if (gregorian.ok()) date = gregorian;
        }
    }
    const auto minutes = clockMinutes(state_.clockText);
    // Without a readable clock time there is nothing to correct, so the selected hour and the date
    // stand even with solar time on.
    if (date && state_.solarTimeOn && minutes) {
        auto corrected = correctedBirth(*date, *minutes, state_.longitudeText, state_.zoneText);
        if (!corrected.ok()) return Result::failure("真太陽時：" + corrected.error());
        date = corrected.value().date;
        // The corrected hour replaces the one selected in the list.
        entered[3] = hourNames_(corrected.value().hour.number());
    }
    // A plain Gregorian entry keeps its own texts; only a converted or corrected date has to be
    // written back.
    if (date && (state_.calendar == EntryCalendar::Lunar || state_.solarTimeOn)) {
        const auto texts = dateTexts(*date);
        for (int k = 0; k < 3; ++k)
            entered[static_cast<std::size_t>(k)] = texts[static_cast<std::size_t>(k)];
    }
    return entered;
}

// Works out the hour selection and the solar time line again from the clock text. Whatever changes
// the date, clock, place or solar switch has to end here, or the two would show an earlier state.
void PersonListModel::refreshClock() {
    state_.solarText.clear();
    const auto minutes = clockMinutes(state_.clockText);
    // With no readable clock time the hour selection stays as it is.
    if (!minutes) {
        if (state_.solarTimeOn) state_.solarText = "真太陽時：請在「時間」輸入出生的鐘錶時間。";
        return;
    }
    // The uncorrected hour is the starting value: 08:10 is 490 minutes, which gives hour 8. It
    // stays in use when the date is missing or the correction fails, with solarText saying why.
    int period = HourPeriod::ofClockHour(*minutes / 60).number();
    if (state_.solarTimeOn) {
        const auto date = enteredDate();
        if (!date) {
            state_.solarText = "真太陽時：請先選好出生的年、月、日。";
        } else {
            auto corrected = correctedBirth(*date, *minutes, state_.longitudeText, state_.zoneText);
            if (!corrected.ok()) {
                state_.solarText = "真太陽時：" + corrected.error();
            } else {
                const CorrectedBirth& birth = corrected.value();
                period = birth.hour.number();
                // Shows the corrected date as well as the hour, since the correction can move the
                // birth to a neighbouring day.
                state_.solarText = birth.steps + "，排盤以 " + gregorianDateText(birth.date) + " " +
                                   hourNames_(period);
            }
        }
    }
    selectHour(period);
}

void PersonListModel::chooseCalendar(EntryCalendar calendar) {
    if (calendar == state_.calendar) return;
    // Must be read before the calendar changes, because the same list texts mean another day in
    // the other calendar.
    const auto date = enteredDate();
    state_.calendar = calendar;
    EntryList& months = state_.lists[kMonthList];
    EntryList& days = state_.lists[kDayList];
    months.selected = -1;
    days.selected = -1;
    // An empty month list means no year has been chosen yet; the first year choice fills it.
    if (!months.items.empty()) fillMonthList();
    // A complete date is chosen again as the same day in the new calendar. Otherwise the day list
    // is emptied, as its length belonged to a month of the old calendar.
    if (date) {
        selectDate(*date);
    } else {
        days.items.clear();
        days.enabled = false;
        preview();
        refreshClock();
    }
}

void PersonListModel::setClockText(std::string text) {
    if (text == state_.clockText) return;
    state_.clockText = std::move(text);
    refreshClock();
}

void PersonListModel::setSolarTime(bool on) {
    state_.solarTimeOn = on;
    refreshClock();
}

// Copies the place into the longitude and zone texts. The correction reads those texts and not
// placeIndex, which only records the matching place.
void PersonListModel::choosePlace(int index) {
    const auto places = birthPlaces();
    if (index < 0 || index >= static_cast<int>(places.size())) return;
    const BirthPlace& place = places[static_cast<std::size_t>(index)];
    state_.placeIndex = index;
    state_.longitudeText = longitudeText(place.longitude);
    state_.zoneText = std::string(place.zone);
    refreshClock();
}

void PersonListModel::setLongitudeText(std::string text) {
    state_.longitudeText = std::move(text);
    const auto degrees = parseDecimal(state_.longitudeText);
    // A typed longitude that fits a listed place in the current zone selects that place; anything
    // else, unreadable text included, gives -1.
    state_.placeIndex = degrees ? birthPlaceAt(*degrees, state_.zoneText) : -1;
    refreshClock();
}

void PersonListModel::setZoneText(std::string text) {
    state_.zoneText = std::move(text);
    const auto degrees = parseDecimal(state_.longitudeText);
    state_.placeIndex = degrees ? birthPlaceAt(*degrees, state_.zoneText) : -1;
    refreshClock();
}

// Shows the chosen date in the other calendar: a lunar entry with its Gregorian date, a Gregorian
// entry with its lunar one. All three date lists must have a selection.
void PersonListModel::preview() {
    const EntryList& years = state_.lists[kYearList];
    const EntryList& months = state_.lists[kMonthList];
    const EntryList& days = state_.lists[kDayList];
    if (!years.hasSelection() || !months.hasSelection() || !days.hasSelection()) {
        state_.previewText = kNoPreviewText;
        return;
    }
    if (state_.calendar == EntryCalendar::Lunar) {
        const auto month = parseLunarMonth(months.selectedText());
        const int day = parseNumber(days.selectedText()).value_or(0);
        // An unreadable month is turned into a failure so that the one ok() test below covers it
        // together with a date the table does not have.
        const auto date = month ? gregorianOfLunarEntry(
                                      parseNumber(years.selectedText()).value_or(0), *month, day)
                                : Outcome<std::chrono::year_month_day>::failure("");
        state_.previewText = date.ok()
                                 ? "陰曆 " + months.selectedText() + "月" + std::to_string(day) +
                                       "日 ＝ 陽曆 " + gregorianDateText(date.value())
                                 : "陰曆：曆表中沒有這一天";
        return;
    }
    // The hour used here is the one given to the constructor, not the birth hour chosen in the
    // list.
    state_.previewText =
        lunarPreviewText(parseNumber(years.selectedText()).value_or(0),
                         parseNumber(months.selectedText()).value_or(0),
                         parseNumber(days.selectedText()).value_or(0), previewHour_);
}

std::string PersonListModel::sexCaption() const {
    return kSexCaptions[static_cast<std::size_t>(state_.sexButton)];
}

// Names the first list without a selection, in the order year, month, day, hour; an empty result
// means all four are chosen. The words in kWhat must keep the order of the lists.
std::string PersonListModel::unchosenList() const {
    constexpr std::array<const char*, 4> kWhat{"年", "月", "日", "時辰"};
    for (int i = kYearList; i <= kHourList; ++i) {
        if (!state_.lists[static_cast<std::size_t>(i)].hasSelection())
            return std::string("請在清單中選擇出生的") + kWhat[static_cast<std::size_t>(i)] + "。";
    }
    return {};
}

// The order of the checks decides which message appears when several things are wrong: the name,
// then an unchosen list, then the conversion of the birth, then the row as a whole.
Outcome<PersonRow> PersonListModel::enteredRow() const {
    using Result = Outcome<PersonRow>;
    auto name = checkEnteredName(state_.nameText, codec_);
    if (!name.ok()) return Result::failure(name.error());
    if (const std::string unchosen = unchosenList(); !unchosen.empty())
        return Result::failure(unchosen);
    auto birth = storedBirth(selectedTexts());
    if (!birth.ok()) return Result::failure(birth.error());
    const BirthTexts& b = birth.value();
    // A part that is not a number goes in as 0 and is left to the row check, the same one that
    // imported rows pass through.
    return checkedPersonRow({state_.nameText,
                             sexCaption(),
                             parseNumber(b[0]).value_or(0),
                             parseNumber(b[1]).value_or(0),
                             parseNumber(b[2]).value_or(0),
                             b[3],
                             {}},
                            hourNames_, codec_);
}

// The result is a position counted from 1 for use in messages, with 0 for no match, while except
// is an index from 0. Passing -1 leaves no row out.
int PersonListModel::sameRowAt(const PersonRow& row, int except) const {
    for (std::size_t k = 0; k < rows_.size(); ++k) {
        if (static_cast<int>(k) != except && rows_[k].fields == row.fields)
            return static_cast<int>(k) + 1;
    }
    return 0;
}

namespace {

std::string sameRowText(int position, const PersonRow& row) {
    return "清單第 " + std::to_string(position) + " 筆「" + row.field(1) + "」的資料與此相同";
}

}  // namespace

// Takes over rows that are already in the file. The selection is dropped before the buttons are
// set, because they depend on it.
void PersonListModel::saved(std::vector<PersonRow> rows) {
    rows_ = std::move(rows);
    state_.selectedRow = -1;
    enableRowButtons();
    startNewEntry();
}

Outcome<Done> PersonListModel::insert() {
    auto row = enteredRow();
    if (!row.ok()) return Outcome<Done>::failure(row.error());
    if (const int same = sameRowAt(row.value(), -1); same > 0)
        return Outcome<Done>::failure(sameRowText(same, row.value()) + "，未重複輸入。");
    // The change is made on a copy, so a failed write leaves the list as it was, still matching
    // what was last loaded or saved.
    std::vector<PersonRow> rows = rows_;
    rows.push_back(std::move(row).value());
    auto written = saveRows(rows);
    if (!written.ok()) return written;
    saved(std::move(rows));
    return Done{};
}

Outcome<Done> PersonListModel::modify() {
    // Kept here because saved() resets selectedRow, and the position is needed again for the
    // caption.
    const int at = state_.selectedRow;
    if (!selectedPerson()) return Outcome<Done>::failure("請先在清單中點選要修改的資料。");
    auto row = enteredRow();
    if (!row.ok()) return Outcome<Done>::failure(row.error());
    // The row being modified is left out of the comparison, or saving it unchanged would be
    // refused as a duplicate of itself.
    if (const int same = sameRowAt(row.value(), at); same > 0)
        return Outcome<Done>::failure(sameRowText(same, row.value()) + "，未修改。");
    std::vector<PersonRow> rows = rows_;
    rows[static_cast<std::size_t>(at)] = std::move(row).value();
    auto written = saveRows(rows);
    if (!written.ok()) return written;
    saved(std::move(rows));
    // The caption keeps the row's position until the window closes.
    state_.caption = std::to_string(at + 1);
    return Done{};
}

Outcome<Done> PersonListModel::remove() {
    const int at = state_.selectedRow;
    if (!selectedPerson()) return Outcome<Done>::failure("請先在清單中點選要刪除的資料。");
    std::vector<PersonRow> rows = rows_;
    // selectedPerson() has confirmed that the index lies inside rows_, which the copy matches.
    rows.erase(rows.begin() + at);
    auto written = saveRows(rows);
    if (!written.ok()) return written;
    saved(std::move(rows));
    return Done{};
}

// Null when no valid row is selected. The pointer leads into rows_ and must not be kept across a
// change to the rows.
const PersonRow* PersonListModel::selectedPerson() const {
    const int row = state_.selectedRow;
    if (row < 0 || row >= static_cast<int>(rows_.size())) return nullptr;
    return &rows_[static_cast<std::size_t>(row)];
}

namespace {

// The rows not yet in `held` nor earlier in `added`; `skipped` counts the others.
std::vector<PersonRow> newRows(const std::vector<PersonRow>& held, std::vector<PersonRow> added,
                               int& skipped) {
    // TAB never stands inside a field, so it keeps fields apart in the key.
    const auto key = [](const PersonRow& row) {
        std::string joined;
        for (const std::string& field : row.fields) joined += field + '\t';
        return joined;
    };
    std::unordered_set<std::string> seen;
    for (const PersonRow& row : held) seen.insert(key(row));
    std::vector<PersonRow> kept;
    for (PersonRow& row : added) {
        // insert() reports whether the key was new, and kept rows enter the set too. With A held
        // and A, B, B added, one B is kept and skipped rises by 2.
        if (seen.insert(key(row)).second) {
            kept.push_back(std::move(row));
        } else {
            ++skipped;
        }
    }
    return kept;
}

std::string tooManyRowsText(std::size_t held, std::size_t fit, std::size_t added) {
    return "使用者資料檔最多 " + std::to_string(kMaxUserFileBytes / (1024 * 1024)) +
           " MiB，清單現有 " + std::to_string(held) + " 筆，只能再加入 " + std::to_string(fit) +
           " 筆，這個檔案有 " + std::to_string(added) + " 筆可匯入的資料，全部未匯入。";
}

}  // namespace

// Adds the new rows of a CSV text in a single save. Refused and duplicate rows are reported and do
// not stop the others, but when the new rows do not all fit in the file, none is added.
Outcome<CsvImportResult> PersonListModel::importCsv(std::string_view text) {
    using Result = Outcome<CsvImportResult>;
    CsvPersons read = fromCsv(text, hourNames_, codec_);
    CsvImportResult result;
    result.refused = std::move(read.problems);
    std::vector<PersonRow> added = newRows(rows_, std::move(read.rows), result.duplicates);
    result.imported = static_cast<int>(added.size());
    // With nothing new the file is not written; the result still carries the refused rows and the
    // duplicate count.
    if (added.empty()) return result;
    const std::size_t fit = rowsThatFit(rows_, added, codec_);
    if (fit < added.size())
        return Result::failure(tooManyRowsText(rows_.size(), fit, added.size()));
    std::vector<PersonRow> rows = rows_;
    rows.insert(rows.end(), std::make_move_iterator(added.begin()),
                std::make_move_iterator(added.end()));
    auto written = saveRows(rows);
    if (!written.ok()) return Result::failure(written.error());
    // saved() is not used here, so the entry in progress and the selected row stay. The new rows
    // stand at the end, so selectedRow still points to the same person.
    rows_ = std::move(rows);
    enableRowButtons();
    return result;
}

// Loads a stored row into the entry. The date goes first and the hour last, since choosing a day
// is what fills an empty hour list.
void PersonListModel::clickRow(int row) {
    if (rows_.empty() || row < 0 || row >= static_cast<int>(rows_.size())) return;
    state_.selectedRow = row;
    for (int i = kMonthList; i <= kHourList; ++i)
        state_.lists[static_cast<std::size_t>(i)].enabled = true;
    enableRowButtons();
    const PersonRow& person = rows_[static_cast<std::size_t>(row)];
    state_.nameText = person.field(1);
    // Anything other than the first caption selects the second button.
    state_.sexButton = person.field(2) != kSexCaptions[0] ? 1 : 0;
    // The row holds the date and hour period already worked out, no clock time.
    state_.clockText.clear();
    // With a clock text still present, each date choice would set the hour from it; it is already
    // cleared, so the row's own hour can follow.
    selectRowDate(person);
    for (int s = 1; s <= HourNameList::size; ++s) {
        // The stored hour is found by its text. When no name matches, the hour selection stays as
        // it was.
        if (hourNames_(s) == person.field(6)) {
            EntryList& hours = state_.lists[kHourList];
            // The hour list is filled by the first day choice; a row whose date could not be
            // chosen may find it still empty.
            if (s <= static_cast<int>(hours.items.size())) listClick(kHourList, s - 1);
            break;
        }
    }
}

void PersonListModel::selectRowDate(const PersonRow& person) {
    const auto year = parseNumber(person.field(3));
    const auto month = parseNumber(person.field(4));
    const auto day = parseNumber(person.field(5));
    // The tests run from left to right, so the values are read only once all three exist, and
    // monthLength gets only a month from 1 to 12.
    const bool selectable = year && month && day && *year >= kFirstEntryYear &&
                            *year <= kLastEntryYear && *month >= 1 && *month <= 12 && *day >= 1 &&
                            *day <= monthLength(*year, *month);
    if (!selectable) {
        // A date the lists cannot show leaves them unselected, so 排盤 casts nothing from it.
        for (int i = kYearList; i <= kDayList; ++i)
            state_.lists[static_cast<std::size_t>(i)].selected = -1;
        preview();
        refreshClock();
        return;
    }
    selectDate(std::chrono::year{*year} / *month / *day);
}

// Chooses a Gregorian date in the lists, in the entry's calendar; a date the lists cannot show
// leaves the month and day unchosen.
void PersonListModel::selectDate(const std::chrono::year_month_day& date) {
    const int y = static_cast<int>(date.year());
    const int m = static_cast<int>(static_cast<unsigned>(date.month()));
    const int d = static_cast<int>(static_cast<unsigned>(date.day()));
    int year = y, day = d;
    std::string month = std::to_string(m);
    // The lunar year can differ from the Gregorian one: 1 January 1902 still belongs to lunar
    // 1901, which lies before the first year offered. A date lunarDateOf cannot convert gets year
    // 0 and ends in the same branch below.
    if (state_.calendar == EntryCalendar::Lunar) {
        const auto lunar = lunarDateOf(y, m, d);
        year = lunar ? lunar->year : 0;
        day = lunar ? lunar->day : 0;
        month = lunar ? lunarMonthText(lunar->month, lunar->leap) : std::string();
    }
    if (year < kFirstEntryYear || year > kLastEntryYear) {
        for (int i = kYearList; i <= kDayList; ++i)
            state_.lists[static_cast<std::size_t>(i)].selected = -1;
        preview();
        refreshClock();
        return;
    }
    // Year, month and day have to be chosen in this order, because each click prepares the list
    // that the next step searches. The year 1975 is index 73.
    listClick(kYearList, year - kFirstEntryYear);
    const auto& months = state_.lists[kMonthList].items;
    const auto at = std::find(months.begin(), months.end(), month);
    if (at == months.end()) return;
    listClick(kMonthList, static_cast<int>(at - months.begin()));
    if (day >= 1 && day <= static_cast<int>(state_.lists[kDayList].items.size()))
        listClick(kDayList, day - 1);
}

// Builds the person for a chart from the entry as it stands, without checking the name or saving a
// row. Empty when a list has no selection, the birth cannot be converted or the day does not
// exist.
std::optional<PersonEntry> PersonListModel::cast() const {
    for (const EntryList& list : state_.lists) {
        if (!list.hasSelection()) return std::nullopt;
    }
    const auto birth = storedBirth(selectedTexts());
    if (!birth.ok()) return std::nullopt;
    const BirthTexts& b = birth.value();
    PersonEntry person;
    person.name = state_.nameText;
    person.sex = state_.sexButton == 0 ? Sex::Male : Sex::Female;
    const int year = parseNumber(b[0]).value_or(0);
    const int month = parseNumber(b[1]).value_or(0);
    const int day = parseNumber(b[2]).value_or(0);
    person.birthDate = std::chrono::year{year} / month / day;
    for (int s = 1; s <= HourNameList::size; ++s) {
        // The hour comes back from storedBirth as text, so its number is found by comparing names.
        if (hourNames_(s) == b[3]) person.hour = HourPeriod::fromNumber(s);
    }
    // A year chosen after the day does not rebuild the day list, so 29 February may still be
    // selected in a common year; such a day does not exist and no chart is cast for it.
    if (!person.birthDate.ok()) return std::nullopt;
    return person;
}

// Follows the first steps of cast() to put the reason into words: an unchosen list first, then a
// failed lunar conversion or solar correction.
std::string PersonListModel::castProblem() const {
    if (std::string unchosen = unchosenList(); !unchosen.empty()) return unchosen;
    const auto birth = storedBirth(selectedTexts());
    return birth.ok() ? std::string() : birth.error();
}

// Derived entirely from rows_ and selectedRow, so it has to run after either of them changes.
void PersonListModel::enableRowButtons() {
    state_.label2Enabled = !rows_.empty();
    state_.command2Enabled = selectedPerson() != nullptr;
    state_.command3Enabled = selectedPerson() != nullptr;
}

// Clears only the name and disables the lists after the year. The selections, sex, calendar and
// clock text are kept, and choosing a year enables the months again.
void PersonListModel::startNewEntry() {
    state_.nameText.clear();
    state_.nameFocusWanted = true;
    for (int i = kMonthList; i <= kHourList; ++i)
        state_.lists[static_cast<std::size_t>(i)].enabled = false;
}

// Writes the file only; taking the rows over into rows_ is left to the caller once this succeeds.
Outcome<Done> PersonListModel::saveRows(const std::vector<PersonRow>& rows) {
    return saveUserFile(folder_, rows, codec_);
}

}  // namespace orv
