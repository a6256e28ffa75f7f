// The rule files read once and again only after a change: a batch must see an editor's save
// made between two of its casts, whether the save replaces the file or rewrites it in place.

#include <gtest/gtest.h>

#include <fstream>

#include "cp950/TextFile.h"
#include "engine/RuleFileCache.h"
#include "support/TestData.h"

namespace orv {
namespace {

// The shipped Mia with its first brightness word replaced.
std::string miaWithFirstWord(const std::string& word) {
    std::string bytes = readFileBytes(test::dataFolder() / kMiaFileName).value();
    const auto first = test::codec().encode(test::shippedRules().mia.words(1)).value();
    return test::codec().encode(word).value() + bytes.substr(first.size());
}

TEST(RuleFileCache, ReadsAgainOnlyAfterAChange) {
    test::TempFolder folder;
    folder.copyShippedData();
    RuleFileCache cache(folder.path(), test::codec());
    ASSERT_TRUE(cache.current().ok());
    EXPECT_EQ(cache.current().value().mia.words(1), test::shippedRules().mia.words(1));

    // A save as the editors make it: a new file put in the old one's place.
    ASSERT_TRUE(writeFileAtomically(folder.path() / kMiaFileName, miaWithFirstWord("弱")).ok());
    EXPECT_EQ(cache.current().value().mia.words(1), "弱");

    // The same number of bytes written into the same file.
    {
        std::ofstream same(folder.path() / kMiaFileName, std::ios::binary | std::ios::trunc);
        same << miaWithFirstWord("微");
    }
    EXPECT_EQ(cache.current().value().mia.words(1), "微");

    // The file moved aside, as an editor that keeps a backup does, and a new one written.
    std::filesystem::rename(folder.path() / kMiaFileName, folder.path() / "Mia.old");
    folder.write(kMiaFileName, miaWithFirstWord("旺"));
    EXPECT_EQ(cache.current().value().mia.words(1), "旺");
}

// With a shared folder beside the user's, the user's first copy of a file is read as soon as it
// is there, and the shared file again once it is gone.
TEST(RuleFileCache, TwoFoldersFollowTheUsersCopy) {
    test::TempFolder user;
    test::TempFolder shared;
    shared.copyShippedData();
    RuleFileCache cache(DataFolders(user.path(), shared.path()), test::codec());
    ASSERT_TRUE(cache.current().ok());
    EXPECT_EQ(cache.current().value().mia.words(1), test::shippedRules().mia.words(1));

    user.write(kMiaFileName, miaWithFirstWord("弱"));
    EXPECT_EQ(cache.current().value().mia.words(1), "弱");

    std::filesystem::remove(user.path() / kMiaFileName);
    EXPECT_EQ(cache.current().value().mia.words(1), test::shippedRules().mia.words(1));
}

// A batch's cache looks at the files only when asked, and a failure still is not kept.
TEST(RuleFileCache, WhenAskedItLooksOnlyAfterBeingAsked) {
    test::TempFolder folder;
    folder.copyShippedData();
    RuleFileCache cache(folder.path(), test::codec());
    cache.setLooking(RuleFileCache::Looking::whenAsked);
    ASSERT_TRUE(cache.current().ok());

    ASSERT_TRUE(writeFileAtomically(folder.path() / kMiaFileName, miaWithFirstWord("弱")).ok());
    EXPECT_EQ(cache.current().value().mia.words(1), test::shippedRules().mia.words(1));
    cache.lookAgain();
    EXPECT_EQ(cache.current().value().mia.words(1), "弱");

    std::filesystem::remove(folder.path() / kFourFileName);
    cache.lookAgain();
    ASSERT_FALSE(cache.current().ok());
    folder.copyShippedData();
    EXPECT_TRUE(cache.current().ok()) << "after a failure the next call looks without being asked";
}

TEST(RuleFileCache, AFailureIsNotKept) {
    test::TempFolder folder;
    folder.copyShippedData();
    RuleFileCache cache(folder.path(), test::codec());
    ASSERT_TRUE(cache.current().ok());
    std::filesystem::remove(folder.path() / kFourFileName);
    const auto missing = cache.current();
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find(kFourFileName), std::string::npos) << missing.error();
    folder.copyShippedData();
    EXPECT_TRUE(cache.current().ok());
}

}  // namespace
}  // namespace orv
