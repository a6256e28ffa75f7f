/*
 * Checks the exchange of person rows with CSV text at two levels. The first tests call toCsv and
 * fromCsv on strings and compare field texts, problem line numbers and message words. The later
 * ones drive a PersonListModel over a "User" file in a temporary folder: they write the file, load
 * it, import, and then compare its bytes, because the stored form matters as much as the rows in
 * memory. The "User.bak" copy serves there as evidence of whether a save took place.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cp950/TextFile.h"
#include "persons/PersonCsv.h"
#include "persons/PersonListModel.h"
#include "support/TestData.h"

namespace orv {
namespace {

using test::codec;

// The table is called with hour numbers counted from 1, the same numbers a CSV row may give
// instead of the hour text: hours()(2) is what "2" in the fourth field turns into.
const HourNameList& hours() {
    return test::shippedNames().HourNames;
}

// Reduces rows to their field texts, so that rows built by hand, read from CSV or held by the
// model compare by content alone.
std::vector<std::vector<std::string>> fieldsOf(const std::vector<PersonRow>& rows) {
    std::vector<std::vector<std::string>> out;
    for (const PersonRow& row : rows) out.push_back(row.fields);
    return out;
}

TEST(PersonCsv, ExportThenImportGivesTheSameRows) {
    std::vector<PersonRow> rows;
    // s takes each hour number once and doubles as the day of the month, so one-digit and
    // two-digit days both make the round trip.
    for (int s = 1; s <= HourNameList::size; ++s) {
        rows.push_back(PersonRow::of({"李大同" + std::to_string(s), s % 2 ? "男" : "女", "1975",
                                      "8", std::to_string(s), hours()(s)}));
    }
    // These three names need CSV quoting: one holds the separator, one holds quotes at its end,
    // one is quoted as a whole. Their dates are a leap day and the first and last days of the
    // years the entry lists offer, 1902 to 2044.
    rows.push_back(PersonRow::of({"陳,美", "女", "2000", "2", "29", hours()(13)}));
    rows.push_back(PersonRow::of({"王\"五\"", "男", "1902", "1", "1", hours()(1)}));
    rows.push_back(PersonRow::of({"\"林\"", "女", "2044", "12", "31", hours()(7)}));
    const std::string csv = toCsv(rows);
    EXPECT_TRUE(csv.starts_with("姓名,性別,日期,時辰\r\n"));
    // Month "2" is written as 02, and import must turn it back into "2" for the rows to compare
    // equal. A field with a comma is wrapped in quotes; inside a wrapped field each quote is
    // doubled, so 王"五" becomes "王""五""".
    EXPECT_NE(csv.find("\r\n\"陳,美\",女,2000-02-29,"), std::string::npos);
    EXPECT_NE(csv.find("\r\n\"王\"\"五\"\"\",男,1902-01-01,"), std::string::npos);
    const CsvPersons back = fromCsv(csv, hours(), codec());
    // front() is evaluated only when the expectation fails, and then the list has an element.
    EXPECT_TRUE(back.problems.empty()) << back.problems.front().what;
    EXPECT_EQ(fieldsOf(back.rows), fieldsOf(rows));
}

TEST(PersonCsv, TakesHourNumbersAByteOrderMarkBareLineEndsAndQuotedLineBreaksInOtherFields) {
    // The blank line between the two rows yields neither a row nor a problem, the last row needs
    // no line end, and the month 8 is taken without its leading zero.
    const std::string csv =
        "\xEF\xBB\xBF姓名,性別,日期,時辰\n李大同,男,1975-8-21,2\n\n陳美,女,\"2000-02-29\",13";
    const CsvPersons read = fromCsv(csv, hours(), codec());
    EXPECT_TRUE(read.problems.empty());
    ASSERT_EQ(read.rows.size(), 2u);
    EXPECT_EQ(read.rows[0].fields,
              (std::vector<std::string>{"李大同", "男", "1975", "8", "21", hours()(2)}));
    EXPECT_EQ(read.rows[1].fields,
              (std::vector<std::string>{"陳美", "女", "2000", "2", "29", hours()(13)}));
}

struct RefusalCase {
    const char* what;
    // A std::string and not a const char*, because one case holds a NUL, at which a C string would
    // end.
    std::string row;
    bool refused;
    std::string because;  // a word the message holds
};

TEST(PersonCsv, EachRowUserCannotHoldIsRefusedWithItsLine) {
    const RefusalCase cases[] = {
        {"a good row", "李大同,男,1975-08-21,2", false, ""},
        {"a quoted field with a comma", "\"李,大同\",男,1975-08-21,2", false, ""},
        {"February 30", "李大同,男,1975-02-30,2", true, "日期"},
        {"a date not in YYYY-MM-DD", "李大同,男,21/08/1975,2", true, "日期"},
        {"a year the lists do not offer", "李大同,男,1901-12-31,2", true, "1901"},
        {"hour 14", "李大同,男,1975-08-21,14", true, "時辰"},
        {"hour 0", "李大同,男,1975-08-21,0", true, "時辰"},
        {"an hour text not in the list", "李大同,男,1975-08-21,丑時", true, "時辰"},
        {"a name with a TAB", "李\t大同,男,1975-08-21,2", true, "TAB"},
        {"a name with a line break", "\"李\r\n大同\",男,1975-08-21,2", true, "換行"},
        {"a name Big5 cannot hold", "李😀,男,1975-08-21,2", true, "姓名"},
        {"an empty name", ",男,1975-08-21,2", true, "姓名"},
        {"a sex other than 男 or 女", "李大同,M,1975-08-21,2", true, "性別"},
        {"too few fields", "李大同,男,1975-08-21", true, "4 欄"},
        {"a name with a NUL", std::string("李") + '\0' + "大同,男,1975-08-21,2", true, "U+0000"},
        {"a name with an ESC sequence", "\x1B[2J李,男,1975-08-21,2", true, "U+001B"},
        {"a name with DEL", "李\x7F,男,1975-08-21,2", true, "U+007F"},
        {"a name with a C1 control", "李\xC2\x9B大同,男,1975-08-21,2", true, "U+009B"},
        {"a name with a tag character", "王\U000E0027小明,男,1975-08-21,2", true, "U+E0027"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The row comes after the header and a good row, on line 3.
        const std::string csv = "姓名,性別,日期,時辰\r\n王五,男,1980-01-01,1\r\n" + c.row +
                                "\r\n陳美,女,2000-02-29,13\r\n";
        const CsvPersons read = fromCsv(csv, hours(), codec());
        // The case sits between two good rows. A refused row leaves both of them, which shows that
        // reading goes on after a refusal; an accepted one makes three.
        EXPECT_EQ(read.rows.size(), c.refused ? 2u : 3u);
        if (!c.refused) {
            EXPECT_TRUE(read.problems.empty());
            continue;
        }
        // One bad row gives one problem, and a row whose name spans two lines is still reported at
        // the line where it starts.
        ASSERT_EQ(read.problems.size(), 1u);
        EXPECT_EQ(read.problems[0].line, 3);
        EXPECT_TRUE(read.problems[0].what.starts_with("第 3 行：")) << read.problems[0].what;
        EXPECT_NE(read.problems[0].what.find(c.because), std::string::npos)
            << read.problems[0].what;
    }
}

// A refusal quotes the field it refuses, cut short and with its control characters shown by
// their code points: a garbage file gives a list one can read.
TEST(PersonCsv, ARefusalQuotesALongOrControlFieldInShort) {
    const std::string longSex(5000, 'x');
    const CsvPersons read =
        fromCsv("李大同," + longSex + ",1975-08-21,2\r\n李大同,男\x1B[2J,1975-08-21,2\r\n", hours(),
                codec());
    ASSERT_EQ(read.problems.size(), 2u);
    // The size is in UTF-8 bytes, where a Chinese character takes three, so 120 leaves room for
    // only a few dozen characters around the shortened quote.
    EXPECT_LT(read.problems[0].what.size(), 120u) << read.problems[0].what;
    EXPECT_NE(read.problems[0].what.find("xxx…」"), std::string::npos) << read.problems[0].what;
    EXPECT_EQ(read.problems[1].what.find('\x1B'), std::string::npos) << read.problems[1].what;
    // Only the ESC byte is replaced by its code point; the printable [2J after it stays as it was.
    EXPECT_NE(read.problems[1].what.find("「男<U+001B>[2J」"), std::string::npos)
        << read.problems[1].what;
}

TEST(PersonCsv, ALineNumberCountsTheLineBreaksOfQuotedFieldsBeforeIt) {
    const std::string csv =
        "姓名,性別,日期,時辰\r\n\"王\r\n五\",男,1980-01-01,1\r\n"
        "李大同,男,1975-08-21,14\r\n";
    const CsvPersons read = fromCsv(csv, hours(), codec());
    ASSERT_EQ(read.problems.size(), 2u);
    EXPECT_EQ(read.problems[0].line, 2);
    EXPECT_EQ(read.problems[1].line, 4);
}

TEST(PersonCsv, AnUnclosedQuoteRefusesTheRestFromItsLine) {
    // The open quote takes in everything up to the end of the text, so there is one problem, at
    // the line where the quote opens. The row before it is kept.
    const CsvPersons read =
        fromCsv("李大同,男,1975-08-21,2\r\n\"王五,男,1980-01-01,1\r\n", hours(), codec());
    EXPECT_EQ(read.rows.size(), 1u);
    ASSERT_EQ(read.problems.size(), 1u);
    EXPECT_EQ(read.problems[0].line, 2);
}

// Gives the bytes "User" holds for a UTF-8 text. The text must be one the codec can encode, since
// value() is taken without a check.
std::string big5(const std::string& utf8) {
    return codec().encode(utf8).value();
}

TEST(PersonCsv, ImportAppendsTheGoodRowsInOneSaveAndCountsBoth) {
    test::TempFolder folder;
    const std::string before = big5("李大同\t男\t1975\t8\t21\t丑  (01:00-02:59)\r\n");
    folder.write("User", before);
    PersonListModel model(folder.path(), hours());
    ASSERT_TRUE(model.load().ok());
    model.activate();
    const std::string csv =
        "姓名,性別,日期,時辰\r\n王五,男,1980-01-01,1\r\n"
        "錯日,女,1980-02-30,1\r\n陳美,女,2000-02-29,晚子(23:00-23:59)\r\n"
        "錯時,男,1980-01-01,14\r\n";
    auto imported = model.importCsv(csv);
    ASSERT_TRUE(imported.ok()) << imported.error();
    EXPECT_EQ(imported.value().imported, 2);
    ASSERT_EQ(imported.value().refused.size(), 2u);
    EXPECT_EQ(imported.value().refused[0].line, 3);
    EXPECT_EQ(imported.value().refused[1].line, 5);
    ASSERT_EQ(model.rows().size(), 3u);
    EXPECT_TRUE(model.state().label2Enabled);
    // No row is selected, so none can be changed or deleted.
    EXPECT_FALSE(model.state().command3Enabled);
    const std::string after = readFileBytes(folder.path() / "User").value();
    // The old bytes come first, unchanged. New lines store the date without padding, 1980-01-01 as
    // 1980, 1, 1, and the hour number as its text.
    EXPECT_EQ(after, before + big5("王五\t男\t1980\t1\t1\t" + hours()(1) +
                                   "\r\n陳美\t女\t2000\t2\t29\t" + hours()(13) + "\r\n"));
    // Saved once: the copy kept is the file before the import.
    EXPECT_EQ(readFileBytes(folder.path() / "User.bak").value(), before);
    // The export gives back what was imported.
    const CsvPersons again = fromCsv(model.exportCsv(), hours(), codec());
    EXPECT_EQ(fieldsOf(again.rows), fieldsOf(model.rows()));
}

// A row the same as one in the list, or as an earlier row of the file, is skipped and counted;
// the rows are compared as "User" stores them, so 1 and the hour text are the same hour.
TEST(PersonCsv, AnImportSkipsRowsTheListOrTheFileAlreadyHas) {
    test::TempFolder folder;
    const std::string before = big5("李大同\t男\t1975\t8\t21\t" + hours()(2) + "\r\n");
    folder.write("User", before);
    PersonListModel model(folder.path(), hours());
    ASSERT_TRUE(model.load().ok());
    // The first row is in the list already. 王五 is new, and so is 李大同 with the other sex, since one
    // differing field makes another person. The last two rows repeat 王五, once with an unpadded
    // date and the hour text: two imported, three duplicates.
    const std::string csv =
        "姓名,性別,日期,時辰\r\n李大同,男,1975-08-21,2\r\n王五,男,1980-01-01,1\r\n"
        "李大同,女,1975-08-21,2\r\n王五,男,1980-1-1," +
        hours()(1) + "\r\n王五,男,1980-01-01,1\r\n";
    auto imported = model.importCsv(csv);
    ASSERT_TRUE(imported.ok()) << imported.error();
    EXPECT_EQ(imported.value().imported, 2);
    EXPECT_EQ(imported.value().duplicates, 3);
    EXPECT_TRUE(imported.value().refused.empty());
    EXPECT_EQ(readFileBytes(folder.path() / "User").value(),
              before + big5("王五\t男\t1980\t1\t1\t" + hours()(1) +
                            "\r\n李大同\t女\t1975\t8\t21\t" + hours()(2) + "\r\n"));
    // The same file again adds nothing and writes nothing.
    const std::string after = readFileBytes(folder.path() / "User").value();
    // A save keeps the previous file as the copy, so a needless second save would replace this
    // content even though "User" itself came out the same.
    const std::string backup = readFileBytes(folder.path() / "User.bak").value();
    imported = model.importCsv(csv);
    ASSERT_TRUE(imported.ok());
    EXPECT_EQ(imported.value().imported, 0);
    // The two rows added the first time are now in the list as well, so all five count as
    // duplicates.
    EXPECT_EQ(imported.value().duplicates, 5);
    EXPECT_EQ(readFileBytes(folder.path() / "User").value(), after);
    EXPECT_EQ(readFileBytes(folder.path() / "User.bak").value(), backup);
}

// An import that would take "User" past its limit is refused whole, saying how many rows fit.
TEST(PersonCsv, AnImportThatWouldPassTheSizeLimitIsRefusedSayingHowManyFit) {
    const std::string imported = big5("王五\t男\t1980\t1\t1\t" + hours()(1)) + "\r\n";
    // A "User" with room for that line and a little less than one more.
    const std::size_t room = 2 * imported.size() - 1;
    // Filler lines of 1002 bytes, line end included, are added while the whole still leaves the
    // room free; the line after the loop fills the exact remainder.
    std::string user;
    while (user.size() + 1002 <= kMaxUserFileBytes - room) user += std::string(1000, 'n') + "\r\n";
    // The last filler line needs two bytes for its line end and at least one for its text. With
    // less left, the unsigned subtraction below would give an empty line or wrap round.
    ASSERT_GT(kMaxUserFileBytes - room - user.size(), 2u);
    user += std::string(kMaxUserFileBytes - room - user.size() - 2, 'n') + "\r\n";
    ASSERT_EQ(user.size() + room, kMaxUserFileBytes);

    test::TempFolder folder;
    folder.write("User", user);
    PersonListModel model(folder.path(), hours());
    ASSERT_TRUE(model.load().ok()) << "a User at the limit is read";
    const std::size_t held = model.rows().size();
    // One of the three rows would fit, yet none is taken: the error names both numbers, and the
    // rows and the file stay as they were.
    auto refused =
        model.importCsv("王五,男,1980-01-01,1\r\n王六,男,1980-01-01,1\r\n王七,男,1980-01-01,1\r\n");
    ASSERT_FALSE(refused.ok());
    EXPECT_NE(refused.error().find("只能再加入 1 筆"), std::string::npos) << refused.error();
    EXPECT_NE(refused.error().find("有 3 筆"), std::string::npos) << refused.error();
    EXPECT_EQ(model.rows().size(), held);
    EXPECT_EQ(readFileBytes(folder.path() / "User", kMaxUserFileBytes).value(), user);

    // The one row that fits is taken, and the file is still one the program reads.
    auto taken = model.importCsv("王五,男,1980-01-01,1\r\n");
    ASSERT_TRUE(taken.ok()) << taken.error();
    EXPECT_EQ(readFileBytes(folder.path() / "User", kMaxUserFileBytes).value(), user + imported);
    EXPECT_TRUE(readUserFile(folder.path(), codec()).ok());
}

// A CSV file too large to import is called that, with the limit; a file that is not there is
// told as a missing file.
TEST(PersonCsv, ACsvFileOverItsLimitIsCalledTooLarge) {
    test::TempFolder folder;
    // One byte past the limit is enough to be refused.
    folder.write("big.csv", std::string(kMaxCsvImportBytes + 1, 'a'));
    const auto big = readCsvFile(folder.path() / "big.csv");
    ASSERT_FALSE(big.ok());
    EXPECT_NE(big.error().find("CSV 檔"), std::string::npos) << big.error();
    EXPECT_NE(big.error().find("太大"), std::string::npos) << big.error();
    EXPECT_NE(big.error().find("16 MiB"), std::string::npos) << big.error();
    // The message must speak of a CSV file and not use the wording for a data file.
    EXPECT_EQ(big.error().find("資料檔"), std::string::npos) << big.error();
    const auto missing = readCsvFile(folder.path() / "gone.csv");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().find("太大"), std::string::npos) << missing.error();
    folder.write("ok.csv", "姓名,性別,日期,時辰\r\n");
    EXPECT_EQ(readCsvFile(folder.path() / "ok.csv").value(), "姓名,性別,日期,時辰\r\n");
}

TEST(PersonCsv, AnImportWithNothingToAppendWritesNothing) {
    test::TempFolder folder;
    const std::string before = big5("李大同\t男\t1975\t8\t21\t丑  (01:00-02:59)\r\n");
    folder.write("User", before);
    PersonListModel model(folder.path(), hours());
    ASSERT_TRUE(model.load().ok());
    auto imported = model.importCsv("姓名,性別,日期,時辰\r\n錯時,男,1980-01-01,14\r\n");
    // Refused rows do not make the import itself fail: it succeeds with nothing imported and lists
    // them, unlike the size limit, which fails the whole call.
    ASSERT_TRUE(imported.ok());
    EXPECT_EQ(imported.value().imported, 0);
    EXPECT_EQ(imported.value().refused.size(), 1u);
    EXPECT_EQ(model.rows().size(), 1u);
    // The copy comes into being with a save, so its absence shows that none was made.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "User.bak"));
}

}  // namespace
}  // namespace orv
