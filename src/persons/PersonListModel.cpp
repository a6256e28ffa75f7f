#include "persons/PersonListModel.h"

#include <utility>

#include "persons/BirthEntry.h"
#include "shared/NumberText.h"

namespace orv {
namespace {

constexpr std::array<const char*, 2> kSexCaptions{"男", "女"};

// Drop-down heights of the lists, in entries.
constexpr int kYearDrop = 30;
constexpr int kMonthDrop = 12;
// The year list opens here while no year is chosen.
constexpr int kYearOpenAt = 1975;

std::vector<std::string> numberTexts(int first, int last) {
    std::vector<std::string> texts;
    for (int n = first; n <= last; ++n) texts.push_back(std::to_string(n));
    return texts;
}

}  // namespace

const std::string& EntryList::selectedText() const {
    static const std::string none;
    return hasSelection() ? items[static_cast<std::size_t>(selected)] : none;
}

PersonListModel::PersonListModel(std::filesystem::path folder, const HourNameList& hourNames,
                                 int previewHour)
    : folder_(std::move(folder)), hourNames_(hourNames), previewHour_(previewHour) {
    for (int i = kMonthList; i <= kHourList; ++i)
        state_.lists[static_cast<std::size_t>(i)].enabled = false;
}

Outcome<Done> PersonListModel::load() {
    enableRowButtons();
    EntryList& years = state_.lists[kYearList];
    years.items = numberTexts(kFirstEntryYear, kLastEntryYear);
    years.dropItems = kYearDrop;
    years.openAt = kYearOpenAt - kFirstEntryYear;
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

void PersonListModel::activate() {
    if (activated_) return;
    activated_ = true;
    startNewEntry();
}

void PersonListModel::setName(std::string text) {
    state_.nameText = std::move(text);
}

void PersonListModel::chooseSex(int button) {
    if (button == 0 || button == 1) state_.sexButton = button;
}

void PersonListModel::chooseEntry(int list, int index) {
    if (list < kYearList || list > kHourList) return;
    const EntryList& entries = state_.lists[static_cast<std::size_t>(list)];
    if (!entries.enabled || index < 0 || index >= static_cast<int>(entries.items.size())) return;
    listClick(list, index);
}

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
            if (months.items.empty()) {
                months.items = numberTexts(1, 12);
                months.dropItems = kMonthDrop;
            }
            break;
        case kMonthList: {
            state_.EntryMonth = text;
            days.enabled = true;
            const int n = monthLength(parseNumber(state_.EntryYear).value_or(1),
                                      parseNumber(text).value_or(0));
            days.items = numberTexts(1, n);
            days.selected = -1;
            days.dropItems = n;
            break;
        }
        case kDayList:
            state_.EntryDay = text;
            hours.enabled = true;
            if (hours.items.empty()) {
                for (int s = 1; s <= HourNameList::size; ++s) hours.items.push_back(hourNames_(s));
                hours.dropItems = HourNameList::size;
            }
            break;
        default:
            state_.EntryHour = text;
            break;
    }
    preview();
}

void PersonListModel::preview() {
    const EntryList& years = state_.lists[kYearList];
    const EntryList& months = state_.lists[kMonthList];
    const EntryList& days = state_.lists[kDayList];
    if (!years.hasSelection() || !months.hasSelection() || !days.hasSelection()) {
        state_.previewText = kNoPreviewText;
        return;
    }
    state_.previewText =
        lunarPreviewText(parseNumber(years.selectedText()).value_or(0),
                         parseNumber(months.selectedText()).value_or(0),
                         parseNumber(days.selectedText()).value_or(0), previewHour_);
}

std::string PersonListModel::sexCaption() const {
    return kSexCaptions[static_cast<std::size_t>(state_.sexButton)];
}

Outcome<Done> PersonListModel::insert() {
    auto name = checkPersonName(state_.nameText, codec_);
    if (!name.ok()) return name;
    std::vector<PersonRow> rows = rows_;
    rows.push_back(PersonRow::of({state_.nameText, sexCaption(), state_.EntryYear,
                                  state_.EntryMonth, state_.EntryDay, state_.EntryHour}));
    auto saved = saveRows(rows);
    if (!saved.ok()) return saved;
    rows_ = std::move(rows);
    enableRowButtons();
    startNewEntry();
    return Done{};
}

