/*
 * Turns an entered person into the six texts of a "User" row, or into the message that refuses it.
 * checkedPersonRow runs its tests in a fixed order (name, sex, calendar day, year range, hour
 * period) and returns at the first that fails, so a person with several faults gets one message.
 * The helpers above it quote the refused values and resolve the hour; nothing here reads or writes
 * a file.
 */
#include "persons/PersonRowCheck.h"

#include <chrono>
#include <cstdio>

#include "persons/BirthEntry.h"
#include "shared/NumberText.h"
#include "shared/Utf8.h"

namespace orv {
namespace {

// A field as a refusal quotes it: a garbage file's field may be long or hold control
// characters, neither of which belongs in a message.
std::string shownField(std::string_view field) {
    // Counted in characters, not bytes, so the cut never splits one: a field of 25 characters
    // shows 24 and the ellipsis.
    constexpr int kShownChars = 24;
    std::string shown;
    int count = 0;
    for (const std::string_view ch : utf8::chars(field)) {
        if (++count > kShownChars) {
            shown += "…";
            break;
        }
        shown += ch;
    }
    return "「" + utf8::withControlsShown(shown) + "」";
}

std::string dateText(const EnteredPerson& person) {
    if (!person.dateText.empty()) return shownField(person.dateText);
    char text[40];  // room for three ints of any size
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", person.year, person.month, person.day);
    return shownField(text);
}

bool isDay(const EnteredPerson& person) {
    // Zero and negative values must go before the casts to unsigned below. ok() then knows the
    // month lengths: 2023-02-29 fails, 2024-02-29 passes.
    if (person.month < 1 || person.day < 1) return false;
    const std::chrono::year_month_day date{std::chrono::year{person.year},
                                           std::chrono::month{static_cast<unsigned>(person.month)},
                                           std::chrono::day{static_cast<unsigned>(person.day)}};
    return date.ok();
}

// The hour period of a list text or of its number; 0 for neither.
int hourPeriod(std::string_view text, const HourNameList& hourNames) {
    // A number out of range is no refusal yet: "14" goes on to be compared with the list texts and
    // gives 0 if none matches.
    if (const auto number = parseNumber(text);
        number && *number >= 1 && *number <= HourNameList::size)
        return *number;
    for (int s = 1; s <= HourNameList::size; ++s) {
        if (hourNames(s) == text) return s;
    }
    return 0;
}

}  // namespace

Outcome<Done> checkEnteredName(std::string_view name, const Cp950Codec& codec) {
    // checkPersonName has no test for an empty name, so it is refused here.
    if (name.empty()) return Outcome<Done>::failure("沒有姓名。");
    return checkPersonName(name, codec);
}

Outcome<PersonRow> checkedPersonRow(const EnteredPerson& person, const HourNameList& hourNames,
                                    const Cp950Codec& codec) {
    using Result = Outcome<PersonRow>;
    auto name = checkEnteredName(person.name, codec);
    if (!name.ok()) return Result::failure(name.error());
    if (person.sex != "男" && person.sex != "女")
        return Result::failure("性別" + shownField(person.sex) + "應為男或女。");
    if (!isDay(person))
        return Result::failure("日期" + dateText(person) + "不是有效的西元日期 (YYYY-MM-DD)。");
    if (person.year < kFirstEntryYear || person.year > kLastEntryYear) {
        return Result::failure("年份 " + std::to_string(person.year) + " 不在 " +
                               std::to_string(kFirstEntryYear) + " 到 " +
                               std::to_string(kLastEntryYear) + " 年之間。");
    }
    const int period = hourPeriod(person.hour, hourNames);
    if (period == 0) {
        return Result::failure("時辰" + shownField(person.hour) +
                               "不是時辰清單中的一項，也不是 1 到 13。");
    }
    // Entries written differently end as equal fields: month 03 becomes "3", and hour "1" becomes
    // the same list text as choosing that period.
    return PersonRow::of({person.name, person.sex, std::to_string(person.year),
                          std::to_string(person.month), std::to_string(person.day),
                          hourNames(period)});
}

}  // namespace orv
