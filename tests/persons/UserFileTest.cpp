/*
 * Exercises the life of "User", a Big5 text file with one tab-separated line per person: parseUser
 * turns its bytes into rows and a list of problems, encodeUser turns rows back into bytes, and
 * saveUserFile and readUserFile work on the file in a folder. The parsing tests stay in memory and
 * compare bytes, so a lost or altered field shows at once. The saving tests each work in a
 * temporary folder and compare "User" and "User.bak" across several saves, where the order counts:
 * a backup holds what the save before it wrote.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "cp950/TextFile.h"

#include "persons/UserFile.h"
#include "support/TestData.h"

namespace orv {
namespace {

using test::codec;

// The text must be encodable, since value() is taken without a check; bytes that are not Big5 have
// to be joined on by hand.
std::string big5(const std::string& utf8) {
    return codec().encode(utf8).value();
}

// The saved bytes are given apart from those read because they may differ: empty lines go, and a
// bare LF or a missing last line end becomes CR LF.
struct RoundTripCase {
    const char* what;
    std::string fileBytes;
    std::size_t rows;
    std::string savedBytes;
};

TEST(UserFile, RoundTripKeepsEveryLineAndDropsOnlyEmptyLines) {
    const std::string man = big5("李大同\t男\t1975\t8\t21\t丑  (01:00-02:59)");
    const std::string woman = big5("陳美\t女\t2000\t2\t29\t晚子(23:00-23:59)");
    const std::string shortLine = big5("王五\t男\t1980");
    // 0x81 can start a Big5 pair, but 0x30 lies below the trail bytes, which begin at 0x40, so
    // this name has no decoded form and can only be written back from the bytes that were read.
    const std::string notBig5 = "\x81\x30\t" + big5("男\t1990\t1\t1\t");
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
        // Asserted before encoding: a wrong count means the lines were split wrongly, which
        // explains more than a difference in the bytes.
        ASSERT_EQ(file.rows.size(), c.rows);
        auto saved = encodeUser(file.rows, codec());
        ASSERT_TRUE(saved.ok()) << saved.error();
        EXPECT_EQ(saved.value(), c.savedBytes);
    }
}

// field() counts from 1 while `fields` is a vector counted from 0, so field(6) is the hour, the
// last of the six.
TEST(UserFile, FieldsReadByPosition) {
    const UserFile file = parseUser(
        big5("李大同\t男\t1975\t8\t21\t丑  (01:00-02:59)\t7") + "\r\n" + big5("王五\t女"), codec());
    ASSERT_EQ(file.rows.size(), 2u);
    // The line has a seventh field, "7", which is not counted among the fields here even though a
    // save must keep it.
    EXPECT_EQ(file.rows[0].fields.size(), 6u);
    EXPECT_EQ(file.rows[0].field(1), "李大同");
    EXPECT_EQ(file.rows[0].field(6), "丑  (01:00-02:59)");
    EXPECT_EQ(file.rows[1].field(2), "女");
    // A line that stops early reads as empty text in its absent positions, and as the empty
    // problem list below shows, it is not reported either.
    EXPECT_EQ(file.rows[1].field(3), "");
    EXPECT_EQ(file.rows[1].field(6), "");
    EXPECT_TRUE(file.problems.empty());
}

TEST(UserFile, UnreadableLineIsReportedWithItsNumber) {
    // The empty second line gives no row but still counts as a line: the bad line is the third of
    // the file and the second row, so the problem says 3 while the row is rows[1].
    const UserFile file = parseUser(big5("甲\t男") + "\r\n\r\n\xFF\xFF\t" + big5("女"), codec());
    ASSERT_EQ(file.problems.size(), 1u);
    EXPECT_EQ(file.problems[0].line, 3);
    // One unreadable field does not spoil its neighbours.
    EXPECT_EQ(file.rows[1].field(2), "女");
}

// A CR inside a line (a line end written twice) is no part of any field: the fields show
// without it, the line is reported and written back as it was read.
TEST(UserFile, AStrayCarriageReturnIsReportedAndTheLineKept) {
    // The last CR LF ends the line, which leaves the first CR standing directly after 1980.
    const std::string stray = big5("王五\t男\t1980") + "\r\r\n";
    const std::string bytes = big5("甲\t男") + "\r\n" + stray;
    const UserFile file = parseUser(bytes, codec());
    ASSERT_EQ(file.rows.size(), 2u);
    EXPECT_EQ(file.rows[1].field(3), "1980");
    ASSERT_EQ(file.problems.size(), 1u);
    EXPECT_EQ(file.problems[0].line, 2);
    EXPECT_NE(file.problems[0].what.find("CR"), std::string::npos) << file.problems[0].what;
    const auto saved = encodeUser(file.rows, codec());
    ASSERT_TRUE(saved.ok()) << saved.error();
    EXPECT_EQ(saved.value(), bytes);
}

// A tab would shift the later fields by one and a line break would split the person into two
// lines. Characters Big5 lacks are quoted in the message, and invisible ones are named by code
// point, since quoting them would show nothing.
TEST(UserFile, NamesThatWouldBreakTheFileAreRefused) {
    struct Case {
        const char* name;
        bool accepted;
        const char* messagePart;
    };
    const Case cases[] = {
        {"李大同", true, ""},
        {"", true, ""},
        {"Mary Lee", true, ""},
        {"李\t大同", false, "定位字元"},
        {"李大同\r\n", false, "換行"},
        {"李\n大同", false, "換行"},
        {"李\r大同", false, "換行"},
        {"김민준", false, "「김」"},
        {"李😀", false, "「😀」"},
        // Control characters other than TAB and the line breaks, named by their code points.
        {"李\x01大同", false, "U+0001"},
        {"\x1B[31m李", false, "U+001B"},
        {"李大同\x7F", false, "U+007F"},
        {"李\xC2\x85大同", false, "U+0085"},
        {"李\xC2\x9F", false, "U+009F"},
        // A tag character the converter would drop without a word.
        {"王\U000E0027小明", false, "U+E0027"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto checked = checkPersonName(c.name, codec());
        EXPECT_EQ(checked.ok(), c.accepted);
        if (!c.accepted) {
            // The reason is checked too, so that a name refused on other grounds does not pass;
            // "李\t大同", for one, must be refused for its tab.
            EXPECT_NE(checked.error().find(c.messagePart), std::string::npos) << checked.error();
        }
    }
}

// The table above holds its names as C strings, which would end at the NUL, so this case needs a
// string with a length.
TEST(UserFile, ANameWithANulIsRefusedNamingIt) {
    // The 7 bytes are three for 李, one for the NUL and three for 大.
    const auto checked = checkPersonName(std::string("李\0大同", 7), codec());
    ASSERT_FALSE(checked.ok());
    EXPECT_NE(checked.error().find("U+0000"), std::string::npos) << checked.error();
}

// Rows of a "User" of exactly `size` bytes: lines of ASCII names and nothing else.
std::vector<PersonRow> rowsOfSize(std::size_t size) {
    // Counts the two bytes of CR LF, so a full line has 998 letters. For 3 145 728 bytes that
    // gives 3145 full lines and a last one of 726 letters. The size must not leave a remainder of
    // 1 when divided by 1000, because the last line needs two bytes for its end.
    constexpr std::size_t kLine = 1000;
    std::vector<PersonRow> rows;
    for (std::size_t left = size; left > 0;) {
        const std::size_t line = std::min(left, kLine) - 2;
        rows.push_back(PersonRow::of({std::string(line, 'n'), "", "", "", "", ""}));
        // Leaves the name alone in the row; tabs between the empty fields would otherwise add to
        // the line and the total would miss `size`.
        rows.back().fields.resize(1);
        left -= line + 2;
    }
    return rows;
}

// The program never writes a "User" it would refuse to read: reading and saving share one
// limit, with room for well over 100 000 persons of the longest line.
TEST(UserFile, ReadingAndSavingShareOneSizeLimit) {
    // This line takes 45 bytes in Big5, so 100 000 of them need 4 500 000.
    const std::string longest = big5("歐陽大中華\t女\t2044\t12\t31\t晚子(23:00-23:59)\t") + "\r\n";
    EXPECT_GE(kMaxUserFileBytes / longest.size(), 100000u);

    test::TempFolder folder;
    const auto atLimit = rowsOfSize(kMaxUserFileBytes);
    const auto saved = encodeUser(atLimit, codec());
    ASSERT_TRUE(saved.ok()) << saved.error();
    ASSERT_EQ(saved.value().size(), kMaxUserFileBytes);
    ASSERT_TRUE(saveUserFile(folder.path(), atLimit, codec()).ok());
    auto read = readUserFile(folder.path(), codec());
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read.value().rows.size(), atLimit.size());

    // One byte more is refused by the save, and by the read of a file grown by hand.
    auto over = atLimit;
    // Lengthens the last name instead of adding a row, which would bring its own line end and pass
    // the limit by more than one byte.
    over.back().fields[0] += 'n';
    const auto refused = encodeUser(over, codec());
    ASSERT_FALSE(refused.ok());
    EXPECT_NE(refused.error().find("8 MiB"), std::string::npos) << refused.error();
    folder.write("User", saved.value() + "n");
    EXPECT_FALSE(readUserFile(folder.path(), codec()).ok());
}

// A save that is refused leaves "User" and "User.bak" as they were: every check comes before
// the backup is replaced.
TEST(UserFile, ARefusedSaveChangesNeitherTheFileNorItsBackup) {
    const auto one =
        std::vector<PersonRow>{PersonRow::of({"甲", "男", "1975", "8", "21", "亥  (21:00-22:59)"})};
    // Differs from `one`, so a save that went through by mistake would change the bytes of "User".
    const auto two =
        std::vector<PersonRow>{PersonRow::of({"乙", "女", "2000", "2", "29", "晚子(23:00-23:59)"})};
    // `block` puts the obstacle in place once both files exist, and `because` is a part of the
    // message that tells this refusal from the others. The cases with `asRootToo` false rest on
    // permission bits, which do not hold root back.
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> block;
        std::vector<PersonRow> rows;
        const char* because;
        bool asRootToo;
    };
    const Case cases[] = {
        {"over the size limit", [](const std::filesystem::path&) {},
         rowsOfSize(kMaxUserFileBytes + 1), "上限", true},
        {"a read-only User",
         [](const std::filesystem::path& f) { ASSERT_EQ(::chmod((f / "User").c_str(), 0444), 0); },
         two, "唯讀", false},
        {"a folder that may not be written",
         [](const std::filesystem::path& f) { ASSERT_EQ(::chmod(f.c_str(), 0555), 0); }, two,
         "資料夾", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.asRootToo && ::geteuid() == 0) continue;  // root may write anything
        test::TempFolder folder;
        const std::filesystem::path user = folder.path() / "User";
        const std::filesystem::path backup = folder.path() / "User.bak";
        ASSERT_TRUE(saveUserFile(folder.path(), one, codec()).ok());
        ASSERT_TRUE(saveUserFile(folder.path(), one, codec()).ok());
        const std::string userBefore = readFileBytes(user).value();
        // Differs from what "User" holds, so a backup renewed by the refused save would be
        // noticed.
        folder.write("User.bak", "older\r\n");
        c.block(folder.path());
        // The result is kept and the folder made writable again before anything is asserted: a
        // failed ASSERT leaves the test at once, and files in a folder of mode 0555 could not be
        // removed.
        const auto saved = saveUserFile(folder.path(), c.rows, codec());
        ::chmod(folder.path().c_str(), 0755);
        ASSERT_FALSE(saved.ok());
        EXPECT_NE(saved.error().find(c.because), std::string::npos) << saved.error();
        EXPECT_EQ(readFileBytes(user).value(), userBefore);
        EXPECT_EQ(readFileBytes(backup).value(), "older\r\n");
    }
}

// A "User" past the data files' own limit is still kept whole as its backup.
TEST(UserFile, AFileLargerThanARuleFileIsBackedUpWhole) {
    test::TempFolder folder;
    const auto big = rowsOfSize(3 * 1024 * 1024);
    ASSERT_TRUE(saveUserFile(folder.path(), big, codec()).ok());
    const std::string bigBytes = readFileBytes(folder.path() / "User", kMaxUserFileBytes).value();
    const auto one =
        std::vector<PersonRow>{PersonRow::of({"甲", "男", "1975", "8", "21", "亥  (21:00-22:59)"})};
    // This save replaces the 3 145 728 bytes with a single line, so from here on they exist only
    // in the backup.
    const auto saved = saveUserFile(folder.path(), one, codec());
    ASSERT_TRUE(saved.ok()) << saved.error();
    EXPECT_EQ(readFileBytes(folder.path() / "User.bak", kMaxUserFileBytes).value(), bigBytes);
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

    const auto missing = saveUserFile(folder.path() / "no such folder", rows, codec());
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("User"), std::string::npos) << missing.error();

    // Written out, this name would read back as 甲 with 乙 as the sex and every later field one
    // place too far.
    const auto tabbed = std::vector<PersonRow>{PersonRow::of({"甲\t乙", "男", "", "", "", ""})};
    EXPECT_FALSE(saveUserFile(folder.path(), tabbed, codec()).ok());
    EXPECT_EQ(readUserFile(folder.path(), codec()).value().rows[0].fields, rows[0].fields);
}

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
    ASSERT_TRUE(saveUserFile(folder.path(), second, codec()).ok());
    EXPECT_EQ(readFileBytes(backup).value(), firstBytes);
    const std::string secondBytes = readFileBytes(user).value();
    // Guards the comparisons below: if both saves gave the same bytes, they could not show which
    // one the backup holds.
    EXPECT_NE(secondBytes, firstBytes);
    EXPECT_EQ(readUserFile(folder.path(), codec()).value().rows.size(), 2u);
    struct stat st {};
    ASSERT_EQ(::stat(backup.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // Going back to the first rows makes the two files trade contents: the backup now holds the
    // second save and the older copy is gone.
    ASSERT_TRUE(saveUserFile(folder.path(), first, codec()).ok());
    EXPECT_EQ(readFileBytes(backup).value(), secondBytes);
    EXPECT_EQ(readFileBytes(user).value(), firstBytes);

    // A save refused before writing leaves both files alone.
    const auto tabbed = std::vector<PersonRow>{PersonRow::of({"甲\t乙", "男", "", "", "", ""})};
    EXPECT_FALSE(saveUserFile(folder.path(), tabbed, codec()).ok());
    EXPECT_EQ(readFileBytes(backup).value(), secondBytes);
    EXPECT_EQ(readFileBytes(user).value(), firstBytes);

    // No backup, no save: "User" is not replaced when its copy cannot be kept.
    std::filesystem::remove(backup);
    // A folder standing at the backup's path cannot be replaced by a file, and unlike a permission
    // bit this also stops root.
    std::filesystem::create_directory(backup);
    const auto blocked = saveUserFile(folder.path(), second, codec());
    ASSERT_FALSE(blocked.ok());
    EXPECT_NE(blocked.error().find("User.bak"), std::string::npos) << blocked.error();
    EXPECT_EQ(readFileBytes(user).value(), firstBytes);
}

}  // namespace
}  // namespace orv
