/*
 * Takes the editor of the Four file through load, choose and saveChanges, and judges the result
 * mostly by the bytes on disk. A saved file is ten lines, one for each stem, of four two-digit
 * star numbers, one for each way. Choosers run through the ways of a stem before the next stem:
 * index 3 is stem 1, way 4, and index 39 ends line ten. List positions count from 0, so star 6 is
 * position 5. A save writes the whole grid, so entries nobody chose keep what loading made of
 * them.
 */
#include <gtest/gtest.h>

#include "cp950/TextFile.h"
#include "editors/FourEditor.h"
#include "engine/RuleFiles.h"
#include "support/TestData.h"

namespace orv {
namespace {

using test::codec;

std::string fileOf(const test::TempFolder& folder) {
    return readFileBytes(folder.path() / "Four").value();
}

// The count is tested first for a reason: ten lines need at least nine line feeds, so the
// subtraction in substr cannot go below zero. Shorter content has already returned false by then.
bool tenLinesOfEightDigits(const std::string& bytes) {
    const auto lines = splitLines(bytes);
    if (lines.size() != 10 || bytes.substr(bytes.size() - 2) != "\r\n") return false;
    for (const auto line : lines) {
        if (line.size() != 8 || line.find_first_not_of("0123456789") != std::string_view::npos) {
            return false;
        }
    }
    return true;
}

TEST(FourEditor, ChoosingTheFourteenthStarForJiaJiEndsLineOneWithFourteen) {
    test::TempFolder folder;
    folder.copyShippedData();
    FourEditor editor(folder.path());
    ASSERT_TRUE(editor.load().ok());
    EXPECT_EQ(editor.changes(), 0);
    EXPECT_EQ(editor.position(0), 5);  // 甲 化祿 廉貞, star 6
    // The shipped first line is 06140403, and its fourth pair, 03, is stem 1, way 4.
    EXPECT_EQ(editor.FourGrid()(1, 4), 3);

    editor.choose(3, 13);  // 甲's 化忌: the 14th entry
    EXPECT_EQ(editor.FourGrid()(1, 4), 14);
    EXPECT_TRUE(editor.marked(3));
    EXPECT_FALSE(editor.marked(2));
    EXPECT_EQ(editor.changes(), 1);
    auto saved = editor.saveChanges();
    ASSERT_TRUE(saved.ok()) << saved.error();
    EXPECT_TRUE(saved.value());

    const std::string bytes = fileOf(folder);
    EXPECT_TRUE(tenLinesOfEightDigits(bytes)) << bytes;
    const auto lines = splitLines(bytes);
    EXPECT_EQ(lines[0], "06140414");
    const std::string shippedBytes = readFileBytes(test::dataFolder() / "Four").value();
    const auto shipped = splitLines(shippedBytes);
    for (std::size_t s = 1; s < 10; ++s) EXPECT_EQ(lines[s], shipped[s]);
    // The saved bytes also go through the engine's own parser, so editor and engine must agree on
    // which digits belong to which way.
    EXPECT_EQ(fourStar(parseFour(bytes, codec()).lines(1), 4), 14);
}

TEST(FourEditor, OddFilesShowNoChoiceWhereTheyCannotAndStillSaveTenLines) {
    struct Case {
        const char* what;
        std::string file;
        std::string savedFirstLine;
        std::string savedLastLine;
    };
    // Digits are read in pairs, and a pair that is missing or not a number becomes 00: 06ab0403 is
    // saved as 06000403. The 21 in 06212004 is a number, so it is kept although no list entry
    // matches it. Missing lines are filled with zeros, and lines after the tenth are dropped.
    const Case cases[] = {
        {"star past 20 written back", "06212004\r\n", "06212004", "00000000"},
        {"short line", "0614\r\n", "06140000", "00000000"},
        {"letters", "06ab0403\r\n", "06000403", "00000000"},
        {"no digits at all", "xxxxxxxx\r\n", "00000000", "00000000"},
        {"twelve good lines",
         "01020304\r\n01020304\r\n01020304\r\n01020304\r\n01020304\r\n01020304\r\n01020304\r\n"
         "01020304\r\n01020304\r\n05060708\r\n09101112\r\n13141516\r\n",
         "01020304", "05060708"},
        {"empty file", "", "00000000", "00000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder folder;
        folder.write("Four", c.file);
        FourEditor editor(folder.path());
        ASSERT_TRUE(editor.load().ok());
        for (int i = 0; i < kFourChooserCount; ++i) {
            const int star = editor.FourGrid()(fourChooserStem(i), fourChooserWay(i));
            // Star 0 and a star past 20 both show as -1, no choice, while the grid still holds the
            // number itself.
            EXPECT_EQ(editor.position(i), star >= 1 && star <= 20 ? star - 1 : -1);
        }
        editor.choose(39, 0);  // 癸 化忌 to star 1, so the file is written
        ASSERT_TRUE(editor.saveChanges().ok());
        const std::string bytes = fileOf(folder);
        ASSERT_TRUE(tenLinesOfEightDigits(bytes)) << bytes;
        const auto lines = splitLines(bytes);
        EXPECT_EQ(lines[0], c.savedFirstLine);
        // The last two digits are left out, since the choice above replaced them: 05060708 becomes
        // 05060701.
        EXPECT_EQ(lines[9].substr(0, 6), c.savedLastLine.substr(0, 6));
        EXPECT_EQ(lines[9].substr(6), "01");
    }
}

TEST(FourEditor, SavingWithoutAChangeLeavesTheFileAloneAndAFailedSaveSaysSo) {
    test::TempFolder folder;
    // One line is enough: a save that rewrote the file would make ten lines of it, so equal bytes
    // prove that it was not written.
    const std::string original = "06140403\r\n";
    folder.write("Four", original);
    FourEditor editor(folder.path());
    ASSERT_TRUE(editor.load().ok());
    editor.choose(0, 20);  // no such list position: not a choice
    editor.choose(0, -1);
    EXPECT_EQ(editor.changes(), 0);
    auto saved = editor.saveChanges();
    ASSERT_TRUE(saved.ok());
    EXPECT_FALSE(saved.value());
    EXPECT_EQ(fileOf(folder), original);

    FourEditor lost(folder.path() / "gone");
    EXPECT_FALSE(lost.load().ok());
    lost.choose(5, 2);
    auto failed = lost.saveChanges();
    ASSERT_FALSE(failed.ok());
    EXPECT_NE(failed.error().find("Four"), std::string::npos) << failed.error();
    // The choice still counts as a change after the failed save, so it is not taken for saved.
    EXPECT_EQ(lost.changes(), 1);
}

TEST(FourEditor, ChoosersListStarsOneToTwentyByName) {
    const auto names = fourChoiceNames(test::shippedNames());
    ASSERT_EQ(names.size(), 20u);
    // Index n holds star n + 1, the same shift as position(): entry 13 is star 14, the one chosen
    // in the first test.
    EXPECT_EQ(names[0], "紫微");
    EXPECT_EQ(names[13], "破軍");
    EXPECT_EQ(names[14], "祿存");
    EXPECT_EQ(names[19], "文曲");
}

}  // namespace
}  // namespace orv
