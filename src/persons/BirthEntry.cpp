#include "persons/BirthEntry.h"

#include "calendar/LunarCalendar.h"

namespace orv {
namespace {

// A non-negative number as the preview writes it: its digits after one space for the sign.
std::string signPlaced(int n) {
    return (n < 0 ? "" : " ") + std::to_string(n);
}

}  // namespace

std::optional<int> entryNumber(std::string_view text) {
    if (text.empty() || text.size() > 6) return std::nullopt;
    int n = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

std::string lunarPreviewText(int year, int month, int day, int hour) {
    DateRecord date;
    date.SolarYear = year;
    date.SolarMonth = month;
    date.SolarDay = day;
    date.Hour = hour;
    PillarTable pillars;
    DateConvert(date, pillars);
    return "陰曆  西元" + signPlaced(date.LunarYear) + "年 " + (date.LeapFlag == 2 ? "閏" : "") +
           signPlaced(date.LunarMonth) + "月 " + signPlaced(date.LunarDay) + "日 ";
}

}  // namespace orv