Outcome<Done> PersonListModel::modify() {
    const int row = state_.selectedRow;
    if (row < 0 || row >= static_cast<int>(rows_.size())) return Done{};
    auto name = checkPersonName(state_.nameText, codec_);
    if (!name.ok()) return name;
    const auto& lists = state_.lists;
    std::vector<PersonRow> rows = rows_;
    rows[static_cast<std::size_t>(row)] =
        PersonRow::of({state_.nameText, sexCaption(), lists[kYearList].selectedText(),
                       lists[kMonthList].selectedText(), lists[kDayList].selectedText(),
                       lists[kHourList].selectedText()});
    auto saved = saveRows(rows);
    if (!saved.ok()) return saved;
    rows_ = std::move(rows);
    // The caption keeps the row's position until the window closes.
    state_.caption = std::to_string(row + 1);
    enableRowButtons();
    startNewEntry();
    return Done{};
}

Outcome<Done> PersonListModel::remove() {
    const int row = state_.selectedRow;
    if (row < 0 || row >= static_cast<int>(rows_.size())) return Done{};
    std::vector<PersonRow> rows = rows_;
    rows.erase(rows.begin() + row);
    auto saved = saveRows(rows);
    if (!saved.ok()) return saved;
    rows_ = std::move(rows);
    state_.selectedRow = -1;
    enableRowButtons();
    startNewEntry();
    return Done{};
}

void PersonListModel::clickRow(int row) {
    if (rows_.empty() || row < 0 || row >= static_cast<int>(rows_.size())) return;
    state_.selectedRow = row;
    for (int i = kMonthList; i <= kHourList; ++i)
        state_.lists[static_cast<std::size_t>(i)].enabled = true;
    enableRowButtons();
    const PersonRow& person = rows_[static_cast<std::size_t>(row)];
    state_.nameText = person.field(1);
    state_.sexButton = person.field(2) != kSexCaptions[0] ? 1 : 0;
    selectRowDate(person);
    for (int s = 1; s <= HourNameList::size; ++s) {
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
    const bool selectable = year && month && day && *year >= kFirstEntryYear &&
                            *year <= kLastEntryYear && *month >= 1 && *month <= 12 && *day >= 1 &&
                            *day <= monthLength(*year, *month);
    if (!selectable) {
        // A date the lists cannot show leaves them unselected, so 排盤 casts nothing from it.
        for (int i = kYearList; i <= kDayList; ++i)
            state_.lists[static_cast<std::size_t>(i)].selected = -1;
        preview();
        return;
    }
    listClick(kYearList, *year - kFirstEntryYear);
    listClick(kMonthList, *month - 1);
    listClick(kDayList, *day - 1);
}

std::optional<PersonEntry> PersonListModel::cast() const {
    for (const EntryList& list : state_.lists) {
        if (!list.hasSelection()) return std::nullopt;
    }
    const auto& lists = state_.lists;
    PersonEntry person;
    person.name = state_.nameText;
    person.sex = state_.sexButton == 0 ? Sex::Male : Sex::Female;
    const int year = parseNumber(lists[kYearList].selectedText()).value_or(0);
    const int month = parseNumber(lists[kMonthList].selectedText()).value_or(0);
    const int day = parseNumber(lists[kDayList].selectedText()).value_or(0);
    person.birthDate = std::chrono::year{year} / month / day;
    person.hour = HourPeriod::fromNumber(lists[kHourList].selected + 1);
    // A year chosen after the day does not rebuild the day list, so 29 February may still be
    // selected in a common year; such a day does not exist and no chart is cast for it.
    if (!person.birthDate.ok()) return std::nullopt;
    return person;
}

void PersonListModel::enableRowButtons() {
    const bool any = !rows_.empty();
    state_.label2Enabled = any;
    state_.command2Enabled = any;
    state_.command3Enabled = any;
}

void PersonListModel::startNewEntry() {
    state_.nameText.clear();
    state_.nameFocusWanted = true;
    for (int i = kMonthList; i <= kHourList; ++i)
        state_.lists[static_cast<std::size_t>(i)].enabled = false;
}

Outcome<Done> PersonListModel::saveRows(const std::vector<PersonRow>& rows) {
    return saveUserFile(folder_, rows, codec_);
}

}  // namespace orv
