/*
 * Checks how the User file's bytes become rows and go back. parseUser() splits lines into
 * tab-separated fields and reports what it cannot read by line number, and encodeUser() writes
 * unchanged rows back as they were read, apart from empty lines and line ends. checkPersonName()
 * refuses names that would break this form. saveUserFile() encodes first, then keeps the present
 * file as User.bak, then replaces User, so a refusal at any step leaves User as it was.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cp950/TextFile.h"

#include "persons/UserFile.h"
#include "support/TestData.h"

namespace orv {
namespace {

using test::codec;

std::string big5(const std::string& utf8) {
    return codec().encode(utf8).value();
}

struct RoundTripCase {
    const char* what;
    std::string fileBytes;
    // Counts the rows expected after parsing; empty lines are not among them.
    std::size_t rows;
    std::string savedBytes;
};

TEST(UserFile, RoundTripKeepsEveryLineAndDropsOnlyEmptyLines) {
    const std::string man = big5("李大同\t男\t1975\t8\t21\t丑  (01:00-02:59)");
    const std::string woman = big5("陳美\t女\t2000\t2\t29\t晚子(23:00-23:59)");
    const std::string shortLine = big5("王五\t男\t1980");
    // The codec cannot decode the first field, so this line can be written back just from the
    // bytes it was read with.
    const std::string notBig5 = "\x81\x30\t" + big5("男\t1990\t1\t1\t");
    // Whatever the line ends in the input, bare LF or none after the last line, each saved line
    // ends with CR LF. Short lines are not filled up to six fields, and the tabs of empty fields
    // are not trimmed.
    const RoundTripCase cases[] = {
        {"two persons", man + "\r\n" + woman + "\r\n", 2, man + "\r\n" + woman + "\r\n"},
        {"empty file", "", 0, ""},
        {"empty lines skipped", "\r\n" + man + "\r\n\r\n\r\n" + woman + "\r\n\r\n", 2,
         man + "\r\n" + woman + "\r\n"},
        {"bare LF and no final line end", man + "\n" + woman, 2, man + "\r\n" + woman + "\r\n"},
        {"fields past the sixth kept", man + "\t" + big5("備註\t多") + "\r\n", 1,
         man + "\t" + big5("備註\t多") + "\r\n"},
        {"short line written back as read", shortLine + "\r\n", 1, shortLine + "\r\n"},
        {"a name alone", big5("只有名") + "\r\n", 1, big5("只有名") + "\r\n"},
        {"empty fields kept", big5("甲\t男\t\t\t\t") + "\r\n", 1, big5("甲\t男\t\t\t\t") + "\r\n"},
        {"unreadable bytes kept whole", notBig5 + "\r\n" + man + "\r\n", 2,
         notBig5 + "\r\n" + man + "\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const UserFile file = parseUser(c.fileBytes, codec());
        ASSERT_EQ(file.rows.size(), c.rows);
        // The rows go back untouched, so a difference in the bytes comes from parsing or encoding
        // alone.
        auto saved = encodeUser(file.rows, codec());
        ASSERT_TRUE(saved.ok()) << saved.error();
        EXPECT_EQ(saved.value(), c.savedBytes);
    }
}

TEST(UserFile, FieldsReadByPosition) {
    const UserFile file = parseUser(
        big5("李大同\t男\t1975\t8\t21\t丑  (01:00-02:59)\t7") + "\r\n" + big5("王五\t女"), codec());
    ASSERT_EQ(file.rows.size(), 2u);
    // The seventh field is not shown in fields, though a save keeps it, and it is not reported as
    // a problem.
    EXPECT_EQ(file.rows[0].fields.size(), 6u);
    EXPECT_EQ(file.rows[0].field(1), "李大同");
    EXPECT_EQ(file.rows[0].field(6), "丑  (01:00-02:59)");
    EXPECT_EQ(file.rows[1].field(2), "女");
    // field() counts from 1 and gives an empty text for a field the line does not have, so short
    // lines need no check by the caller.
    EXPECT_EQ(file.rows[1].field(3), "");
    EXPECT_EQ(file.rows[1].field(6), "");
    EXPECT_TRUE(file.problems.empty());
}

TEST(UserFile, UnreadableLineIsReportedWithItsNumber) {
    const UserFile file = parseUser(big5("甲\t男") + "\r\n\r\n\xFF\xFF\t" + big5("女"), codec());
    ASSERT_EQ(file.problems.size(), 1u);
    EXPECT_EQ(file.problems[0].line, 3);
    // One unreadable field does not spoil the rest of its line.
    EXPECT_EQ(file.rows[1].field(2), "女");
}

// A CR inside a line (a line end written twice) is no part of any field: the fields show
// without it, the line is reported and written back as it was read.
TEST(UserFile, AStrayCarriageReturnIsReportedAndTheLineKept) {
    // The last CR and LF end the line; the CR before them is the stray one.
    const std::string stray = big5("王五\t男\t1980") + "\r\r\n";
    const std::string bytes = big5("甲\t男") + "\r\n" + stray;
    const UserFile file = parseUser(bytes, codec());
    ASSERT_EQ(file.rows.size(), 2u);
    // With the CR left in, the year would not equal any text in the year list.
    EXPECT_EQ(file.rows[1].field(3), "1980");
    ASSERT_EQ(file.problems.size(), 1u);
    EXPECT_EQ(file.problems[0].line, 2);
    EXPECT_NE(file.problems[0].what.find("CR"), std::string::npos) << file.problems[0].what;
    const auto saved = encodeUser(file.rows, codec());
    ASSERT_TRUE(saved.ok()) << saved.error();
    EXPECT_EQ(saved.value(), bytes);
}

TEST(UserFile, NamesThatWouldBreakTheFileAreRefused) {
    struct Case {
        const char* name;
        bool accepted;
        const char* messagePart;
    };
    // An empty name passes here, while the CSV import refuses a row without one. For a name Big5
    // cannot hold, the message quotes the character at fault, such as 「김」 for the first of three.
    const Case cases[] = {
        {"李大同", true, ""},          {"", true, ""},
        {"Mary Lee", true, ""},        {"李\t大同", false, "定位字元"},
        {"李大同\r\n", false, "換行"}, {"李\n大同", false, "換行"},
        {"李\r大同", false, "換行"},   {"김민준", false, "「김」"},
        {"李😀", false, "「😀」"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto checked = checkPersonName(c.name, codec());
        EXPECT_EQ(checked.ok(), c.accepted);
        if (!c.accepted) {
            EXPECT_NE(checked.error().find(c.messagePart), std::string::npos) << checked.error();
        }
    }
}

TEST(UserFile, SaveReplacesTheFileAndAFailedSaveSaysSo) {
    test::TempFolder folder;
    folder.write("User", "old\r\n");
    const auto rows =
        std::vector<PersonRow>{PersonRow::of({"甲", "男", "1975", "8", "21", "亥  (21:00-22:59)"})};
    ASSERT_TRUE(saveUserFile(folder.path(), rows, codec()).ok());
    auto read = readUserFile(folder.path(), codec());
    ASSERT_TRUE(read.ok());
    ASSERT_EQ(read.value().rows.size(), 1u);
    EXPECT_EQ(read.value().rows[0].fields, rows[0].fields);

    // The folder is not created on demand; the save fails and the message names the file.
    const auto missing = saveUserFile(folder.path() / "no such folder", rows, codec());
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("User"), std::string::npos) << missing.error();

    const auto tabbed = std::vector<PersonRow>{PersonRow::of({"甲\t乙", "男", "", "", "", ""})};
    // A tab inside a field would be read back as a field border, so the encoding is refused and
    // the file saved before stays in place.
    EXPECT_FALSE(saveUserFile(folder.path(), tabbed, codec()).ok());
    EXPECT_EQ(readUserFile(folder.path(), codec()).value().rows[0].fields, rows[0].fields);
}

// Walks one folder through several saves in a row; each step relies on the files the step before
// it left.
TEST(UserFile, ASaveKeepsTheFileItReplacesAsUserBak) {
    test::TempFolder folder;
    const std::filesystem::path user = folder.path() / "User";
    const std::filesystem::path backup = folder.path() / "User.bak";
    const auto first =
        std::vector<PersonRow>{PersonRow::of({"甲", "男", "1975", "8", "21", "亥  (21:00-22:59)"})};
    auto second = first;
    second.push_back(PersonRow::of({"乙", "女", "2000", "2", "29", "晚子(23:00-23:59)"}));

    // The first save, with no file before it, has nothing to keep.
    ASSERT_TRUE(saveUserFile(folder.path(), first, codec()).ok());
    EXPECT_FALSE(std::filesystem::exists(backup));
    const std::string firstBytes = readFileBytes(user).value();

    // The next keeps the file as it was, one generation only, with the file's own mode.
    ASSERT_EQ(::chmod(user.c_str(), 0600), 0);
    // The mode is narrowed before this save, so that the backup's mode can be seen to come from
    // the file and not from a default.
    ASSERT_TRUE(saveUserFile(folder.path(), second, codec()).ok());
    EXPECT_EQ(readFileBytes(backup).value(), firstBytes);
    const std::string secondBytes = readFileBytes(user).value();
    EXPECT_NE(secondBytes, firstBytes);
    EXPECT_EQ(readUserFile(folder.path(), codec()).value().rows.size(), 2u);
    struct stat st {};
    ASSERT_EQ(::stat(backup.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    ASSERT_TRUE(saveUserFile(folder.path(), first, codec()).ok());
    // The backup now holds the second content: each save overwrites it, and the first content is
    // no longer kept there.
    EXPECT_EQ(readFileBytes(backup).value(), secondBytes);
    EXPECT_EQ(readFileBytes(user).value(), firstBytes);

    // A save refused before writing leaves both files alone.
    const auto tabbed = std::vector<PersonRow>{PersonRow::of({"甲\t乙", "男", "", "", "", ""})};
    // The rows fail to encode before either file is touched, so the backup does not turn into a
    // copy of the present User.
    EXPECT_FALSE(saveUserFile(folder.path(), tabbed, codec()).ok());
    EXPECT_EQ(readFileBytes(backup).value(), secondBytes);
    EXPECT_EQ(readFileBytes(user).value(), firstBytes);

    // No backup, no save: "User" is not replaced when its copy cannot be kept.
    std::filesystem::remove(backup);
    // A directory in the backup's place keeps the copy from being written, even though User itself
    // could be replaced.
    std::filesystem::create_directory(backup);
    const auto blocked = saveUserFile(folder.path(), second, codec());
    ASSERT_FALSE(blocked.ok());
    EXPECT_NE(blocked.error().find("User.bak"), std::string::npos) << blocked.error();
    EXPECT_EQ(readFileBytes(user).value(), firstBytes);
}

}  // namespace
}  // namespace orv
