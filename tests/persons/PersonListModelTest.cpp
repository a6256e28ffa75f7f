#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "cp950/TextFile.h"
#include "persons/BirthEntry.h"
#include "persons/PersonCsv.h"
#include "persons/PersonListModel.h"
#include "support/TestData.h"

namespace orv {
namespace {

using test::codec;

std::string big5(const std::string& utf8) {
    return codec().encode(utf8).value();
}

// Reads the file raw, so that line ends and unreadable bytes are compared too and not just the
// fields.
std::string userBytes(const test::TempFolder& folder) {
    return readFileBytes(folder.path() / "User").value();
}

// A person window over a User file with the given lines, loaded and activated as on opening.
struct OpenWindow {
    // previewHour is the clock hour at which the lunar preview converts the date. The file has to
    // be written before load() reads it.
    explicit OpenWindow(const std::string& userFile, int previewHour = 0)
        : model(folder.path(), test::shippedNames().HourNames, previewHour) {
        folder.write("User", userFile);
        EXPECT_TRUE(model.load().ok());
        model.activate();
    }
    // Chooses a date through the lists as a user does: year, month, day, then the hour.
    void enterDate(int year, int month, int day, int hourIndex) {
        // Lists count from zero, so 1975 is place 73 and August is place 7. The order matters: the
        // month list is off until a year is chosen, a new month refills the day list and drops its
        // choice, and the hour list is filled once a day is chosen.
        model.chooseEntry(kYearList, year - kFirstEntryYear);
        model.chooseEntry(kMonthList, month - 1);
        model.chooseEntry(kDayList, day - 1);
        // A negative index leaves the hour unchosen; otherwise it is a place in the hour list, 0
        // for early 子 to 12 for late 子, not a clock hour.
        if (hourIndex >= 0) model.chooseEntry(kHourList, hourIndex);
    }
    const EntryList& list(int i) const { return model.state().lists[static_cast<std::size_t>(i)]; }

