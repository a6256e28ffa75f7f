// The person list model's lunar entry, clock time and true solar time, and the dates the
// timeline moves the date bar to.

#include <gtest/gtest.h>

#include <algorithm>

#include "calendar/LunarCalendar.h"
#include "cp950/TextFile.h"
#include "mainwin/TimelineDates.h"
#include "persons/BirthEntry.h"
#include "persons/BirthPlaces.h"
#include "persons/PersonListModel.h"
#include "support/TestData.h"

namespace orv {
namespace {

// A person list model over an empty User file. The constructor writes the file first, then loads
// and activates, so a test begins with lists ready to choose from, as after opening the window.
struct Entry {
    Entry() : model(folder.path(), test::shippedNames().HourNames) {
        folder.write("User", "");
        EXPECT_TRUE(model.load().ok());
        model.activate();
    }
    // Gives the zero-based place of the first item equal to the text, or -1 when the list lacks
    // it.
    int indexOf(int list, const std::string& text) const {
        const auto& items = model.state().lists[static_cast<std::size_t>(list)].items;
        const auto at = std::find(items.begin(), items.end(), text);
        return at == items.end() ? -1 : static_cast<int>(at - items.begin());
    }
    void pick(int list, const std::string& text) {
        const int at = indexOf(list, text);
        // A failed assertion leaves pick() alone, not the calling test, which goes on with the
        // choice not made.
        ASSERT_GE(at, 0) << text;
        model.chooseEntry(list, at);
    }
    // Declared before model because members are built in this order and the model's constructor
    // needs the folder's path.
    test::TempFolder folder;
    PersonListModel model;
};

TEST(BirthEntryModel, LeapMonthsAppearOnlyWhereTheTableHasThem) {
    for (int year = kFirstEntryYear; year <= kLastEntryYear; ++year) {
        const auto items = lunarMonthItems(year);
        // Zero means no leap month. Otherwise the leap month follows the month it repeats: with
        // leap 4, months 1 to 4 take places 0 to 3 and 閏4 takes place 4, so the number itself is
        // the index.
        const int leap = leapMonthOf(year);
        ASSERT_EQ(items.size(), leap ? 13u : 12u) << year;
        if (leap) {
            EXPECT_EQ(items[static_cast<std::size_t>(leap)], "閏" + std::to_string(leap));
        }
    }
}

TEST(BirthEntryModel, SwitchingTheCalendarCarriesAWholeDateOver) {
    Entry e;
    e.pick(kYearList, "2001");
    e.pick(kMonthList, "6");
    e.pick(kDayList, "12");
    e.model.chooseCalendar(EntryCalendar::Lunar);
    // A reference into the model's live state, so the checks after the second switch see the new
    // texts.
    const auto& lists = e.model.state().lists;
    EXPECT_EQ(lists[kYearList].selectedText(), "2001");
    EXPECT_EQ(lists[kMonthList].selectedText(), "閏4");
    EXPECT_EQ(lists[kDayList].selectedText(), "21");
    e.model.chooseCalendar(EntryCalendar::Gregorian);
    EXPECT_EQ(lists[kMonthList].selectedText(), "6");
    EXPECT_EQ(lists[kDayList].selectedText(), "12");
}

TEST(BirthEntryModel, ALunarNewYearsDayInJanuaryIsStoredInTheGregorianYear) {
    Entry e;
    e.model.chooseCalendar(EntryCalendar::Lunar);
    e.model.setName("張三");
    e.pick(kYearList, "2004");
    e.pick(kMonthList, "1");
    e.pick(kDayList, "1");
    // 23:30 falls in the late 子 hour, yet the stored day stays the 22nd and does not move on to
    // the 23rd.
    e.model.setClockText("23:30");
    ASSERT_TRUE(e.model.insert().ok());
    // 2004's new year fell on 22 January.
    EXPECT_EQ(readFileBytes(e.folder.path() / "User").value(),
              test::codec().encode("張三\t男\t2004\t1\t22\t晚子(23:00-23:59)\r\n").value());
}

TEST(BirthEntryModel, AZoneTheDatabaseLacksIsRefusedOnCasting) {
    Entry e;
    e.pick(kYearList, "1990");
    e.pick(kMonthList, "5");
    e.pick(kDayList, "5");
    e.model.setClockText("08:00");
    e.model.setSolarTime(true);
    // The zone is taken as typed; the trouble shows in the solar time text and when cast() gives
    // nothing, with castProblem() naming the zone.
    e.model.setZoneText("Asia/Nowhere");
    EXPECT_EQ(e.model.state().placeIndex, -1);
    EXPECT_FALSE(e.model.cast().has_value());
    EXPECT_NE(e.model.castProblem().find("Asia/Nowhere"), std::string::npos);
    EXPECT_NE(e.model.state().solarText.find("Asia/Nowhere"), std::string::npos);
    // Typing a listed city's longitude and zone names the city.
    e.model.setZoneText("Asia/Hong_Kong");
    e.model.setLongitudeText("114.2");
    EXPECT_EQ(birthPlaces()[static_cast<std::size_t>(e.model.state().placeIndex)].name, "香港");
    EXPECT_TRUE(e.model.cast().has_value());
}

TEST(TimelineDates, AYearRowLandsAfterTheSpringBeginning) {
    using namespace std::chrono;
    // 15 January 2031 still carries 2030's year pillar: the date moves to 立春 of 2031.
    const auto date = dateInPillarYear(2031, year{2024} / 1 / 15, 7);
    ASSERT_TRUE(date);
    EXPECT_EQ(date->year(), year{2031});
    EXPECT_EQ(date->month(), February);
    // 立春 falls between 3 and 5 February depending on the year, hence a range.
    EXPECT_GE(date->day(), day{3});
    EXPECT_LE(date->day(), day{5});
    EXPECT_EQ(*dateInPillarYear(2031, year{2024} / 6 / 15, 7), year{2031} / 6 / 15);
    // 2031 is no leap year, so the 29th is drawn back to the 28th.
    EXPECT_EQ(*dateInPillarYear(2031, year{2024} / 2 / 29, 7), year{2031} / 2 / 28);
    // A year that cannot be served gives an empty result, so callers must test it before use.
    EXPECT_FALSE(dateInPillarYear(2050, year{2024} / 6 / 15, 7));
}

}  // namespace
}  // namespace orv
