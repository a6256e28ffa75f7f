// Reading and replacing the data files, and splitting their bytes into lines.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cp950/TextFile.h"
#include "support/TestData.h"

namespace orv::test {
namespace {
namespace fs = std::filesystem;

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

std::string contentOf(const fs::path& path) {
    return readFileBytes(path).value();
}

TEST(TextFile, ReadsBytesAsTheyAre) {
    TempFolder folder;
    const std::string bytes = std::string("\xA4\x40\r\n\0x\n", 7);
    folder.write("Four", bytes);
    const auto read = readFileBytes(folder.path() / "Four");
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read.value(), bytes);
}

TEST(TextFile, MissingFileIsNamed) {
    TempFolder folder;
    const auto read = readFileBytes(folder.path() / "Mia");
    ASSERT_FALSE(read.ok());
    EXPECT_NE(read.error().find("Mia"), std::string::npos) << read.error();
}

TEST(TextFile, WriteReplacesTheWholeFileAndLeavesNoTemporaryFile) {
    TempFolder folder;
    const fs::path path = folder.path() / "Mia";
    ASSERT_TRUE(writeFileAtomically(path, "a much longer first version\r\nof the file\r\n").ok());
    EXPECT_EQ(contentOf(path), "a much longer first version\r\nof the file\r\n");
    const auto second = writeFileAtomically(path, "short\r\n");
    ASSERT_TRUE(second.ok()) << second.error();
    EXPECT_EQ(contentOf(path), "short\r\n");
    ASSERT_TRUE(writeFileAtomically(path, "").ok());
    EXPECT_EQ(contentOf(path), "");
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"Mia"});
}

// Without leave to write in the folder the write fails with a message and the old file stays.
// Root may write anywhere, so this cannot be shown as root.
TEST(TextFile, WriteInAFolderThatIsNotWritableLeavesTheOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "root can write into any folder";
    TempFolder folder;
    const fs::path path = folder.path() / "Four";
    ASSERT_TRUE(writeFileAtomically(path, "06140403\r\n").ok());
    ASSERT_EQ(::chmod(folder.path().c_str(), 0555), 0);
    const auto write = writeFileAtomically(path, "02120108\r\n");
    ::chmod(folder.path().c_str(), 0755);
    ASSERT_FALSE(write.ok());
    EXPECT_NE(write.error().find("Four"), std::string::npos) << write.error();
    EXPECT_EQ(contentOf(path), "06140403\r\n");
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"Four"});
}

TEST(TextFile, WriteIntoAMissingFolderFails) {
    TempFolder folder;
    const auto write = writeFileAtomically(folder.path() / "gone" / "Mia", "x");
    ASSERT_FALSE(write.ok());
    EXPECT_NE(write.error().find("Mia"), std::string::npos) << write.error();
    EXPECT_TRUE(namesIn(folder.path()).empty());
}

// When the finished file cannot take the old one's place, the old one stays and the temporary
// file is removed (here the old "file" is a folder that is not empty).
TEST(TextFile, FailedReplacementRemovesTheTemporaryFile) {
    TempFolder folder;
    fs::create_directory(folder.path() / "Mia");
    folder.write("Mia/keep", "kept");
    const auto write = writeFileAtomically(folder.path() / "Mia", "new\r\n");
    ASSERT_FALSE(write.ok());
    EXPECT_NE(write.error().find("Mia"), std::string::npos) << write.error();
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"Mia"});
    EXPECT_EQ(contentOf(folder.path() / "Mia" / "keep"), "kept");
}

TEST(TextFile, SplitLines) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
        const char* why;
    };
    const std::vector<Case> cases = {
        {"a\r\nb\r\n", {"a", "b"}, "CR LF"},
        {"a\nb\n", {"a", "b"}, "bare LF"},
        {"a\r\nb", {"a", "b"}, "no final line end"},
        {"a\nb\r\nc", {"a", "b", "c"}, "mixed ends"},
        {"", {}, "empty file"},
        {"\r\n", {""}, "one empty line"},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}, "empty line inside"},
        {"a\r\n\r\n", {"a", ""}, "empty last line"},
        {"a\rb\r\n", {"a\rb"}, "a bare CR does not end a line"},
        {"a\r\r\n", {"a\r"}, "only the CR before the LF is dropped"},
        {std::string("\xA4\x40.\xA4\x41\r\n"), {"\xA4\x40.\xA4\x41"}, "Big5 bytes kept"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string_view> got = splitLines(c.bytes);
        EXPECT_EQ(std::vector<std::string>(got.begin(), got.end()), c.lines) << c.why;
    }
}

TEST(TextFile, EncodeLinesEndsEachWithCrLf) {
    const auto bytes = encodeLines(codec(), {"甲.乙", "", "06140403"});
    ASSERT_TRUE(bytes.ok()) << bytes.error();
    EXPECT_EQ(bytes.value(), "\xA5\xD2.\xA4\x41\r\n\r\n06140403\r\n");
    EXPECT_EQ(encodeLines(codec(), {}).value(), "");
    const auto refused = encodeLines(codec(), {"甲", "王😀"});
    ASSERT_FALSE(refused.ok());
    EXPECT_NE(refused.error().find("😀"), std::string::npos) << refused.error();
}

// What is written comes back line by line as it was.
TEST(TextFile, WrittenLinesReadBack) {
    TempFolder folder;
    const std::vector<std::string> lines = {"陷平利旺廟", "01254434554434", "", "　"};
    const auto bytes = encodeLines(codec(), lines);
    ASSERT_TRUE(bytes.ok());
    ASSERT_TRUE(writeFileAtomically(folder.path() / "Mia", bytes.value()).ok());
    const std::string read = contentOf(folder.path() / "Mia");
    std::vector<std::string> back;
    for (const std::string_view line : splitLines(read))
        back.push_back(codec().decode(line).value());
    EXPECT_EQ(back, lines);
}

}  // namespace
}  // namespace orv::test
