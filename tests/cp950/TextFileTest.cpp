// Reading and replacing the data files, and splitting their bytes into lines.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "cp950/TextFile.h"
#include "support/TestData.h"

namespace orv::test {
namespace {
namespace fs = std::filesystem;

// The iterator also gives names that begin with a dot, so a temporary file left behind shows up in
// the list. Its order is unspecified: a test that expects several names by value has to sort them
// first.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// The result is taken without a look at ok(), so the file must exist, be readable and keep within
// the default size limit.
std::string contentOf(const fs::path& path) {
    return readFileBytes(path).value();
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// stat follows links, so for a link this is the mode of its target. The mask drops the file type
// and keeps the permission bits with setuid, setgid and sticky, so the result compares directly
// with a value such as 0600.
mode_t modeOf(const fs::path& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

// Sets a file's times (not its link's target's) that many seconds back.
void age(const fs::path& path, int seconds) {
    const timespec then{std::time(nullptr) - seconds, 0};
    // utimensat takes the access time first and the modification time second; both are set to the
    // same moment.
    const timespec times[2] = {then, then};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

TEST(TextFile, ReadsBytesAsTheyAre) {
    TempFolder folder;
    // The length is given because the bytes hold a NUL: two Big5 bytes, CR, LF, NUL, x and LF make
    // 7. Without it the string would end before the NUL, at 4 bytes, and the test would not show
    // that a NUL is read like other bytes.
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

// Every name that leads to no readable file gives a message naming the file and the reason,
// and the read never throws. Only a name that is not there at all counts as missing.
TEST(TextFile, AFileThatCannotBeReadSaysWhy) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* reason;
        FileAccess access;
    };
    // A link to nothing counts as Unreadable, not Missing, because the name itself is there. The
    // FIFO has no writer, so a plain blocking open for reading would wait for ever instead of
    // giving a message.
    const Case cases[] = {
        {"missing", [](const fs::path&) {}, "找不到檔案", FileAccess::Missing},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "資料夾",
         FileAccess::Unreadable},
        {"a link to itself", [](const fs::path& p) { fs::create_symlink(p.filename(), p); }, "迴圈",
         FileAccess::Unreadable},
        {"a link to a link back",
         [](const fs::path& p) {
             // Two links that point at each other, ProperN to Other and Other back to ProperN.
             // Both targets are bare names, which resolve in the folder the links stand in.
             fs::create_symlink("Other", p);
             fs::create_symlink(p.filename(), p.parent_path() / "Other");
         },
         "迴圈", FileAccess::Unreadable},
        {"a link to nothing", [](const fs::path& p) { fs::create_symlink("gone", p); }, "不存在",
         FileAccess::Unreadable},
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
         "不是一般檔案", FileAccess::Unreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        // Each case gets a folder of its own, so what one case makes at this name cannot meet the
        // next.
        const fs::path path = folder.path() / "ProperN";
        c.make(path);
        const auto read = readFileBytes(path);
        ASSERT_FALSE(read.ok());
        EXPECT_TRUE(contains(read.error(), path.string())) << read.error();
        EXPECT_TRUE(contains(read.error(), c.reason)) << read.error();
        // The check and the read must agree word for word, so a caller may show either message.
        const FileCheck check = checkFileReadable(path);
        EXPECT_EQ(check.access, c.access);
        EXPECT_EQ(check.message, read.error());
    }
}

// Root may read any file, so this cannot be shown as root.
TEST(TextFile, AFileWithoutLeaveToReadIsNotTakenForMissing) {
    if (::geteuid() == 0) GTEST_SKIP() << "root can read any file";
    TempFolder folder;
    const fs::path path = folder.path() / "Mia";
    folder.write("Mia", "x");
    // Mode 0 takes the right to read from the owner too, while the name stays visible in its
    // folder. That is what sets this case apart from a missing file.
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    const auto read = readFileBytes(path);
    ASSERT_FALSE(read.ok());
    EXPECT_TRUE(contains(read.error(), "權限")) << read.error();
    EXPECT_FALSE(contains(read.error(), "找不到")) << read.error();
    EXPECT_EQ(checkFileReadable(path).access, FileAccess::Unreadable);
}

TEST(TextFile, AFileOverOneMebibyteIsRefused) {
    TempFolder folder;
    const fs::path path = folder.path() / "ProperN";
    // The limit itself still fits: a file of exactly kMaxDataFileBytes is read whole, and one byte
    // more is refused.
    folder.write("ProperN", std::string(kMaxDataFileBytes, 'a'));
    const auto fits = readFileBytes(path);
    ASSERT_TRUE(fits.ok()) << fits.error();
    EXPECT_EQ(fits.value().size(), kMaxDataFileBytes);
    EXPECT_EQ(checkFileReadable(path).access, FileAccess::Readable);

    folder.write("ProperN", std::string(kMaxDataFileBytes + 1, 'a'));
    const auto over = readFileBytes(path);
    ASSERT_FALSE(over.ok());
    EXPECT_TRUE(contains(over.error(), path.string())) << over.error();
    EXPECT_TRUE(contains(over.error(), "1 MiB")) << over.error();
    EXPECT_EQ(checkFileReadable(path).access, FileAccess::Unreadable);

    // A file with a limit of its own is read up to that limit and no further.
    EXPECT_TRUE(readFileBytes(path, kMaxDataFileBytes + 1).ok());
    // The file still holds kMaxDataFileBytes + 1 bytes, so a limit of exactly that size lets it
    // through, in the check as in the read.
    EXPECT_EQ(checkFileReadable(path, kMaxDataFileBytes + 1).access, FileAccess::Readable);
    // The same file against a smaller limit: the message must give the limit that was passed, in
    // bytes, and not the default of 1 MiB.
    const auto overOwn = readFileBytes(path, 1000);
    ASSERT_FALSE(overOwn.ok());
    EXPECT_TRUE(contains(overOwn.error(), "1000 位元組")) << overOwn.error();
}

TEST(TextFile, ReadsThroughALinkToTheFile) {
    TempFolder folder;
    folder.write("Four.real", "06140403\r\n");
    // The target is a bare name, so it is looked up in the link's folder and not in the directory
    // the test runs in.
    fs::create_symlink("Four.real", folder.path() / "Four");
    EXPECT_EQ(contentOf(folder.path() / "Four"), "06140403\r\n");
}

// A write through a symbolic link replaces the file the link leads to, in that file's folder,
// and the link stays a link.
TEST(TextFile, WriteThroughALinkReplacesItsTarget) {
    TempFolder folder;
    fs::create_directory(folder.path() / "data");
    fs::create_directory(folder.path() / "elsewhere");
    folder.write("elsewhere/User.real", "old\r\n");
    // A mode tighter than a usual umask leaves, so that the check further down shows it was
    // carried over from the link's target and did not come about by chance.
    ASSERT_EQ(::chmod((folder.path() / "elsewhere/User.real").c_str(), 0600), 0);
    const fs::path link = folder.path() / "data" / "User";
    // The target is relative to the folder data, where the link stands. A writer that resolved it
    // against the current directory would not find User.real.
    fs::create_symlink("../elsewhere/User.real", link);
    const auto write = writeFileAtomically(link, "new\r\n");
    ASSERT_TRUE(write.ok()) << write.error();
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(contentOf(folder.path() / "elsewhere/User.real"), "new\r\n");
    EXPECT_EQ(modeOf(folder.path() / "elsewhere/User.real"), 0600u);
    // Both folders are listed, since a temporary file could be left beside the link as well as
    // beside the target.
    EXPECT_EQ(namesIn(folder.path() / "data"), std::vector<std::string>{"User"});
    EXPECT_EQ(namesIn(folder.path() / "elsewhere"), std::vector<std::string>{"User.real"});
}

// A link that loops or leads nowhere is not replaced by a plain file.
TEST(TextFile, WriteThroughABrokenLinkFailsAndLeavesTheLink) {
    struct Case {
        const char* what;
        const char* target;
        const char* reason;
    };
    // The first target is the link's own name, Four, which makes the loop; the second names a file
    // that is never made.
    const Case cases[] = {
        {"a link to itself", "Four", "迴圈"},
        {"a link to nothing", "gone", "不存在"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const fs::path link = folder.path() / "Four";
        fs::create_symlink(c.target, link);
        const auto write = writeFileAtomically(link, "06140403\r\n");
        ASSERT_FALSE(write.ok());
        EXPECT_TRUE(contains(write.error(), link.string())) << write.error();
        EXPECT_TRUE(contains(write.error(), c.reason)) << write.error();
        EXPECT_TRUE(fs::is_symlink(link));
        // The link must still hold the same target text, and the listing below shows that neither
        // the missing target nor a temporary file was made.
        EXPECT_EQ(fs::read_symlink(link), c.target);
        EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"Four"});
    }
}

TEST(TextFile, WriteKeepsTheModeOfTheFileItReplaces) {
    // 0600 and 0640 are tighter than the 0644 a common umask of 022 leaves for a new file, and
    // 0664 is wider. Keeping all three means the mode comes from the old file and not from the
    // umask.
    for (const mode_t mode : {0600u, 0640u, 0664u}) {
        SCOPED_TRACE(mode);
        TempFolder folder;
        const fs::path path = folder.path() / "User";
        folder.write("User", "old\r\n");
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        ASSERT_TRUE(writeFileAtomically(path, "new\r\n").ok());
        EXPECT_EQ(contentOf(path), "new\r\n");
        EXPECT_EQ(modeOf(path), mode);
    }
}

TEST(TextFile, ANewFileGetsTheModeTheUmaskLeaves) {
    TempFolder folder;
    // With a umask of 027 a file asked for with 0666 ends up as 0640. The umask belongs to the
    // whole process, so it is put back right after the write, before an ASSERT can leave the test.
    const mode_t mask = ::umask(027);
    const auto write = writeFileAtomically(folder.path() / "User", "");
    ::umask(mask);
    ASSERT_TRUE(write.ok()) << write.error();
    EXPECT_EQ(modeOf(folder.path() / "User"), 0640u);
}

TEST(TextFile, ACopyTakesTheBytesAndTheModeOfTheFileCopied) {
    TempFolder folder;
    const fs::path user = folder.path() / "User";
    const fs::path backup = folder.path() / "User.bak";
    folder.write("User", "old\r\n");
    ASSERT_EQ(::chmod(user.c_str(), 0600), 0);
    // Under 022 a plain new file would be 0644, so the 0600 expected of the copy can only have
    // come from the file copied.
    const mode_t mask = ::umask(022);
    const auto made = copyFileAtomically(user, backup);
    ::umask(mask);
    ASSERT_TRUE(made.ok()) << made.error();
    EXPECT_EQ(contentOf(backup), "old\r\n");
    EXPECT_EQ(modeOf(backup), 0600u);

    // A copy there before, readable by all, is replaced by one no more open than the file.
    folder.write("User", "newer\r\n");
    // The old copy is opened up to 0644 first. Here the mode must come from the source and not
    // from the file replaced, unlike with writeFileAtomically, which keeps the mode of the file it
    // replaces.
    ASSERT_EQ(::chmod(backup.c_str(), 0644), 0);
    ASSERT_TRUE(copyFileAtomically(user, backup).ok());
    EXPECT_EQ(contentOf(backup), "newer\r\n");
    EXPECT_EQ(modeOf(backup), 0600u);
    EXPECT_EQ(contentOf(user), "newer\r\n");

    // Nothing to copy: the copy stays as it was.
    const auto missing = copyFileAtomically(folder.path() / "Gone", backup);
    ASSERT_FALSE(missing.ok());
    EXPECT_TRUE(contains(missing.error(), "Gone")) << missing.error();
    EXPECT_EQ(contentOf(backup), "newer\r\n");
}

TEST(TextFile, MakeFolderMakesTheMissingFoldersForTheirOwnerOnly) {
    TempFolder folder;
    // Four levels are missing here: home, .local, share and orvane. The modes of the last and of
    // one in between are checked, as a maker of folders may treat the two differently.
    const fs::path deep = folder.path() / "home/.local/share/orvane";
    // An ordinary mkdir with 0777 would give 0755 under this umask, so 0700 shows that the folders
    // are closed to others on purpose.
    const mode_t mask = ::umask(022);
    const auto made = makeFolder(deep);
    ::umask(mask);
    ASSERT_TRUE(made.ok()) << made.error();
    EXPECT_TRUE(fs::is_directory(deep));
    EXPECT_EQ(modeOf(deep), 0700u);
    EXPECT_EQ(modeOf(folder.path() / "home/.local"), 0700u);
    // A folder there is left as it is.
    ASSERT_EQ(::chmod(deep.c_str(), 0750), 0);
    // The folder was set to 0750 just before. Calling makeFolder again succeeds and must not
    // tighten it back to 0700.
    EXPECT_TRUE(makeFolder(deep).ok());
    EXPECT_EQ(modeOf(deep), 0750u);
    // A file by that name is no folder.
    folder.write("plain", "x");
    const auto onFile = makeFolder(folder.path() / "plain");
    ASSERT_FALSE(onFile.ok());
    EXPECT_TRUE(contains(onFile.error(), "plain")) << onFile.error();
    // A plain file stands in the middle of this path, so the folder below it cannot be made.
    EXPECT_FALSE(makeFolder(folder.path() / "plain/below").ok());
}

// Root may write any file, so this cannot be shown as root.
TEST(TextFile, AFileTheUserMayNotWriteIsNotReplaced) {
    if (::geteuid() == 0) GTEST_SKIP() << "root can write any file";
    TempFolder folder;
    const fs::path path = folder.path() / "Mia";
    folder.write("Mia", "old\r\n");
    // Replacing a file by rename needs leave to write in the folder, not in the file, so a 0444
    // file would be replaced without trouble if the writer did not look at its mode first.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    const auto write = writeFileAtomically(path, "new\r\n");
    ASSERT_FALSE(write.ok());
    EXPECT_TRUE(contains(write.error(), path.string())) << write.error();
    EXPECT_TRUE(contains(write.error(), "唯讀")) << write.error();
    EXPECT_EQ(contentOf(path), "old\r\n");
    EXPECT_EQ(modeOf(path), 0444u);
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"Mia"});
}

