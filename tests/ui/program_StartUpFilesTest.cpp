// What the desktop start-up does with the files in its folder before it reads them: the
// leftovers of interrupted saves, and a "User" that is there but cannot be read.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <memory>

#include "app/ui/Program.h"
#include "mainwin/ui/MainWindow.h"
#include "support/TestData.h"
#include "ui/UiSupport.h"

namespace orv::ui {
namespace {
namespace fs = std::filesystem;

constexpr Clock kNow{2024, 6, 15, 10, 0};

void age(const fs::path& path, int seconds) {
    const timespec then{std::time(nullptr) - seconds, 0};
    const timespec times[2] = {then, then};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

TEST(ProgramStartUp, LeftoversOfInterruptedSavesOlderThanAMinuteAreRemoved) {
    test::TempFolder folder;
    folder.copyShippedData();
    folder.write("User", "");
    for (const char* name : {".User.a1B2c3", ".Mia.Xy0123", ".User.young1"})
        folder.write(name, "partial");
    age(folder.path() / ".User.a1B2c3", 120);
    age(folder.path() / ".Mia.Xy0123", 120);
    test::Answers answers;
    const auto program = Program::start(folder.path(), [] { return kNow; });
    ASSERT_TRUE(program);
    EXPECT_FALSE(fs::exists(folder.path() / ".User.a1B2c3"));
    EXPECT_FALSE(fs::exists(folder.path() / ".Mia.Xy0123"));
    EXPECT_TRUE(fs::exists(folder.path() / ".User.young1"));
}

// A "User" link that loops or leads nowhere is not taken for a missing file: the user is told
// why it cannot be read and the link stays as it was.
TEST(ProgramStartUp, AnUnreadableUserFileIsReportedAndLeftAlone) {
    struct Case {
        const char* what;
        const char* target;
        const char* reason;
    };
    const Case cases[] = {
        {"a link to itself", "User", "迴圈"},
        {"a link to nothing", "gone", "不存在"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder folder;
        folder.copyShippedData();
        const fs::path user = folder.path() / "User";
        fs::create_symlink(c.target, user);
        test::Answers answers;
        const auto program = Program::start(folder.path(), [] { return kNow; });
        ASSERT_TRUE(program);
        ASSERT_EQ(answers.notices.size(), 1u);
        EXPECT_TRUE(answers.notices[0].text.contains(qs(user.string())))
            << answers.notices[0].text.toStdString();
        EXPECT_TRUE(answers.notices[0].text.contains(QString::fromUtf8(c.reason)))
            << answers.notices[0].text.toStdString();
        EXPECT_TRUE(fs::is_symlink(user));
        EXPECT_EQ(fs::read_symlink(user), c.target);
        EXPECT_EQ(program->window().personList(), nullptr);
    }
}

}  // namespace
}  // namespace orv::ui
