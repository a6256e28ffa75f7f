#pragma once
// The one check a person passes before "User" holds them, whichever way they came in: a row of
// an imported CSV file or the person window's entry. Both refuse the same rows with the same
// words.

#include <string>
#include <string_view>

#include "cp950/Cp950.h"
#include "engine/Names.h"
#include "persons/UserFile.h"
#include "shared/Outcome.h"

namespace orv {

// A person as entered, Gregorian date and all, before any check.
struct EnteredPerson {
    std::string name;
    std::string sex;  // 男 or 女
    int year = 0;
    int month = 0;
    int day = 0;
    std::string hour;  // a text of the hour list, or its number, 1 早子 to 13 晚子
    // The date as it was written, for the message that refuses it; YYYY-MM-DD when empty.
    std::string dateText;
};

// A name a person may be stored under: not empty, and one "User" can hold (checkPersonName).
Outcome<Done> checkEnteredName(std::string_view name, const Cp950Codec& codec);

// The row "User" stores for the person (the numbers without leading zeros, the hour period as
// the list's text), or why not: the name (checkEnteredName), a sex other than 男 or 女, a day
// the calendar does not have, a year the lists do not offer, an hour period that is neither a
// list text nor 1..13. The message is a sentence without the line it came from.
Outcome<PersonRow> checkedPersonRow(const EnteredPerson& person, const HourNameList& hourNames,
                                    const Cp950Codec& codec);

}  // namespace orv