// Only the temporary files of the given names, as mkstemp names them, are removed, and only
// once they are older than a minute.
TEST(TextFile, LeftoverTemporaryFilesOlderThanAMinuteAreRemoved) {
    struct Case {
        const char* name;
        int ageSeconds;
        bool removed;
    };
    // A leftover is a dot, one of the names given, a dot and six letters or digits. The old files
    // that must stay each break one part of that: five characters, seven, a hyphen, a name not
    // given, no leading dot, or no ending at all. The files 0 and 30 seconds old fit the pattern
    // but may belong to a write still under way.
    const Case cases[] = {
        {".User.a1B2c3", 120, true},
        {".ProperN.XyZ789", 61 * 60, true},
        {".Mia.Q9q9Q9", 3600 * 24, true},
        {".Four.000000", 90, true},
        {".User.d4E5f6", 0, false},
        {".Mia.abcdef", 30, false},
        {".User.abcde", 120, false},
        {".User.abcdefg", 120, false},
        {".User.abc-ef", 120, false},
        {".Other.abcdef", 120, false},
        {"User.abcdefg", 120, false},
        {"User", 120, false},
        {".User", 120, false},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        folder.write(c.name, "partial");
        // Writing sets the times to now, so the age has to be set after the write.
        age(folder.path() / c.name, c.ageSeconds);
    }
    // A link of the same pattern is not a file a write left, and its target stays too.
    folder.write("target", "kept");
    // The link's name fits the pattern and it is made 120 seconds old, so being a link is the one
    // thing that keeps it.
    fs::create_symlink("target", folder.path() / ".Four.LnK123");
    age(folder.path() / ".Four.LnK123", 120);

    auto removed = removeLeftoverTemporaryFiles(folder.path(), {"ProperN", "Mia", "Four", "User"});
    std::vector<std::string> removedNames;
    for (const fs::path& path : removed) removedNames.push_back(path.filename().string());
    std::sort(removedNames.begin(), removedNames.end());
    std::vector<std::string> expected;
    std::vector<std::string> left = {".Four.LnK123", "target"};
    // The conditional picks the list the name is added to, so each case lands in exactly one of
    // them. The list of what is left started with the link and its target, which are not among the
    // cases.
    for (const Case& c : cases) (c.removed ? expected : left).push_back(c.name);
    std::sort(expected.begin(), expected.end());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(removedNames, expected);
    std::vector<std::string> names = namesIn(folder.path());
    // Both lists are sorted before they are compared, because the folder gives its names in no
    // fixed order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, left);
}

