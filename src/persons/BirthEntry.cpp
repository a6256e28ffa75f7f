#include "persons/BirthEntry.h"

#include "calendar/DateText.h"
#include "calendar/LunarCalendar.h"

namespace orv {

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
    convertDate(date, pillars);
    return lunarDateText(date);
}

}  // namespace orv
