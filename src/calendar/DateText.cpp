#include "calendar/DateText.h"

namespace orv {

std::string signedNumber(int n) {
    std::string text = std::to_string(n);
    if (n >= 0) text.insert(0, 1, ' ');
    return text;
}

std::string lunarDateText(const DateRecord& d) {
    std::string text = "陰曆  西元";
    text += signedNumber(d.LunarYear);
    text += "年 ";
    if (d.LeapFlag == 2) text += "閏";
    text += signedNumber(d.LunarMonth);
    text += "月 ";
    text += signedNumber(d.LunarDay);
    text += "日 ";
    return text;
}

}  // namespace orv