TEST(TextFile, LeftoversInAMissingFolderAreNothingToRemove) {
    TempFolder folder;
    // A folder that is not there gives an empty list and no exception, so a caller need not check
    // for the folder first.
    EXPECT_TRUE(removeLeftoverTemporaryFiles(folder.path() / "gone", {"User"}).empty());
}

TEST(TextFile, WriteReplacesTheWholeFileAndLeavesNoTemporaryFile) {
    TempFolder folder;
    const fs::path path = folder.path() / "Mia";
    // The long version comes first on purpose: if the second write went over the old bytes in
    // place without cutting the file, the tail of the first would still follow "short". The empty
    // write after it must give an empty file, not be skipped.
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
    // The file itself stays writable; 0555 on its folder is what stops a new file being made or
    // renamed there. The mode is put back before the checks, so that a failed ASSERT does not
    // leave the folder closed.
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
    // The missing folder must not have been made along the way.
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
    // A temporary file that was not cleaned up would be a second name in this list.
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"Mia"});
    EXPECT_EQ(contentOf(folder.path() / "Mia" / "keep"), "kept");
}

TEST(TextFile, SplitLines) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
        const char* why;
    };
    // LF ends a line, and one CR directly before it goes with it. So "a\r\r\n" gives "a\r", and
    // "a\r\n\r\n" gives two lines, "a" and an empty one, with no third after the last line end.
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
        // The views point into the bytes of the case, which outlive them here. They are copied
        // into strings so that they compare with the expected lines.
        const std::vector<std::string_view> got = splitLines(c.bytes);
        EXPECT_EQ(std::vector<std::string>(got.begin(), got.end()), c.lines) << c.why;
    }
}

