// The desktop program installed: the user's data folder is the one Qt gives the program, and a
// first start there makes "User" in it, while the shipped files are read from the shared folder
// and never written; a rule table edited is saved in the user's folder and used by the next cast.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTreeWidget>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/ui/Program.h"
#include "casting/StartUp.h"
#include "cp950/TextFile.h"
#include "mainwin/ui/MainWindow.h"
#include "support/TestData.h"
#include "ui/UiSupport.h"

namespace orv::ui {
namespace {
namespace fs = std::filesystem;
using test::child;

// Compares two ways of finding the user's folder, then clicks through a whole session on temporary
// folders. The first test changes state of the whole process, the environment and the
// application's names, and puts both back. The second hands its two folders to the start directly,
// so it needs neither. Its steps build on each other: the "User" made by the first start is found
// by the second, the person saved there is cast, and the table edited next is read by the last
// cast.
constexpr Clock kNow{2024, 1, 31, 10, 0};

// An environment variable set, or unset, for a test's time.
class ScopedVariable {
  public:
    // A null value unsets the variable, while "" sets it to an empty text. Only the pointer to the
    // name is kept, so the name must outlive the object, as a literal does.
    ScopedVariable(const char* name, const char* value) : name_(name) {
        // Copied before the change, because setenv and unsetenv may invalidate the text getenv
        // points to.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedVariable() {
        // No old value means the variable was unset, which is not the same as empty, so it is
        // unset again.
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    // A copy would put the old value back a second time, at the end of its own life.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(InstalledFolders, TheUsersDataFolderIsTheOneQtGivesTheProgram) {
    const QString oldName = QCoreApplication::applicationName();
    const QString oldOrganization = QCoreApplication::organizationName();
    QCoreApplication::setApplicationName(QString::fromLatin1(kApplicationName));
    // Qt puts an organization's name into the path as a further folder, so it has to be empty
    // here.
    QCoreApplication::setOrganizationName(QString());
    struct Case {
        const char* xdgDataHome;
        const char* home;
    };
    const Case cases[] = {
        {"/tmp/orvane-xdg/data", "/tmp/orvane-xdg/home"},
        {nullptr, "/tmp/orvane-xdg/home"},
        {"", "/tmp/orvane-xdg/home"},
        {"relative/data", "/tmp/orvane-xdg/home"},
    };
    for (const Case& c : cases) {
        // A std::string cannot be built from a null pointer, so the unset case gets a word of its
        // own.
        SCOPED_TRACE(std::string(c.xdgDataHome ? c.xdgDataHome : "(unset)") + " " + c.home);
        // Both variables are restored at the end of each round, so no case sees the values of the
        // one before.
        const ScopedVariable xdg("XDG_DATA_HOME", c.xdgDataHome);
        const ScopedVariable home("HOME", c.home);
        const QString qt = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        EXPECT_EQ(fs::path(qt.toStdString()), userDataFolder());
    }
    // Reached after a failed comparison too, since EXPECT_EQ does not leave the test.
    QCoreApplication::setApplicationName(oldName);
    QCoreApplication::setOrganizationName(oldOrganization);
}

TEST(InstalledFolders, AFirstStartMakesUserInTheUsersFolderAndEditsGoThereToo) {
    test::TempFolder shared;
    shared.copyShippedData();
    test::TempFolder home;
    // Not there yet, nor are its parents: the start has to make every level.
    const fs::path user = home.path() / ".local/share/orvane";
    const DataFolders folders(user, shared.path());
    const std::string shippedMia = readFileBytes(shared.path() / "Mia").value();
    test::Answers answers;

    auto program = Program::start(folders, [] { return kNow; });
    ASSERT_TRUE(program);
    ASSERT_EQ(answers.notices.size(), 1u);
    EXPECT_EQ(answers.notices[0].text, QString::fromUtf8(kNoUserFileText));
    EXPECT_TRUE(fs::is_directory(user));
    EXPECT_EQ(readFileBytes(user / "User").value(), "");
    EXPECT_FALSE(fs::exists(shared.path() / "User"));

    // The next start finds "User", still empty, and opens the person list when asked.
    program.reset();
    // The old program is destroyed first, so two never work on the same folder.
    program = Program::start(folders, [] { return kNow; });
    ASSERT_TRUE(program);
    EXPECT_EQ(answers.notices.size(), 1u) << "no first-start notice again";
    EXPECT_EQ(program->window().personList(), nullptr);
    QTest::mouseClick(program->window().findChild<QPushButton*>(QStringLiteral("Command1")),
                      Qt::LeftButton);
    QWidget* list = program->window().personList();
    ASSERT_NE(list, nullptr);
    test::typeText(child<QLineEdit>(list, "Text1"), QStringLiteral("王小明"));
    // The choosers take positions, not values: 1975 is at 73 as the years begin with 1902, 7 is
    // August, 20 is day 21 and 1 is 丑, the second hour period.
    test::choose(child<QComboBox>(list, "Combo1_0"), 1975 - 1902);
    test::choose(child<QComboBox>(list, "Combo1_1"), 7);
    test::choose(child<QComboBox>(list, "Combo1_2"), 20);
    test::choose(child<QComboBox>(list, "Combo1_3"), 1);
    QTest::mouseClick(child<QPushButton>(list, "Command1"), Qt::LeftButton);  // 輸入
    EXPECT_NE(readFileBytes(user / "User").value(), "");
    // The backup holds what "User" held before this save, which was nothing.
    EXPECT_EQ(readFileBytes(user / "User.bak").value(), "");
    auto* rows = child<QTreeWidget>(list, "ListView1");
    ASSERT_EQ(rows->topLevelItemCount(), 1);
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {},
                      rows->visualItemRect(rows->topLevelItem(0)).center());
    QTest::mouseClick(child<QPushButton>(list, "Command4"), Qt::LeftButton);  // 排盤
    QApplication::processEvents();
    // Taken only now, as a reference from before the restart would point to a destroyed window.
    MainWindow& window = program->window();
    ASSERT_TRUE(child<QLabel>(&window, "Lab04_6")->text().startsWith(QStringLiteral("紫微 廟")));

