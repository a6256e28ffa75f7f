/*
 * Builds number and lunar date texts by appending to a string, the returning forms being thin
 * wrappers over the appending ones.
 */
#include "calendar/DateText.h"

#include <charconv>

namespace orv {

std::string signedNumber(int n) {
    std::string text;
    appendSignedNumber(text, n);
    return text;
}

void appendSignedNumber(std::string& text, int n) {
    // Room for the longest 32-bit value, 11 characters with its sign or space. to_chars writes no
    // terminator, so the length comes from the end pointer.
    char digits[16];
    char* at = digits;
    if (n >= 0) *at++ = ' ';
    at = std::to_chars(at, digits + sizeof digits, n).ptr;
    text.append(digits, static_cast<std::size_t>(at - digits));
}

std::string lunarDateText(const DateRecord& d) {
    std::string text;
    appendLunarDate(text, d);
    return text;
}

void appendLunarDate(std::string& text, const DateRecord& d) {
    text += "陰曆  西元";
    appendSignedNumber(text, d.LunarYear);
    text += "年 ";
    if (d.LeapFlag == 2) text += "閏";
    appendSignedNumber(text, d.LunarMonth);
    text += "月 ";
    appendSignedNumber(text, d.LunarDay);
    text += "日 ";
}

}  // namespace orv