TEST(TextFile, EncodeLinesEndsEachWithCrLf) {
    const auto bytes = encodeLines(codec(), {"甲.乙", "", "06140403"});
    ASSERT_TRUE(bytes.ok()) << bytes.error();
    // 甲 is A5 D2 and 乙 is A4 41, with the dot between them as plain ASCII. The empty second line
    // still gets its CR LF, which is why two of them stand in a row.
    EXPECT_EQ(bytes.value(), "\xA5\xD2.\xA4\x41\r\n\r\n06140403\r\n");
    // No lines give no bytes at all, not a lone line end; splitLines turns the empty bytes back
    // into no lines.
    EXPECT_EQ(encodeLines(codec(), {}).value(), "");
    // One line that cannot be encoded refuses the whole list, though the line before it is fine,
    // and the message names the character.
    const auto refused = encodeLines(codec(), {"甲", "王😀"});
    ASSERT_FALSE(refused.ok());
    EXPECT_NE(refused.error().find("😀"), std::string::npos) << refused.error();
}

// A socket bound at the path, left there once closed.
void bindSocket(const fs::path& path) {
    // Binding makes the name in the file system, and closing the descriptor does not remove it, so
    // the socket file stays for the test to find.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A socket address holds its path in a small fixed array. The path must be shorter than that
    // array so that a NUL is left at the end, which the zeroed address provides.
    ASSERT_LT(path.string().size(), sizeof address.sun_path);
    path.string().copy(address.sun_path, sizeof address.sun_path - 1);
    // The result is kept and checked after the close, so a failed bind does not leak the
    // descriptor.
    const int bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    ::close(fd);
    ASSERT_EQ(bound, 0) << path;
}