    // 紫微 on 午 made the weakest in the table, saved: the user's copy, not the shipped file.
    QTest::mouseClick(child<QPushButton>(&window, "Command3"), Qt::LeftButton);  // 廟旺表
    QWidget* brightness = window.editor();
    ASSERT_NE(brightness, nullptr);
    auto* cell = child<QLabel>(brightness, "LAB03_6");
    ASSERT_NE(cell, nullptr);
    // Each click raises the level by one and 7 wraps to 0, so four clicks take 5 through 6, 7 and
    // 0 to 1.
    for (int i = 0; i < 4; ++i) QTest::mouseClick(cell, Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(brightness, "Command1"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(window.editor(), nullptr);
    EXPECT_EQ(readFileBytes(shared.path() / "Mia").value(), shippedMia);
    const auto own = readFileBytes(user / "Mia");
    ASSERT_TRUE(own.ok()) << own.error();
    // After 01, the row of 紫微, come twelve digits from 子 on; the seventh, for 午, is the 1 just
    // clicked.
    EXPECT_NE(own.value().find("01254434154434\r\n"), std::string::npos);

    // The star views cast again, from the user's Mia.
    QTest::mouseClick(child<QAbstractButton>(&window, "Option4_1"), Qt::LeftButton);
    // Going back to the first star view makes the label comparable with the 廟 read before the
    // edit.
    QTest::mouseClick(child<QAbstractButton>(&window, "Option4_0"), Qt::LeftButton);
    EXPECT_TRUE(child<QLabel>(&window, "Lab04_6")->text().startsWith(QStringLiteral("紫微 陷")));
}

}  // namespace
}  // namespace orv::ui
