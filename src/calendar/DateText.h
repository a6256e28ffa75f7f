#pragma once
// How the program writes numbers and lunar dates in its texts.

#include <string>

#include "calendar/DateState.h"

namespace orv {

// ⟨n⟩: the number in decimal, preceded by one space when it is not negative.
std::string signedNumber(int n);
// The same put at the end of a text, for the texts a chart builds in place.
void appendSignedNumber(std::string& text, int n);

// "陰曆  西元 1975年  7月  15日 ", with "閏" before the month's number in a leap month.
std::string lunarDateText(const DateRecord& DateState);
void appendLunarDate(std::string& text, const DateRecord& DateState);

}  // namespace orv