    // Must stay above model, whose constructor takes the folder's path.
    test::TempFolder folder;
    PersonListModel model;
};

// UTF-8 and without a line end: tests pass it through big5() and add the line end themselves. The
// two spaces after 丑 belong to the hour text, which is matched whole.
const std::string kLeeLine = "李大同\t男\t1975\t8\t21\t丑  (01:00-02:59)";

TEST(PersonList, OpeningAnEmptyFileGivesAnEmptyListWithModifyAndDeleteOff) {
    OpenWindow w("");
    EXPECT_TRUE(w.model.rows().empty());
    EXPECT_FALSE(w.model.state().label2Enabled);
    EXPECT_FALSE(w.model.state().command2Enabled);
    EXPECT_FALSE(w.model.state().command3Enabled);
    // Both ends count: 2044 - 1902 + 1 = 143.
    EXPECT_EQ(w.list(kYearList).items.size(), 143u);
    EXPECT_EQ(w.list(kYearList).items.front(), "1902");
    EXPECT_EQ(w.list(kYearList).items.back(), "2044");
    EXPECT_EQ(w.list(kYearList).dropItems, 30);
    // openAt is the place the list shows when it opens, here 1975 at place 73.
    EXPECT_EQ(w.list(kYearList).items[static_cast<std::size_t>(w.list(kYearList).openAt)], "1975");
    EXPECT_TRUE(w.list(kYearList).enabled);
    EXPECT_FALSE(w.list(kMonthList).enabled);
    EXPECT_EQ(w.model.state().caption, "使用者資料");
    EXPECT_EQ(w.model.state().previewText, "輸入陽曆可轉換陰曆");
}

TEST(PersonList, OnlyTheFirstActivationStartsANewEntry) {
    OpenWindow w(big5(kLeeLine) + "\r\n");
    EXPECT_TRUE(w.model.state().nameFocusWanted);
    // Clears the request for focus, so that a later true could come just from a second activation.
    w.model.focusTaken();
    w.model.setName("王小明");
    w.model.chooseSex(1);
    w.enterDate(1980, 3, 4, 5);
    // A copy, not a reference: the model changes its state in place, and a reference would compare
    // the lists with themselves.
    const PersonListState before = w.model.state();
    // Back from another window: what was typed and chosen stays, and the focus is not moved.
    w.model.activate();
    EXPECT_EQ(w.model.state().nameText, "王小明");
    EXPECT_EQ(w.model.state().sexButton, 1);
    EXPECT_EQ(w.model.state().lists, before.lists);
    EXPECT_FALSE(w.model.state().nameFocusWanted);
    ASSERT_TRUE(w.model.cast().has_value());
    EXPECT_EQ(w.model.cast()->birthDate, std::chrono::year{1980} / 3 / 4);
    // A row chosen afterwards still fills the entry from the row.
    w.model.clickRow(0);
    w.model.activate();
    EXPECT_EQ(w.model.state().nameText, "李大同");
}

// The window saves only a row the CSV import would take too, refused with the words the import
// uses; an entry whose lists are not all chosen is no person to cast and is refused as well.
TEST(PersonList, InsertRefusesEveryRowTheCsvImportRefusesWithTheSameWords) {
    struct Case {
        const char* what;
        std::string name;
        std::array<int, 4> date;  // year, month, day, hour index; 0 leaves a list unchosen
        const char* csvRow;       // the same person as a CSV row, or null
        const char* because;
    };
    const Case cases[] = {
        {"an empty form", "", {0, 0, 0, 0}, ",男,,", "沒有姓名"},
        {"a date and no name", "", {1975, 8, 21, 2}, ",男,1975-08-21,2", "沒有姓名"},
        {"a name alone", "王小明", {0, 0, 0, 0}, nullptr, "年"},
        {"no day", "王小明", {1975, 8, 0, 0}, nullptr, "日"},
        {"no hour", "王小明", {1975, 8, 21, 0}, nullptr, "時辰"},
        {"a control character",
         "王\x07小明",
         {1975, 8, 21, 2},
         "王\x07小明,男,1975-08-21,2",
         "U+0007"},
        {"a tag character",
         "王\U000E0027小明",
         {1975, 8, 21, 2},
         "王\U000E0027小明,男,1975-08-21,2",
         "U+E0027"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenWindow w(big5(kLeeLine) + "\r\n");
        w.model.setName(c.name);
        if (c.date[0] > 0) w.model.chooseEntry(kYearList, c.date[0] - kFirstEntryYear);
        if (c.date[1] > 0) w.model.chooseEntry(kMonthList, c.date[1] - 1);
        if (c.date[2] > 0) w.model.chooseEntry(kDayList, c.date[2] - 1);
        if (c.date[3] > 0) w.model.chooseEntry(kHourList, c.date[3] - 1);
        const auto inserted = w.model.insert();
        ASSERT_FALSE(inserted.ok());
        EXPECT_NE(inserted.error().find(c.because), std::string::npos) << inserted.error();
        EXPECT_EQ(w.model.rows().size(), 1u);
        EXPECT_EQ(userBytes(w.folder), big5(kLeeLine) + "\r\n");
        EXPECT_EQ(w.model.state().nameText, c.name) << "the entry stays for correcting";
        if (c.csvRow) {
            const CsvPersons csv = fromCsv(c.csvRow, test::shippedNames().HourNames, codec());
            ASSERT_EQ(csv.problems.size(), 1u);
            EXPECT_EQ(csv.problems[0].what, "第 1 行：" + inserted.error());
        }
    }
}

// 輸入 twice, or 輸入 of a row the list already has, adds no second row.
TEST(PersonList, InsertAddsNoRowTheListAlreadyHas) {
    OpenWindow w(big5(kLeeLine) + "\r\n");
    w.model.setName("王小明");
    w.enterDate(1980, 3, 4, 5);
    ASSERT_TRUE(w.model.insert().ok());
    EXPECT_EQ(w.model.state().nameText, "") << "a new entry starts";
    const auto again = w.model.insert();
    ASSERT_FALSE(again.ok());
    EXPECT_NE(again.error().find("沒有姓名"), std::string::npos) << again.error();

    w.model.clickRow(0);
    const auto copy = w.model.insert();
    ASSERT_FALSE(copy.ok());
    EXPECT_NE(copy.error().find("第 1 筆「李大同」"), std::string::npos) << copy.error();
    EXPECT_NE(copy.error().find("相同"), std::string::npos) << copy.error();
    EXPECT_EQ(w.model.rows().size(), 2u);
    EXPECT_EQ(userBytes(w.folder),
              big5(kLeeLine) + "\r\n" + big5("王小明\t男\t1980\t3\t4\t巳  (09:00-10:59)") + "\r\n");
}

TEST(PersonList, InsertAfterChoosingEveryListStoresTheChosenTexts) {
    OpenWindow w(big5(kLeeLine) + "\r\n");
    w.model.setName("陳美");
    w.model.chooseSex(1);
    // Hour place 12 is the thirteenth item, late 子. 2000 is a leap year, so the day list reaches
    // 29.
    w.enterDate(2000, 2, 29, 12);
    ASSERT_TRUE(w.model.insert().ok());
    EXPECT_EQ(userBytes(w.folder),
              big5(kLeeLine) + "\r\n" + big5("陳美\t女\t2000\t2\t29\t晚子(23:00-23:59)") + "\r\n");
}

TEST(PersonList, RefusedNamesAndFailedSavesChangeNothing) {
    OpenWindow w(big5(kLeeLine) + "\r\n");
    const std::string before = userBytes(w.folder);
    for (const char* name : {"王\t小明", "王\r\n小明", "王小😀"}) {
        SCOPED_TRACE(name);
        w.model.setName(name);
        const auto inserted = w.model.insert();
        EXPECT_FALSE(inserted.ok());
        EXPECT_NE(inserted.error().find("姓名"), std::string::npos);
        EXPECT_EQ(w.model.rows().size(), 1u);
        EXPECT_EQ(w.model.state().nameText, name) << "the typed name stays for correcting";
        w.model.clickRow(0);
        w.model.setName(name);
        EXPECT_FALSE(w.model.modify().ok());
        EXPECT_EQ(w.model.rows()[0].field(1), "李大同");
    }
    EXPECT_EQ(userBytes(w.folder), before);

    PersonListModel lost(w.folder.path() / "gone", test::shippedNames().HourNames);
    EXPECT_FALSE(lost.load().ok());
    lost.setName("王小明");
    lost.chooseEntry(kYearList, 0);
    lost.chooseEntry(kMonthList, 0);
    lost.chooseEntry(kDayList, 0);
    lost.chooseEntry(kHourList, 0);
    const auto inserted = lost.insert();
    ASSERT_FALSE(inserted.ok());
    EXPECT_NE(inserted.error().find("User"), std::string::npos) << inserted.error();
    EXPECT_TRUE(lost.rows().empty());
}

// Another person's line is written back byte for byte by an insert: a line the program could
// not hold is reported at load and never stops the save, and a character with a second Big5
// code keeps the code it was read with.
TEST(PersonList, InsertKeepsEveryOtherLineAsItWasRead) {
    // F9F9 and A2A4 are both "═"; the codec writes it as A2A4.
    ASSERT_EQ(codec().encode(codec().decode("\xF9\xF9").value()).value(), "\xA2\xA4");
    struct Case {
        const char* what;
        std::string line;
        std::vector<int> problemLines;
    };
    const Case cases[] = {
        {"a stray CR", big5("王五\t男\t1980") + "\r\r\n", {2}},
        {"F9F9 in a name", "\xF9\xF9" + big5("\t女\t1980\t1\t1\t") + "\r\n", {}},
        {"bytes that are not Big5", "\xFF\xFF" + big5("\t女") + "\r\n", {2}},
        {"fields past the sixth", big5(kLeeLine + "\t備註") + "\r\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = big5(kLeeLine) + "\r\n" + c.line;
        OpenWindow w(before);
        std::vector<int> problemLines;
        for (const FileProblem& p : w.model.loadProblems()) problemLines.push_back(p.line);
        EXPECT_EQ(problemLines, c.problemLines);
        w.model.setName("abc");
        w.enterDate(1990, 1, 1, 0);
        const auto inserted = w.model.insert();
        ASSERT_TRUE(inserted.ok()) << inserted.error();
        EXPECT_EQ(userBytes(w.folder),
                  before + big5("abc\t男\t1990\t1\t1\t早子(00:00-00:59)") + "\r\n");
    }
}

// The row a user changes is written as the program writes any row; the others stay as read.
TEST(PersonList, ModifyingALineWithAStrayCarriageReturnWritesItClean) {
    const std::string other = "\xF9\xF9" + big5("\t女") + "\r\n";
    OpenWindow w(big5("王五\t男\t1980\t1\t1") + "\r\r\n" + other);
    w.model.clickRow(0);
    EXPECT_EQ(w.model.state().nameText, "王五");
    w.model.setName("王六");
    // The line has no hour period: it is no person to cast, and is saved only with one.
    EXPECT_FALSE(w.model.modify().ok());
    w.model.chooseEntry(kHourList, 1);
    const auto modified = w.model.modify();
    ASSERT_TRUE(modified.ok()) << modified.error();
    EXPECT_EQ(userBytes(w.folder),
              big5("王六\t男\t1980\t1\t1\t丑  (01:00-02:59)") + "\r\n" + other);
}

TEST(PersonList, FebruaryFollowsTheGregorianLeapRule) {
    struct Case {
        int year;
        std::size_t days;
    };
    // 2000 is the one century year within 1902 to 2044, and it is a leap year because 400 divides
    // it.
    for (const Case c : {Case{2000, 29}, Case{2004, 29}, Case{2001, 28}, Case{2005, 28},
                         Case{1904, 29}, Case{2044, 29}, Case{1902, 28}}) {
        SCOPED_TRACE(c.year);
        OpenWindow w("");
        w.model.chooseEntry(kYearList, c.year - kFirstEntryYear);
        w.model.chooseEntry(kMonthList, 1);
        EXPECT_EQ(w.list(kDayList).items.size(), c.days);
        EXPECT_EQ(w.list(kDayList).dropItems, static_cast<int>(c.days));
        EXPECT_EQ(w.list(kDayList).items.back(), std::to_string(c.days));
    }
    struct Month {
        int month;
        std::size_t days;
    };
    OpenWindow w("");
    w.model.chooseEntry(kYearList, 2001 - kFirstEntryYear);
    // The same window serves for these months, so each choice must replace the day list left by
    // the month before.
    for (const Month m : {Month{1, 31}, Month{4, 30}, Month{7, 31}, Month{8, 31}, Month{9, 30},
                          Month{11, 30}, Month{12, 31}}) {
        w.model.chooseEntry(kMonthList, m.month - 1);
        EXPECT_EQ(w.list(kDayList).items.size(), m.days) << "month " << m.month;
    }
}

// A new year does not refill the day list, so a day that year lacks can stay chosen. cast()
// therefore has to check the whole date and give nothing for 29 February 2001.
TEST(PersonList, TwentyNinthOfFebruaryLeftInACommonYearCastsNothing) {
    OpenWindow w("");
    w.model.chooseEntry(kYearList, 2000 - kFirstEntryYear);
    w.model.chooseEntry(kMonthList, 1);
    w.model.chooseEntry(kDayList, 28);
    w.model.chooseEntry(kHourList, 0);
    ASSERT_EQ(w.model.cast()->birthDate, std::chrono::year{2000} / 2 / 29);
    w.model.chooseEntry(kYearList, 2001 - kFirstEntryYear);  // the day list keeps its 29
    EXPECT_FALSE(w.model.cast().has_value());
}

TEST(PersonList, ListsFillInStepWithTheChoices) {
    OpenWindow w("");
    // A choice in a list that is switched off is ignored, not stored for later.
    w.model.chooseEntry(kMonthList, 0);  // disabled until a year is chosen
    EXPECT_FALSE(w.list(kMonthList).hasSelection());

    w.model.chooseEntry(kYearList, 1975 - kFirstEntryYear);
    EXPECT_TRUE(w.list(kMonthList).enabled);
    EXPECT_EQ(w.list(kMonthList).items.size(), 12u);
    EXPECT_EQ(w.list(kMonthList).dropItems, 12);
    EXPECT_EQ(w.model.state().previewText, "陰曆");
    EXPECT_TRUE(w.list(kHourList).items.empty());

    // Places 7 and 20 are August and the 21st. The day is the choice that completes the preview
    // and fills the hour list.
    w.model.chooseEntry(kMonthList, 7);
    w.model.chooseEntry(kDayList, 20);
    EXPECT_EQ(w.model.state().previewText, "陰曆  西元 1975年  7月  15日 ");
    ASSERT_EQ(w.list(kHourList).items.size(), 13u);
    EXPECT_EQ(w.list(kHourList).items.front(), "早子(00:00-00:59)");
    EXPECT_EQ(w.list(kHourList).items.back(), "晚子(23:00-23:59)");
    EXPECT_EQ(w.list(kHourList).dropItems, 13);

    // A new month empties the day list and the preview waits for a day again.
    w.model.chooseEntry(kMonthList, 1);
    EXPECT_FALSE(w.list(kDayList).hasSelection());
    EXPECT_EQ(w.list(kDayList).items.size(), 28u);
    EXPECT_EQ(w.model.state().previewText, "陰曆");
    EXPECT_EQ(w.model.state().EntryDay, "21") << "the last choice stays for 輸入";
}

TEST(PersonList, PreviewConvertsAtTheHourTheChartHolds) {
    // hour is a clock hour from 0 to 23. Hour 22 still gives the 15th and hour 23 the 16th; on 1
    // February 1984 the same step crosses the new year, from day 30 of month 12 of 1983 to day 1
    // of month 1 of 1984.
    struct Case {
        int year, month, day, hour;
        const char* text;
    };
    const Case cases[] = {
        {1975, 8, 21, 0, "陰曆  西元 1975年  7月  15日 "},
        {1975, 8, 21, 22, "陰曆  西元 1975年  7月  15日 "},
        {1975, 8, 21, 23, "陰曆  西元 1975年  7月  16日 "},  // late 子 counts as the next day
        {2023, 4, 1, 0, "陰曆  西元 2023年 閏 2月  11日 "},
        {1984, 2, 1, 0, "陰曆  西元 1983年  12月  30日 "},
        {1984, 2, 1, 23, "陰曆  西元 1984年  1月  1日 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        OpenWindow w("", c.hour);
        // The hour list is left unchosen: the preview takes its hour from the window's
        // previewHour.
        w.enterDate(c.year, c.month, c.day, -1);
        EXPECT_EQ(w.model.state().previewText, c.text);
        // The free function must give the very text the model shows, spaces included.
        EXPECT_EQ(lunarPreviewText(c.year, c.month, c.day, c.hour), c.text);
    }
}

TEST(PersonList, CastNeedsAllFourListsAndGivesTheHourIndex) {
    OpenWindow w("");
    w.model.setName("李大同");
    w.enterDate(1975, 8, 21, -1);
    EXPECT_FALSE(w.model.cast().has_value()) << "hour not chosen";

    // Both ends of the list and their neighbours. Hour periods are numbered from 1, so place 12
    // becomes period 13.
    for (int hourIndex : {0, 1, 11, 12}) {
        SCOPED_TRACE(hourIndex);
        w.model.chooseEntry(kHourList, hourIndex);
        const auto person = w.model.cast();
        ASSERT_TRUE(person.has_value());
        EXPECT_EQ(*person, (PersonEntry{"李大同", Sex::Male, std::chrono::year{1975} / 8 / 21,
                                        HourPeriod::fromNumber(hourIndex + 1)}));
    }
    w.model.chooseSex(1);
    EXPECT_EQ(w.model.cast()->sex, Sex::Female);
    // Choosing a month drops the day even when the new month has that day too, so cast() gives
    // nothing until a day is chosen again.
    w.model.chooseEntry(kMonthList, 1);
    EXPECT_FALSE(w.model.cast().has_value()) << "the day was lost with the new month";
}

TEST(PersonList, RowClickFillsTheEntriesAndInsertThenCopiesThePerson) {
    OpenWindow w(big5("陳美\t女\t2000\t2\t29\t晚子(23:00-23:59)") + "\r\n");
    w.model.clickRow(0);
    const auto& s = w.model.state();
    EXPECT_EQ(s.nameText, "陳美");
    EXPECT_EQ(s.sexButton, 1);
    EXPECT_EQ(w.list(kYearList).selectedText(), "2000");
    EXPECT_EQ(w.list(kMonthList).selectedText(), "2");
    EXPECT_EQ(w.list(kDayList).items.size(), 29u);
    EXPECT_EQ(w.list(kDayList).selectedText(), "29");
    EXPECT_EQ(w.list(kHourList).selected, 12);
    EXPECT_TRUE(w.list(kHourList).enabled);
    EXPECT_NE(s.previewText, "陰曆");

    // The same person again is refused; under another name the row is copied.
    EXPECT_FALSE(w.model.insert().ok());
    w.model.setName("陳美美");
    ASSERT_TRUE(w.model.insert().ok());
    ASSERT_EQ(w.model.rows().size(), 2u);
    EXPECT_EQ(w.model.rows()[1].fields,
              (std::vector<std::string>{"陳美美", "女", "2000", "2", "29", "晚子(23:00-23:59)"}));
}

TEST(PersonList, RowsTheListsCannotShowLeaveThemUnselected) {
    struct Case {
        const char* line;
    };
    // The dates are missing, not numbers, just outside the years offered (1901 and 2045), or
    // impossible, such as month 13, day 0 or 29 February 2001.
    const Case cases[] = {
        {"短\t男\t1975"},
        {"舊\t男\t1901\t8\t21\t丑  (01:00-02:59)"},
        {"遠\t男\t2045\t8\t21\t丑  (01:00-02:59)"},
        {"字\t男\tabcd\t8\t21\t丑  (01:00-02:59)"},
        {"負\t男\t1975\t-8\t21\t丑  (01:00-02:59)"},
        {"月\t男\t1975\t13\t1\t丑  (01:00-02:59)"},
        {"閏\t男\t2001\t2\t29\t丑  (01:00-02:59)"},
        {"零\t男\t1975\t8\t0\t丑  (01:00-02:59)"},
        {"空\t\t\t\t\t"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        OpenWindow w(big5(kLeeLine) + "\r\n" + big5(c.line) + "\r\n");
        // The good row is clicked first so that the lists hold a full date. The odd row must then
        // clear year, month and day together; otherwise the first person's date would stay on show
        // under another name.
        w.model.clickRow(0);
        ASSERT_TRUE(w.model.cast().has_value());
        w.model.clickRow(1);
        EXPECT_FALSE(w.list(kYearList).hasSelection());
        EXPECT_FALSE(w.list(kMonthList).hasSelection());
        EXPECT_FALSE(w.list(kDayList).hasSelection());
        EXPECT_EQ(w.model.state().previewText, "陰曆");
        EXPECT_FALSE(w.model.cast().has_value());
        // Saving after another change keeps the odd line as it was read.
        w.model.clickRow(0);
        // The name is the one the row already has, so the save is forced while the expected bytes
        // stay the same.
        w.model.setName("李大同");
        ASSERT_TRUE(w.model.modify().ok());
        EXPECT_EQ(userBytes(w.folder), big5(kLeeLine) + "\r\n" + big5(c.line) + "\r\n");
    }
}

TEST(PersonList, AnUnknownHourTextKeepsTheHourSelection) {
    OpenWindow w(big5(kLeeLine) + "\r\n" + big5("舊\t男\t1980\t1\t2\t子時") + "\r\n");
    w.model.clickRow(0);
    // The first row's 丑 is place 1. The second row's 子時 matches no item, so its click moves the
    // date lists and leaves the hour where it was.
    ASSERT_EQ(w.list(kHourList).selected, 1);
    w.model.clickRow(1);
    EXPECT_EQ(w.list(kYearList).selectedText(), "1980");
    EXPECT_EQ(w.list(kHourList).selected, 1);
}

TEST(PersonList, ModifyRewritesTheSelectedRowAndShowsItsPosition) {
    OpenWindow w(big5(kLeeLine) + "\r\n" + big5("王五\t男\t1980\t1\t2\t寅  (03:00-04:59)") +
                 "\r\n");
    w.model.modify();  // nothing selected: nothing happens
    EXPECT_EQ(w.model.state().caption, "使用者資料");

    // The click loads the row's date into the lists. modify() writes all six fields from the
    // entry, so the date comes through although the test does not choose it.
    w.model.clickRow(1);
    w.model.setName("王五郎");
    w.model.chooseSex(1);
    w.model.chooseEntry(kHourList, 12);
    ASSERT_TRUE(w.model.modify().ok());
    // The caption counts rows from 1, so the row at place 1 shows 2.
    EXPECT_EQ(w.model.state().caption, "2");
    EXPECT_EQ(userBytes(w.folder),
              big5(kLeeLine) + "\r\n" + big5("王五郎\t女\t1980\t1\t2\t晚子(23:00-23:59)") + "\r\n");
}

TEST(PersonList, DeletingTheLastRowEmptiesTheFileAndSwitchesOffModifyAndDelete) {
    // The empty line at the end is no row, and it is not written back either: the file ends with
    // no bytes at all.
    OpenWindow w(big5(kLeeLine) + "\r\n\r\n");
    w.model.remove();  // nothing selected
    EXPECT_EQ(w.model.rows().size(), 1u);
    w.model.clickRow(0);
    ASSERT_TRUE(w.model.remove().ok());
    EXPECT_TRUE(w.model.rows().empty());
    EXPECT_EQ(userBytes(w.folder), "");
    EXPECT_FALSE(w.model.state().command2Enabled);
    EXPECT_FALSE(w.model.state().command3Enabled);
    EXPECT_FALSE(w.model.state().label2Enabled);
    // -1 stands for no selected row, the state in which modify() and remove() do nothing.
    EXPECT_EQ(w.model.state().selectedRow, -1);
    w.model.clickRow(0);  // an empty list ignores clicks
    EXPECT_EQ(w.model.state().selectedRow, -1);
}

// 修改 and 刪除 act on the selected row alone, and are off while none is: after a 修改 the entry
// is new and nothing is selected, so a second 修改 cannot save an emptied form over the row.
TEST(PersonList, ModifyAndDeleteActOnlyOnTheSelectedRow) {
    const std::string wang = "王五\t男\t1980\t1\t2\t寅  (03:00-04:59)";
    OpenWindow w(big5(kLeeLine) + "\r\n" + big5(wang) + "\r\n");
    EXPECT_TRUE(w.model.state().label2Enabled);
    EXPECT_FALSE(w.model.state().command2Enabled);
    EXPECT_FALSE(w.model.state().command3Enabled);
    EXPECT_EQ(w.model.selectedPerson(), nullptr);
    EXPECT_FALSE(w.model.modify().ok());
    EXPECT_FALSE(w.model.remove().ok());

    w.model.clickRow(1);
    EXPECT_TRUE(w.model.state().command2Enabled);
    EXPECT_TRUE(w.model.state().command3Enabled);
    ASSERT_NE(w.model.selectedPerson(), nullptr);
    EXPECT_EQ(w.model.selectedPerson()->field(1), "王五");
    w.model.setName("王五郎");
    ASSERT_TRUE(w.model.modify().ok());
    const std::string saved =
        big5(kLeeLine) + "\r\n" + big5("王五郎\t男\t1980\t1\t2\t寅  (03:00-04:59)") + "\r\n";
    EXPECT_EQ(userBytes(w.folder), saved);
    EXPECT_EQ(w.model.state().selectedRow, -1);
    EXPECT_FALSE(w.model.state().command2Enabled);
    EXPECT_FALSE(w.model.state().command3Enabled);
    EXPECT_FALSE(w.model.modify().ok());
    EXPECT_FALSE(w.model.remove().ok());
    EXPECT_EQ(userBytes(w.folder), saved);

    // A 修改 that makes the row the same as another is refused.
    w.model.clickRow(1);
    w.model.setName("李大同");
    w.model.chooseEntry(kYearList, 1975 - kFirstEntryYear);
    w.model.chooseEntry(kMonthList, 7);
    w.model.chooseEntry(kDayList, 20);
    w.model.chooseEntry(kHourList, 1);
    const auto same = w.model.modify();
    ASSERT_FALSE(same.ok());
    EXPECT_NE(same.error().find("第 1 筆"), std::string::npos) << same.error();
    EXPECT_EQ(userBytes(w.folder), saved);
}

// What is saved is what the lists show: a lunar leap month the new year lacks is dropped from
// the lists, and a save then asks for the month instead of storing the stale 閏4 as a
// Gregorian month.
TEST(PersonList, AChoiceTheListsHaveDroppedIsNeverSaved) {
    OpenWindow w("");
    w.model.setName("B");
    w.model.chooseSex(1);
    w.model.chooseCalendar(EntryCalendar::Lunar);
    const auto pick = [&](int list, const std::string& text) {
        const auto& items = w.list(list).items;
        const auto at = std::find(items.begin(), items.end(), text);
        ASSERT_NE(at, items.end()) << text;
        w.model.chooseEntry(list, static_cast<int>(at - items.begin()));
    };
    pick(kYearList, "2020");
    pick(kMonthList, "閏4");
    pick(kDayList, "21");
    pick(kYearList, "2021");
    EXPECT_FALSE(w.list(kMonthList).hasSelection());
    w.model.chooseCalendar(EntryCalendar::Gregorian);
    w.model.chooseEntry(kHourList, 0);
    const auto inserted = w.model.insert();
    ASSERT_FALSE(inserted.ok());
    EXPECT_NE(inserted.error().find("月"), std::string::npos) << inserted.error();
    EXPECT_EQ(userBytes(w.folder), "");
    EXPECT_NE(w.model.castProblem().find("月"), std::string::npos);

    // Chosen again, the date is saved as the lists show it.
    pick(kMonthList, "6");
    pick(kDayList, "12");
    pick(kHourList, test::shippedNames().HourNames(1));
    ASSERT_TRUE(w.model.insert().ok());
    EXPECT_EQ(userBytes(w.folder),
              big5("B\t女\t2021\t6\t12\t" + test::shippedNames().HourNames(1)) + "\r\n");
}

}  // namespace
}  // namespace orv