// The kind of what stands at the path, its links not followed.
mode_t kindAt(const fs::path& path) {
    // lstat looks at the link itself where modeOf looks at its target, so a link that was replaced
    // by a plain file shows as a change of kind.
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st.st_mode & S_IFMT;
}

// An export replaces a regular file, or makes one, and follows the user's own link to the
// user's own file; the link stays a link.
TEST(TextFile, AnExportWritesARegularFileNewOrOldOrThroughTheUsersOwnLink) {
    struct Case {
        const char* what;
        std::function<void(const TempFolder&)> make;
        const char* written;  // the file that holds the export afterwards
    };
    const Case cases[] = {
        {"a regular file", [](const TempFolder& f) { f.write("chart.png", "old"); }, "chart.png"},
        {"nothing yet", [](const TempFolder&) {}, "chart.png"},
        {"a link to a file",
         [](const TempFolder& f) {
             f.write("real.png", "old");
             fs::create_symlink("real.png", f.path() / "chart.png");
         },
         "real.png"},
        {"a link to a link to a file",
         [](const TempFolder& f) {
             // The inner link stands in sub, and its target real.png resolves there, not beside
             // chart.png. A writer that took each target from the first link's folder would miss
             // the file.
             fs::create_directory(f.path() / "sub");
             f.write("sub/real.png", "old");
             fs::create_symlink("real.png", f.path() / "sub/middle");
             fs::create_symlink("sub/middle", f.path() / "chart.png");
         },
         "sub/real.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        c.make(folder);
        const fs::path path = folder.path() / "chart.png";
        // Noted before the write, so one check serves both sorts of case: a link must still be a
        // link, and a plain file must not have become one.
        const bool link = fs::is_symlink(path);
        const auto write = writeExportFile(path, "picture");
        ASSERT_TRUE(write.ok()) << write.error();
        EXPECT_EQ(contentOf(folder.path() / c.written), "picture");
        EXPECT_EQ(fs::is_symlink(path), link);
        EXPECT_EQ(kindAt(folder.path() / c.written), static_cast<mode_t>(S_IFREG));
    }
}

// Whatever is not a regular file at the path, or a link that loops or leads nowhere, is
// refused with the reason, and is left as it was; nothing is made beside it.
TEST(TextFile, AnExportRefusesWhatIsNotARegularFile) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* reason;
    };
    // The reasons tell the kinds apart, and for a link they speak of what it leads to. As with
    // reading, opening a FIFO that has no other end would block, so a refusal is needed before the
    // write gets that far.
    const Case cases[] = {
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "資料夾"},
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "具名管道"},
        {"a socket", bindSocket, "通訊端"},
        {"a link to a device", [](const fs::path& p) { fs::create_symlink("/dev/null", p); },
         "裝置"},
        {"a link to a FIFO",
         [](const fs::path& p) {
             // The FIFO is made beside the link, so the folder holds two names before the export.
             // An ASSERT that fails in here leaves just this function, not the test.
             ASSERT_EQ(::mkfifo((p.parent_path() / "fifo").c_str(), 0644), 0);
             fs::create_symlink("fifo", p);
         },
         "具名管道"},
        {"a link to itself", [](const fs::path& p) { fs::create_symlink(p.filename(), p); },
         "迴圈"},
        {"a link to a link back",
         [](const fs::path& p) {
             fs::create_symlink("other", p);
             fs::create_symlink(p.filename(), p.parent_path() / "other");
         },
         "迴圈"},
        {"a link to nothing", [](const fs::path& p) { fs::create_symlink("gone.png", p); },
         "不存在"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const fs::path path = folder.path() / "c.png";
        c.make(path);
        // The kind and the names are taken after make and before the write, as the cases start
        // with different things in the folder.
        const mode_t kind = kindAt(path);
        const std::vector<std::string> before = namesIn(folder.path());
        const auto write = writeExportFile(path, "picture");
        ASSERT_FALSE(write.ok());
        EXPECT_TRUE(contains(write.error(), path.string())) << write.error();
        EXPECT_TRUE(contains(write.error(), c.reason)) << write.error();
        EXPECT_EQ(kindAt(path), kind);
        EXPECT_EQ(namesIn(folder.path()), before);
    }
}

