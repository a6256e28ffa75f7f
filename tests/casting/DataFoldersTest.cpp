// Where the data files are found: beside a portable program, or split between the user's data
// folder and the installed share/orvane, the user's copy of a file read before the shipped one.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "casting/StartUp.h"
#include "cp950/TextFile.h"
#include "engine/DataFiles.h"
#include "engine/DataFolders.h"
#include "engine/RuleFileCache.h"
#include "support/TestData.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

// An installed tree: prefix/bin for the program, prefix/share/orvane with the shipped files,
// and a home folder of its own.
struct InstalledTree {
    test::TempFolder root;
    fs::path bin = root.path() / "prefix/bin";
    fs::path shared = root.path() / "prefix/share/orvane";
    fs::path user = root.path() / "home/.local/share/orvane";

    InstalledTree() {
        fs::create_directories(bin);
        fs::create_directories(shared);
        for (const char* name : {kNamesFileName, kMiaFileName, kFourFileName}) {
            fs::copy_file(test::dataFolder() / name, shared / name);
        }
    }
};

// The shipped Mia with its first brightness word replaced.
std::string miaWithFirstWord(const std::string& word) {
    const std::string bytes = readFileBytes(test::dataFolder() / kMiaFileName).value();
    const auto first = test::codec().encode(test::shippedRules().mia.words(1)).value();
    return test::codec().encode(word).value() + bytes.substr(first.size());
}

TEST(DataFolders, AProgramFolderWithProperNThatMayBeWrittenIsPortable) {
    test::TempFolder folder;
    folder.copyShippedData();
    const DataFolders folders = chooseDataFolders(folder.path(), "/home/someone/.local/share/x");
    EXPECT_TRUE(folders.single());
    EXPECT_EQ(folders.user, folder.path());
    EXPECT_EQ(folders.readable(kMiaFileName), folder.path() / kMiaFileName);
    EXPECT_EQ(folders.writable(kUserFileName), folder.path() / kUserFileName);
}

TEST(DataFolders, AProgramFolderWithoutProperNIsInstalled) {
    InstalledTree tree;
    // Mia and Four beside the program do not make it portable: ProperN does.
    fs::copy_file(test::dataFolder() / kMiaFileName, tree.bin / kMiaFileName);
    const DataFolders folders = chooseDataFolders(tree.bin, tree.user);
    EXPECT_FALSE(folders.single());
    EXPECT_EQ(folders.user, tree.user);
    EXPECT_EQ(folders.shared, tree.shared);
    EXPECT_EQ(folders.readable(kNamesFileName), tree.shared / kNamesFileName);
    EXPECT_EQ(folders.readable(kMiaFileName), tree.shared / kMiaFileName);
    EXPECT_EQ(folders.writable(kMiaFileName), tree.user / kMiaFileName);
    EXPECT_EQ(folders.writable(kUserFileName), tree.user / kUserFileName);
}

TEST(DataFolders, AProgramFolderWithProperNThatMayNotBeWrittenIsReadOnlyShared) {
    if (::geteuid() == 0) GTEST_SKIP() << "root may write in any folder";
    test::TempFolder folder;
    folder.copyShippedData();
    ASSERT_EQ(::chmod(folder.path().c_str(), 0555), 0);
    const DataFolders folders = chooseDataFolders(folder.path(), "/home/someone/.local/share/o");
    ::chmod(folder.path().c_str(), 0755);
    EXPECT_FALSE(folders.single());
    EXPECT_EQ(folders.user, fs::path("/home/someone/.local/share/o"));
    EXPECT_EQ(folders.shared, folder.path());
}

TEST(DataFolders, TheUsersCopyIsReadBeforeTheSharedOne) {
    InstalledTree tree;
    const DataFolders folders(tree.user, tree.shared);
    EXPECT_EQ(folders.readable(kFourFileName), tree.shared / kFourFileName);
    fs::create_directories(tree.user);
    ASSERT_TRUE(writeFileAtomically(tree.user / kFourFileName, "x").ok());
    EXPECT_EQ(folders.readable(kFourFileName), tree.user / kFourFileName);
    EXPECT_EQ(folders.readable(kMiaFileName), tree.shared / kMiaFileName);
    // A link of the user's that leads nowhere is the user's file, reported as such by the
    // read, not passed over for the shipped one.
    fs::create_symlink(tree.root.path() / "nowhere", tree.user / kMiaFileName);
    EXPECT_EQ(folders.readable(kMiaFileName), tree.user / kMiaFileName);
    const DataFilesCheck check = checkDataFiles(folders, test::codec());
    ASSERT_FALSE(check.errors.empty());
    EXPECT_EQ(check.errors.front().file, tree.user / kMiaFileName);
}

TEST(DataFolders, TheChecksAndTheCastsReadTheUsersMiaOnceSaved) {
    InstalledTree tree;
    const DataFolders folders(tree.user, tree.shared);
    const DataFilesCheck shipped = checkDataFiles(folders, test::codec());
    EXPECT_TRUE(shipped.errors.empty());
    EXPECT_TRUE(shipped.warnings.empty());

    RuleFileCache cache(folders, test::codec());
    ASSERT_TRUE(cache.current().ok());
    EXPECT_EQ(cache.current().value().mia.words(1), test::shippedRules().mia.words(1));

    const std::string shippedMia = readFileBytes(tree.shared / kMiaFileName).value();
    ASSERT_TRUE(makeFolder(tree.user).ok());
    ASSERT_TRUE(writeFileAtomically(folders.writable(kMiaFileName), miaWithFirstWord("弱")).ok());
    EXPECT_EQ(cache.current().value().mia.words(1), "弱");
    EXPECT_EQ(readRuleFiles(folders, test::codec()).value().mia.words(1), "弱");
    EXPECT_EQ(readFileBytes(tree.shared / kMiaFileName).value(), shippedMia);

    // The user's copy gone, the shipped file is read again.
    fs::remove(tree.user / kMiaFileName);
    EXPECT_EQ(cache.current().value().mia.words(1), test::shippedRules().mia.words(1));

    // A broken copy of the user's is an error naming that copy.
    ASSERT_TRUE(writeFileAtomically(tree.user / kFourFileName, "").ok());
    const DataFilesCheck broken = checkDataFiles(folders, test::codec());
    ASSERT_FALSE(broken.errors.empty());
    EXPECT_EQ(broken.errors.front().file, tree.user / kFourFileName);
    EXPECT_FALSE(cache.current().ok());
}

TEST(DataFolders, TheUsersDataFolderFollowsTheXdgRules) {
    EXPECT_EQ(userDataFolder("/data/home", "/home/a"), fs::path("/data/home/orvane"));
    EXPECT_EQ(userDataFolder(nullptr, "/home/a"), fs::path("/home/a/.local/share/orvane"));
    EXPECT_EQ(userDataFolder("", "/home/a"), fs::path("/home/a/.local/share/orvane"));
    // A relative one is taken as it is, as Qt takes it for the desktop program.
    EXPECT_EQ(userDataFolder("data", "/home/a"), fs::path("data/orvane"));
    EXPECT_EQ(userDataFolder(nullptr, nullptr), fs::path("/.local/share/orvane"));
    EXPECT_EQ(userDataFolder(nullptr, ""), fs::path("/.local/share/orvane"));
}

TEST(DataFolders, AFolderGivenOnTheCommandLineIsUsedForEverything) {
    EXPECT_EQ(findDataFolders("/some/data"), DataFolders(fs::path("/some/data")));
    EXPECT_TRUE(findDataFolders("/some/data").single());
}

}  // namespace
}  // namespace orv
