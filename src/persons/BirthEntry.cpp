#include "persons/BirthEntry.h"

#include "calendar/DateText.h"
#include "calendar/LunarCalendar.h"

namespace orv {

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