TEST(TextFile, AnExportLeavesADeviceADevice) {
    for (const char* device : {"/dev/null", "/dev/full"}) {
        SCOPED_TRACE(device);
        // A system without one of these devices passes over it, as there would be nothing at the
        // path to refuse.
        if (!fs::exists(device)) continue;
        const auto write = writeExportFile(device, "picture");
        ASSERT_FALSE(write.ok());
        EXPECT_TRUE(contains(write.error(), device)) << write.error();
        EXPECT_TRUE(contains(write.error(), "裝置")) << write.error();
        // A writer that renamed a new file into place could, when run as root, turn /dev/null into
        // a regular file for the whole system. The path must still be a character device.
        EXPECT_EQ(kindAt(device), static_cast<mode_t>(S_IFCHR));
    }
}

// A link planted by another user, or one leading to another user's file, is not followed:
// run as root, an export through it would replace a file its owner never meant to give.
TEST(TextFile, AnExportFollowsNoLinkOfAnotherUserNorToAnotherUsersFile) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    constexpr uid_t kNobody = 65534;
    struct Case {
        const char* what;
        bool linkOfNobody;
        bool targetOfNobody;
        const char* reason;
    };
    // When both the link and its target belong to the other user, the message speaks of the link,
    // so the link's owner has to be reported ahead of the target's.
    const Case cases[] = {
        {"root's link to nobody's file", false, true, "指向的檔案不屬於"},
        {"nobody's link to root's file", true, false, "符號連結不屬於"},
        {"nobody's link to nobody's file", true, true, "符號連結不屬於"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const fs::path target = folder.path() / "theirs.csv";
        const fs::path link = folder.path() / "export.csv";
        folder.write("theirs.csv", "their records");
        fs::create_symlink("theirs.csv", link);
        if (c.targetOfNobody) {
            // Numeric ids are enough for chown, so no account with this id has to exist on the
            // machine.
            ASSERT_EQ(::chown(target.c_str(), kNobody, kNobody), 0);
        }
        if (c.linkOfNobody) {
            // lchown changes the owner of the link itself. With chown the call would follow the
            // link and give away the target, and the case would test something else.
            ASSERT_EQ(::lchown(link.c_str(), kNobody, kNobody), 0);
        }
        const auto write = writeExportFile(link, "export");
        ASSERT_FALSE(write.ok());
        EXPECT_TRUE(contains(write.error(), link.string())) << write.error();
        EXPECT_TRUE(contains(write.error(), c.reason)) << write.error();
        EXPECT_EQ(contentOf(target), "their records");
        EXPECT_TRUE(fs::is_symlink(link));
        // The two names are the link and its target; a third would be a temporary file left
        // behind.
        EXPECT_EQ(namesIn(folder.path()).size(), 2u);
    }
}

// What is written comes back line by line as it was.
TEST(TextFile, WrittenLinesReadBack) {
    TempFolder folder;
    // The empty line and the line of one ideographic space are there because trimming or skipping
    // blank lines would lose them.
    const std::vector<std::string> lines = {"陷平利旺廟", "01254434554434", "", "　"};
    const auto bytes = encodeLines(codec(), lines);
    ASSERT_TRUE(bytes.ok());
    ASSERT_TRUE(writeFileAtomically(folder.path() / "Mia", bytes.value()).ok());
    // The bytes need a variable of their own: splitLines gives views into them, and the loop below
    // uses those views while it decodes line by line.
    const std::string read = contentOf(folder.path() / "Mia");
    std::vector<std::string> back;
    for (const std::string_view line : splitLines(read))
        back.push_back(codec().decode(line).value());
    EXPECT_EQ(back, lines);
}

}  // namespace
}  // namespace orv::test
