// The check both programs make of the data files: errors for files that cannot give the chart
// what it reads, warnings for what it can do without, nothing for the shipped files.

#include <gtest/gtest.h>

#include <string>

#include "editors/FourEditor.h"
#include "editors/MiaEditor.h"
#include "engine/DataFiles.h"
#include "support/BadDataFiles.h"
#include "support/TestData.h"

namespace orv::test {
namespace {

// Puts one broken file among shipped ones, so whatever the check reports comes from that file. The
// caller owns the folder, which keeps the files on disk for further reads after this returns.
DataFilesCheck checkWith(const BrokenFile& broken, TempFolder& folder) {
    folder.copyShippedData();
    folder.write(broken.file, broken.bytes);
    return checkDataFiles(folder.path(), codec());
}

TEST(DataFiles, TheShippedFilesHaveNoProblem) {
    const DataFilesCheck check = checkDataFiles(dataFolder(), codec());
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(check.errors.empty()) << check.errors.front().text();
    EXPECT_TRUE(check.warnings.empty()) << check.warnings.front().text();
    // The check also hands back the names it read; star 110 is the last one.
    EXPECT_EQ(check.names.star(110), shippedNames().star(110));
}

TEST(DataFiles, AFileThatCannotGiveTheChartWhatItReadsIsAnError) {
    for (const BrokenFile& broken : filesWithAnError()) {
        SCOPED_TRACE(std::string(broken.file) + ": " + broken.what);
        TempFolder folder;
        const DataFilesCheck check = checkWith(broken, folder);
        // Has to be an ASSERT, since front() below needs at least one error. Only the first is
        // examined, because one broken file may give several.
        ASSERT_FALSE(check.errors.empty());
        const DataFileIssue& first = check.errors.front();
        EXPECT_EQ(first.file, folder.path() / broken.file);
        EXPECT_EQ(first.problem.line, broken.line) << first.text();
        EXPECT_EQ(first.problem.severity, Severity::Error);
        const std::string text = first.text();
        EXPECT_NE(text.find((folder.path() / broken.file).string()), std::string::npos) << text;
        EXPECT_NE(text.find("第 " + std::to_string(broken.line) + " 行"), std::string::npos)
            << text;
        // Bytes of the broken file may be quoted in the message; a NUL or a line break among them
        // must not reach the text.
        EXPECT_EQ(text.find('\0'), std::string::npos);
        EXPECT_EQ(text.find('\n'), std::string::npos) << "one line: " << text;
    }
}

TEST(DataFiles, WhatTheChartCanDoWithoutIsOneWarning) {
    for (const BrokenFile& broken : filesWithAWarning()) {
        SCOPED_TRACE(std::string(broken.file) + ": " + broken.what);
        TempFolder folder;
        const DataFilesCheck check = checkWith(broken, folder);
        EXPECT_TRUE(check.errors.empty()) << check.errors.front().text();
        // Exactly one: the same fault must not be reported twice, nor bring further warnings with
        // it.
        ASSERT_EQ(check.warnings.size(), 1u);
        EXPECT_EQ(check.warnings[0].file, folder.path() / broken.file);
        EXPECT_EQ(check.warnings[0].problem.line, broken.line) << check.warnings[0].text();
    }
}

// A rule file with an error is refused by the reader every cast goes through, so that a file
// broken while the program runs stops the next cast instead of painting blanks.
TEST(DataFiles, TheRuleFileReaderRefusesAFileWithAnError) {
    for (const BrokenFile& broken : filesWithAnError()) {
        // readRuleFiles reads Mia and Four only, so a broken ProperN would not stop it.
        if (std::string(broken.file) == "ProperN") continue;
        SCOPED_TRACE(std::string(broken.file) + ": " + broken.what);
        TempFolder folder;
        const DataFilesCheck check = checkWith(broken, folder);
        const auto read = readRuleFiles(folder.path(), codec());
        ASSERT_FALSE(read.ok());
        // The reader gives a single message, the same text as the first error of the full check,
        // so both places tell the user the same thing.
        EXPECT_EQ(read.error(), check.errors.front().text());
    }
    for (const BrokenFile& broken : filesWithAWarning()) {
        if (std::string(broken.file) == "ProperN") continue;
        SCOPED_TRACE(std::string(broken.file) + ": " + broken.what);
        TempFolder folder;
        // Called only to write the broken file; its result is not needed.
        checkWith(broken, folder);
        const auto read = readRuleFiles(folder.path(), codec());
        // Warnings do not stop a cast, so the reader must accept these files.
        EXPECT_TRUE(read.ok()) << read.error();
    }
}

// Whatever the editors make of a broken file is a file the program takes: no error.
TEST(DataFiles, WhatTheEditorsSaveIsNeverAnError) {
    for (const BrokenFile& broken : filesWithAnError()) {
        // Neither editor here writes ProperN, so a broken one would stay broken.
        if (std::string(broken.file) == "ProperN") continue;
        SCOPED_TRACE(std::string(broken.file) + ": " + broken.what);
        TempFolder folder;
        checkWith(broken, folder);
        if (std::string(broken.file) == "Mia") {
            MiaEditor editor(folder.path());
            // Loading succeeds although the content is bad: the editor takes what fits and fills
            // the rest.
            ASSERT_TRUE(editor.load().ok());
            // The editor refuses to save without a first word; the user types one.
            if (editor.word(1).empty()) editor.setWord(1, "陷");
            // This calls save and not saveChanges, which leaves the file alone when nothing was
            // changed. Often no edit is made here, and the broken file must still be replaced for
            // the check below to pass.
            ASSERT_TRUE(editor.save().ok());
        } else {
            FourEditor editor(folder.path());
            ASSERT_TRUE(editor.load().ok());
            ASSERT_TRUE(editor.save().ok());
        }
        // Reads the whole folder again from disk, so it judges the bytes the editor wrote and not
        // its table in memory.
        const DataFilesCheck check = checkDataFiles(folder.path(), codec());
        EXPECT_TRUE(check.errors.empty()) << check.errors.front().text();
    }
}

TEST(DataFiles, AMissingFileIsOneErrorNamingIt) {
    TempFolder folder;
    folder.copyShippedData();
    std::filesystem::remove(folder.path() / "ProperN");
    const DataFilesCheck check = checkDataFiles(folder.path(), codec());
    ASSERT_EQ(check.errors.size(), 1u);
    EXPECT_EQ(check.errors[0].problem.line, 0);
    EXPECT_NE(check.errors[0].text().find("ProperN"), std::string::npos);
    EXPECT_TRUE(check.warnings.empty());
}

TEST(DataFiles, IssueLinesStopAfterTheFirstFew) {
    std::vector<DataFileIssue> issues;
    // Only the line and the message are given; the severity keeps its default.
    for (int line = 1; line <= 25; ++line) issues.push_back({"Four", {line, "x"}});
    const std::vector<std::string> lines = issueLines(issues, 20);
    // The first 20 issues and one closing line that tells how many were left out, 25 - 20 = 5.
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_EQ(lines[0], "檔案 Four 第 1 行：x");
    EXPECT_NE(lines[20].find("5"), std::string::npos) << lines[20];
    // With the limit equal to the number of issues nothing is left out, so there is no closing
    // line.
    EXPECT_EQ(issueLines(issues, 25).size(), 25u);
}

}  // namespace
}  // namespace orv::test
