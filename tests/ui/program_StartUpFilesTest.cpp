// What the desktop start-up does with the files in its folder before it reads them: the
// leftovers of interrupted saves, a "User" that is there but cannot be read, cannot be made, or
// holds nobody, and the person list and sex prompt it may open.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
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

// An empty list has nobody to cast: the program starts on its main window, with nothing to
// dismiss, from which 擇盤 works.
TEST(ProgramStartUp, AUserFileWithNobodyInItStartsWithoutThePersonList) {
    for (const char* user : {"", "\r\n\r\n"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(user)));
        test::TempFolder folder;
        folder.copyShippedData();
        folder.write("User", user);
        test::Answers answers;
        const auto program = Program::start(folder.path(), [] { return kNow; });
        ASSERT_TRUE(program);
        EXPECT_TRUE(answers.notices.empty());
        EXPECT_EQ(program->window().personList(), nullptr);
        EXPECT_TRUE(program->window().isEnabled());
    }
}

// Closing the person list that opened at start, or the sex prompt, gives back the main window
// as it was, with no chart; 擇盤 then casts as on any other start.
TEST(ProgramStartUp, ClosingThePersonListOrTheSexPromptGivesTheMainWindowBack) {
    test::TempFolder folder;
    folder.copyShippedData();
    folder.write("User",
                 test::codec().encode("李大同\t男\t1975\t8\t21\t丑  (01:00-02:59)\r\n").value());
    test::Answers answers;
    const auto program = Program::start(folder.path(), [] { return kNow; });
    ASSERT_TRUE(program);
    MainWindow& window = program->window();
    QWidget* list = window.personList();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(window.isEnabled());
    QTest::keyClick(list, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(window.personList(), nullptr);
    EXPECT_TRUE(window.isEnabled());
    EXPECT_EQ(program->model().chart().PersonName, "");

    const auto click = [&](QWidget* in, const char* name) {
        auto* button = test::child<QAbstractButton>(in, QString::fromUtf8(name));
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    };
    click(&window, "Option1_1");  // 擇盤
    ASSERT_NE(window.sexPrompt(), nullptr);
    click(window.sexPrompt(), "Command2");  // 取消
    EXPECT_EQ(window.sexPrompt(), nullptr);
    EXPECT_TRUE(window.isEnabled());
    // The window as it was before 擇盤: the person source still chosen.
    auto* personSource = test::child<QAbstractButton>(&window, "Option1_0");
    ASSERT_NE(personSource, nullptr);
    EXPECT_TRUE(personSource->isChecked());

    // Back to the person list and out again, then 擇盤 as a user does it.
    click(&window, "Command1");  // 使用者資料
    ASSERT_NE(window.personList(), nullptr);
    EXPECT_TRUE(window.personList()->close());
    QApplication::processEvents();
    EXPECT_TRUE(window.isEnabled());
    click(&window, "Option1_1");
    ASSERT_NE(window.sexPrompt(), nullptr);
    click(window.sexPrompt(), "Command1");  // 確定
    EXPECT_EQ(window.sexPrompt(), nullptr);
    EXPECT_TRUE(window.isEnabled());
    EXPECT_EQ(program->model().chart().BirthInfo(1, 1), 2024);
    EXPECT_TRUE(answers.notices.empty());
}

// A first start whose "User" cannot be made says so, and never that it was made.
TEST(ProgramStartUp, AUserFileThatCannotBeMadeIsNotSaidToBeMade) {
    test::TempFolder shared;
    shared.copyShippedData();
    // A folder where no file can be made, by root either.
    const DataFolders folders("/proc", shared.path());
    ASSERT_FALSE(std::filesystem::exists("/proc/User"));
    test::Answers answers;
    const auto program = Program::start(folders, [] { return kNow; });
    ASSERT_TRUE(program);
    ASSERT_FALSE(answers.notices.empty());
    bool toldNotMade = false;
    for (const test::Asked& notice : answers.notices) {
        EXPECT_FALSE(notice.text.contains(QStringLiteral("現在已建立")))
            << notice.text.toStdString();
        if (notice.text.startsWith(QString::fromUtf8(kUserFileNotMadeText))) toldNotMade = true;
    }
    EXPECT_TRUE(toldNotMade);
    EXPECT_EQ(program->window().personList(), nullptr);
    EXPECT_TRUE(program->window().isEnabled());
}

// "User" is read up to its own limit, past the rule files' one: a list of many persons opens.
TEST(ProgramStartUp, AUserFileLargerThanARuleFileOpensThePersonList) {
    test::TempFolder folder;
    folder.copyShippedData();
    const std::string line =
        test::codec().encode("李大同\t男\t1975\t8\t21\t丑  (01:00-02:59)\r\n").value();
    std::string user;
    while (user.size() <= 2 * 1024 * 1024) user += line;
    folder.write("User", user);
    test::Answers answers;
    const auto program = Program::start(folder.path(), [] { return kNow; });
    ASSERT_TRUE(program);
    EXPECT_TRUE(answers.notices.empty()) << answers.notices[0].text.toStdString();
    EXPECT_NE(program->window().personList(), nullptr);
}

}  // namespace
}  // namespace orv::ui
