/*
 * Runs MiaEditor against real files and checks the bytes it leaves on disk. Tests load a table
 * from a folder or straight from bytes, alter it with stepCell and setWord, and save. What was
 * written is then read back with parseMia, the parser that casts use too. Table rows and columns
 * count from 1, with the star in column 1 and its twelve levels in columns 2 to 13, while cells
 * count from 0 across the levels alone. Tests that save do so in temporary folders, so the shipped
 * data stays as it is.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "cp950/TextFile.h"
#include "editors/MiaEditor.h"
#include "shared/Utf8.h"
#include "support/TestData.h"

namespace orv {
namespace {

using test::codec;

// Expected text is written in UTF-8 here, but the file holds it encoded, so byte comparisons go
// through the codec.
std::string big5(const std::string& utf8) {
    return codec().encode(utf8).value();
}

std::string fileOf(const test::TempFolder& folder, const char* name) {
    return readFileBytes(folder.path() / name).value();
}

// An editor loaded from a private copy of the shipped files. The constructor uses EXPECT because
// the ASSERT macros return from the function, which a constructor does not allow.
struct ShippedMia {
    ShippedMia() : editor(folder.path()) {
        folder.copyShippedData();
        EXPECT_TRUE(editor.load().ok());
    }
    // Must stay declared before editor: members are built in this order, and the editor's
    // constructor argument reads folder.path().
    test::TempFolder folder;
    MiaEditor editor;
};

TEST(MiaEditor, LoadsTheShippedTableWithNothingChanged) {
    ShippedMia m;
    EXPECT_TRUE(m.editor.problems().empty());
    EXPECT_EQ(m.editor.changes(), 0);
    EXPECT_EQ(m.editor.word(1), "陷");
    EXPECT_EQ(m.editor.word(5), "廟");
    // The file has five words, so the sixth box starts empty.
    EXPECT_EQ(m.editor.word(6), "");
    // The first row of the file: star 1, levels 2 5 4 4 3 4 5 5 4 4 3 4 on 子 .. 亥.
    EXPECT_EQ(m.editor.table()(1, 1), 1);
    EXPECT_EQ(m.editor.table()(1, 2), 2);
    EXPECT_EQ(m.editor.table()(1, 3), 5);
    // A caption is the word of the cell's level: level 2 on 子 gives the second word, level 5 on 丑
    // the fifth.
    EXPECT_EQ(m.editor.cellCaption(0), "平");
    EXPECT_EQ(m.editor.cellCaption(1), "廟");
    EXPECT_EQ(m.editor.table()(34, 1), 34);
}

// Levels run from 0 to 7 and wrap, so eight clicks make a full round.
TEST(MiaEditor, EightStepsBringACellBackAndCountEachClick) {
    ShippedMia m;
    // Cell 28: 28 / 12 = 2 full rows before it, so row 3, and remainder 4 is the fifth branch,
    // table column 2 + 4 = 6.
    const int c = 12 * 2 + 4;  // star row 3 on 辰
    const int first = m.editor.table()(3, 6);
    std::vector<int> seen;
    for (int i = 0; i < 8; ++i) {
        m.editor.stepCell(c);
        seen.push_back(m.editor.table()(3, 6));
    }
    std::vector<int> expected;
    // Were the first level 5, this would give 6, 7, 0, 1, 2, 3, 4, 5.
    for (int i = 1; i <= 8; ++i) expected.push_back((first + i) % 8);
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(m.editor.table()(3, 6), first);
    // Clicks are counted, not differences: the level is back where it began, yet the count is 8
    // and the cell stays marked.
    EXPECT_EQ(m.editor.changes(), 8);
    EXPECT_TRUE(m.editor.cellMarked(c));
    EXPECT_FALSE(m.editor.cellMarked(c + 1));
    // Cells count from 0, so the count itself is the first index out of range.
    EXPECT_THROW(m.editor.stepCell(kMiaCellCount), std::out_of_range);
}

TEST(MiaEditor, CaptionsShowTheWordOfTheLevelAtTheLastClick) {
    ShippedMia m;
    // Row 1 on 子 holds level 2: one step gives 3 (利), renaming 利 does not redraw it.
    m.editor.stepCell(0);
    EXPECT_EQ(m.editor.cellCaption(0), "利");
    m.editor.setWord(3, "得");
    EXPECT_EQ(m.editor.cellCaption(0), "利");
    for (int i = 0; i < 3; ++i) m.editor.stepCell(0);  // 4, 5, 6: level 6 has no word
    EXPECT_EQ(m.editor.cellCaption(0), "");
    m.editor.stepCell(0);
    m.editor.stepCell(0);  // 7, then 0
    EXPECT_EQ(m.editor.table()(1, 2), 0);
    // Level 0 has no word either; the next step reaches level 1 and the first word.
    EXPECT_EQ(m.editor.cellCaption(0), "");
    m.editor.stepCell(0);
    EXPECT_EQ(m.editor.cellCaption(0), "陷");
}

TEST(MiaEditor, SaveWritesThirtyFiveLinesThatTheCastReadsBack) {
    ShippedMia m;
    // Cell 54 is table row 5, column 2 + 6 = 8, the cell read into level below.
    m.editor.stepCell(12 * 4 + 6);  // row 5 (天同) on 午
    m.editor.setWord(6, "極");
    const int level = m.editor.table()(5, 8);
    auto saved = m.editor.saveChanges();
    ASSERT_TRUE(saved.ok()) << saved.error();
    // True means a file was written; a save with nothing to write also succeeds, but gives false.
    EXPECT_TRUE(saved.value());
    EXPECT_EQ(m.editor.changes(), 0);

    const std::string bytes = fileOf(m.folder, "Mia");
    const auto lines = splitLines(bytes);
    // One line of words and 34 star rows. The line break at the end does not count as a further,
    // empty line.
    ASSERT_EQ(lines.size(), 35u);
    EXPECT_EQ(lines[0], big5("陷平利旺廟極"));
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // Two digits for the star and one for each of the twelve levels.
        EXPECT_EQ(lines[i].size(), 14u);
        EXPECT_EQ(lines[i].find_first_not_of("0123456789"), std::string_view::npos) << lines[i];
    }
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    const MiaFile read = parseMia(bytes, codec());
    EXPECT_TRUE(read.problems.empty());
    EXPECT_EQ(read.words(6), "極");
    ASSERT_EQ(read.rows.size(), 34u);
    EXPECT_EQ(read.rows[4].star, 5);
    // The levels of a parsed row leave out the star, so table column 8 is level 7 here; rows
    // itself counts from 0.
    EXPECT_EQ(read.rows[4].levels(7), level);
    // Everything else is as shipped.
    const MiaFile shipped = parseMia(readFileBytes(test::dataFolder() / "Mia").value(), codec());
    for (std::size_t r = 0; r < 34; ++r) {
        if (r == 4) continue;
        EXPECT_EQ(read.rows[r], shipped.rows[r]) << "row " << r + 1;
    }
}

TEST(MiaEditor, AnInstalledTableIsReadFromTheSharedFolderAndSavedToTheUsersOwn) {
    test::TempFolder shared;
    shared.copyShippedData();
    test::TempFolder home;
    // Nothing here creates this folder, so the save has to make it before it can write the user's
    // copy.
    const std::filesystem::path user = home.path() / ".local/share/orvane";
    const std::string shipped = fileOf(shared, "Mia");
    MiaEditor editor(DataFolders(user, shared.path()));
    ASSERT_TRUE(editor.load().ok());
    editor.setWord(6, "極");
    auto saved = editor.saveChanges();
    ASSERT_TRUE(saved.ok()) << saved.error();
    EXPECT_EQ(fileOf(shared, "Mia"), shipped);
    const std::string own = readFileBytes(user / "Mia").value();
    EXPECT_EQ(parseMia(own, codec()).words(6), "極");

    // The next editor opens the user's copy, and its save replaces that copy.
    MiaEditor again(DataFolders(user, shared.path()));
    ASSERT_TRUE(again.load().ok());
    EXPECT_EQ(again.word(6), "極");
    again.setWord(6, "強");
    ASSERT_TRUE(again.saveChanges().ok());
    EXPECT_EQ(parseMia(readFileBytes(user / "Mia").value(), codec()).words(6), "強");
    EXPECT_EQ(fileOf(shared, "Mia"), shipped);
}

TEST(MiaEditor, SavingWithoutAChangeLeavesTheFileAlone) {
    test::TempFolder folder;
    // Not as the editor would write it, so any rewrite would show.
    const std::string original = big5("陷平利旺廟") + "\r\n\r\n" + "01254434554434\r\n";
    folder.write("Mia", original);
    // Loading fills the missing rows in memory, but that is not counted as a change, so the save
    // has nothing to write.
    MiaEditor editor(folder.path());
    ASSERT_TRUE(editor.load().ok());
    auto saved = editor.saveChanges();
    ASSERT_TRUE(saved.ok());
    EXPECT_FALSE(saved.value());
    EXPECT_EQ(fileOf(folder, "Mia"), original);
}

TEST(MiaEditor, AFailedSaveIsReportedAndKeepsTheChanges) {
    MiaEditor editor(std::filesystem::path("/nonexistent-orvane-folder"));
    EXPECT_FALSE(editor.load().ok());
    // The folder gave nothing to load, so the table comes from bytes and there is a change to
    // save.
    editor.loadBytes(readFileBytes(test::dataFolder() / "Mia").value());
    editor.stepCell(0);
    auto saved = editor.saveChanges();
    ASSERT_FALSE(saved.ok());
    EXPECT_NE(saved.error().find("Mia"), std::string::npos) << saved.error();
    // The count goes back to 0 only after a successful save, so the user's work still shows as
    // unsaved.
    EXPECT_EQ(editor.changes(), 1);
}

TEST(MiaEditor, WordsThatTheFileCannotHoldAreRefused) {
    struct Case {
        int n;
        const char* word;
        bool saves;
        const char* messagePart;
    };
    // The words stand side by side in the file with no separator, so an empty third word would
    // move 旺 into its place. An empty fifth word is fine because the sixth is empty as well. A
    // line break would cut the line of words in two.
    const Case cases[] = {
        {6, "極", true, ""},
        {6, "極盛", true, ""},  // one character per box: the rest is
                                // dropped
        {1, "😀", false, "「😀」"},
        {1, "", false, "第一個"},
        {3, "", false, "第 3 個"},
        {5, "", true, ""},  // the last word may be left empty
        {2, "\n", false, "換行"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        ShippedMia m;
        m.editor.setWord(c.n, c.word);
        // setWord takes any of these words and counts the change; the refusal comes only with the
        // save.
        EXPECT_EQ(m.editor.changes(), 1);
        const auto saved = m.editor.saveChanges();
        EXPECT_EQ(saved.ok(), c.saves);
        if (saved.ok()) {
            EXPECT_EQ(parseMia(fileOf(m.folder, "Mia"), codec()).words(c.n),
                      utf8::firstChar(c.word));
        } else {
            EXPECT_NE(saved.error().find(c.messagePart), std::string::npos) << saved.error();
            // A refused save must leave the old file whole, byte for byte.
            EXPECT_EQ(fileOf(m.folder, "Mia"), readFileBytes(test::dataFolder() / "Mia").value());
        }
    }
}

TEST(MiaEditor, ShortOrBadFilesAreFilledToThirtyFourRowsThatChangeNoCast) {
    // Row 2 names star 70, which the editor cannot name; row 3 is not a star row at all;
    // star 2 is therefore missing and comes first among the filled rows.
    const std::string bytes = big5("陷平利旺廟") + "\r\n" + "01254434554434\r\n" +
                              "70111111111111\r\n" + "0312\r\n" + "04453352453352\r\n";
    MiaEditor editor(std::filesystem::path("unused"));
    editor.loadBytes(bytes);
    EXPECT_FALSE(editor.problems().empty());
    EXPECT_EQ(editor.changes(), 0);
    const MiaGrid& t = editor.table();
    EXPECT_EQ(t(1, 1), 1);
    // The rows that fit close up: star 4, on the fifth line of the file, becomes table row 2.
    EXPECT_EQ(t(2, 1), 4);
    EXPECT_EQ(t(2, 2), 4);
    std::vector<int> stars;
    for (int r = 1; r <= kMiaRowCount; ++r) stars.push_back(t(r, 1));
    // Filling takes the unused stars in rising order: 2, 3, then 5, since 4 already has a row.
    // These checks go by position, so they must come before the sort.
    EXPECT_EQ(stars[2], 2);
    EXPECT_EQ(stars[3], 3);
    EXPECT_EQ(stars[4], 5);
    std::sort(stars.begin(), stars.end());
    // adjacent_find sees only equal neighbours, so it needs the sorted list.
    EXPECT_EQ(std::adjacent_find(stars.begin(), stars.end()), stars.end()) << "a star twice";
    EXPECT_LE(stars.back(), kHighestEditableStar);
    for (int r = 3; r <= kMiaRowCount; ++r) {
        // Level 0 is also what a cast gives a star that has no row, so filled rows alter nothing.
        for (int b = 1; b <= 12; ++b) EXPECT_EQ(t(r, 1 + b), 0);
    }

    // A file of more than 34 rows keeps the first 34.
    std::string longFile = big5("陷平利旺廟") + "\r\n";
    for (int k = 1; k <= 40; ++k) {
        // Pads the star to two digits, 01 to 40, so each row has its 14 characters.
        longFile += std::string(k < 10 ? "0" : "") + std::to_string(k) + "111111111111\r\n";
    }
    editor.loadBytes(longFile);
    EXPECT_EQ(editor.table()(34, 1), 34);
    EXPECT_FALSE(editor.problems().empty());
}

TEST(MiaEditor, AnEmptyFileStillGivesAFullTable) {
    MiaEditor editor(std::filesystem::path("unused"));
    editor.loadBytes("");
    EXPECT_EQ(editor.table()(34, 1), 34);
    EXPECT_EQ(editor.word(1), "");
    // The lines can be made even with no first word, although saving such a table is refused.
    EXPECT_EQ(editor.fileLines().size(), 35u);
}

}  // namespace
}  // namespace orv
