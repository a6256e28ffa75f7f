// The desktop program's start on data files with an error or a warning: an error ends it with
// the message orvane-cast prints, warnings are listed in one notice over the started window.

#include <gtest/gtest.h>

#include <QMessageBox>
#include <memory>
#include <string>

#include "app/ui/Program.h"
#include "support/BadDataFiles.h"
#include "support/TestData.h"
#include "ui/UiSupport.h"

namespace orv::ui {
namespace {

constexpr Clock kNow{2024, 1, 31, 10, 0};

// A folder with the shipped files and a "User" file, so the start has nothing else to say.
struct Folder {
    explicit Folder(const std::string& userFile = "") {
        folder.copyShippedData();
        folder.write("User", userFile);
    }
    std::unique_ptr<Program> start() {
        return Program::start(folder.path(), [] { return kNow; });
    }
    orv::test::TempFolder folder;
    orv::test::Answers answers;
};

TEST(ProgramDataFiles, ABadMiaEndsTheStartWithTheFileAndLine) {
    Folder f;
    f.folder.write("Mia", orv::test::big5("陷平利旺廟\r\n0112345\r\n"));
    const auto program = f.start();
    EXPECT_EQ(program, nullptr);
    ASSERT_EQ(f.answers.notices.size(), 1u);
    const QString text = f.answers.notices[0].text;
    EXPECT_TRUE(text.contains(qs((f.folder.path() / "Mia").string()))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("第 2 行"))) << text.toStdString();
}

TEST(ProgramDataFiles, WarningsOfTheDataFilesAndUserAreOneNotice) {
    // Four one line too long, and a person whose name is not Big5.
    Folder f("\xFF\xFF\t男\t1975\t8\t21\t丑  (01:00-02:59)\r\n");
    f.folder.write("Four", orv::test::shippedWithLine("Four", 11, "01020304"));
    const auto program = f.start();
    ASSERT_NE(program, nullptr);
    EXPECT_TRUE(program->window().isVisible());
    EXPECT_NE(program->window().personList(), nullptr);
    ASSERT_EQ(f.answers.notices.size(), 1u);
    const QString text = f.answers.notices[0].text;
    EXPECT_TRUE(text.contains(qs((f.folder.path() / "Four").string() + " 第 11 行")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(qs((f.folder.path() / "User").string() + " 第 1 行")))
        << text.toStdString();
}

TEST(ProgramDataFiles, TheShippedFilesStartWithoutANotice) {
    Folder f;
    const auto program = f.start();
    ASSERT_NE(program, nullptr);
    EXPECT_TRUE(f.answers.notices.empty()) << f.answers.notices[0].text.toStdString();
}

}  // namespace
}  // namespace orv::ui
