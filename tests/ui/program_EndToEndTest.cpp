// The program as a user meets it: a first start, a person added and cast, views and the date
// bar, the BaZi window, both rule tables edited and used by the next cast, and the date source.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <memory>

#include "app/ui/Program.h"
#include "cp950/TextFile.h"
#include "mainwin/ui/MainWindow.h"
#include "support/TestData.h"
#include "ui/UiSupport.h"

namespace orv::ui {
namespace {
namespace fs = std::filesystem;
using test::child;

// The clock stands on the last day of a month, so one day step of the bar crosses its end.
constexpr Clock kNow{2024, 1, 31, 10, 0};

class Session {
  public:
    Session() { folder.copyShippedData(); }
    void start() {
        program.reset();
        program = Program::start(folder.path(), [] { return kNow; });
        ASSERT_TRUE(program);
    }
    MainWindow& window() { return program->window(); }
    MainWindowModel& model() { return program->model(); }
    template <class W>
    W* get(const QString& name) {
        W* widget = child<W>(&window(), name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    void click(QWidget* window, const QString& name) {
        auto* button = child<QAbstractButton>(window, name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void click(const QString& name) { click(&window(), name); }
    QString text(const QString& name) { return get<QLabel>(name)->text(); }
    std::string fileText(const char* name) {
        return orv::test::codec().decode(readFileBytes(folder.path() / name).value()).value();
    }

    orv::test::TempFolder folder;
    test::Answers answers;
    std::unique_ptr<Program> program;
};

// A first start, then a person typed in, saved and cast: the program's first minutes.
void addAndCastAPerson(Session& s) {
    s.start();
    ASSERT_EQ(s.answers.notices.size(), 1u) << "the first start says it made the User file";
    EXPECT_TRUE(fs::exists(s.folder.path() / "User"));
    EXPECT_EQ(s.window().personList(), nullptr);

    // An empty list has nobody to cast: the next start leaves it closed, and 使用者資料 opens it.
    s.start();
    EXPECT_EQ(s.window().personList(), nullptr);
    EXPECT_TRUE(s.window().isEnabled());
    s.click("Command1");
    QWidget* list = s.window().personList();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(s.window().isEnabled());
    test::typeText(child<QLineEdit>(list, "Text1"), QStringLiteral("王小明"));
    test::choose(child<QComboBox>(list, "Combo1_0"), 1975 - 1902);
    test::choose(child<QComboBox>(list, "Combo1_1"), 7);
    test::choose(child<QComboBox>(list, "Combo1_2"), 20);
    test::choose(child<QComboBox>(list, "Combo1_3"), 1);
    s.click(list, "Command1");  // 輸入
    EXPECT_EQ(s.fileText("User"), "王小明\t男\t1975\t8\t21\t丑  (01:00-02:59)\r\n");

    auto* rows = child<QTreeWidget>(list, "ListView1");
    ASSERT_EQ(rows->topLevelItemCount(), 1);
    const QRect row = rows->visualItemRect(rows->topLevelItem(0));
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, row.center());
    s.click(list, "Command4");  // 排盤
    QApplication::processEvents();
    EXPECT_EQ(s.window().personList(), nullptr);
    EXPECT_TRUE(s.window().isEnabled());
    EXPECT_TRUE(s.text("Label6_0").startsWith(QStringLiteral("【本命命盤】   命主 王小明")));
}

TEST(Program, APersonIsAddedCastAndReadThroughTheViewsTheDateBarAndTheBazi) {
    Session s;
    addAndCastAPerson(s);
    EXPECT_EQ(s.text("Lab01_7"), QStringLiteral("命宮"));

    s.click("Option2_3");  // 太歲
    EXPECT_TRUE(s.text("Label6_0").startsWith(QStringLiteral("【太歲】")));
    // Before 立春 on 4 February the year pillar is still 2023's 癸卯: its life palace is on 卯.
    EXPECT_EQ(s.text("Lab02_3"), QStringLiteral("命宮"));

    auto* day = s.get<QScrollBar>("VScroll1_2");
    ASSERT_TRUE(day->isEnabled());
    day->triggerAction(QAbstractSlider::SliderSingleStepAdd);  // past 31 January
    EXPECT_EQ(s.text("Label3_1"), QStringLiteral("2"));
    EXPECT_EQ(s.text("Label3_2"), QStringLiteral("1"));
    EXPECT_EQ(s.text("Label6_1"), QStringLiteral("49"));

    s.click("Command5");  // 八字盤
    QWidget* bazi = s.window().baziWindow();
    ASSERT_NE(bazi, nullptr);
    EXPECT_TRUE(bazi->isVisible());
    EXPECT_EQ(bazi->windowTitle(), QStringLiteral("王小明八字命盤 "));
    EXPECT_EQ(child<QLabel>(bazi, "L403_2")->text(), QStringLiteral("日主"));
}

TEST(Program, BothRuleTablesEditedAndSavedAreUsedByTheNextCast) {
    Session s;
    addAndCastAPerson(s);
    // 紫微 stands on 午 (cell 6) at level 5, 廟.
    ASSERT_TRUE(s.text("Lab04_6").startsWith(QStringLiteral("紫微 廟")));

    s.click("Command3");  // 廟旺表
    QWidget* brightness = s.window().editor();
    ASSERT_NE(brightness, nullptr);
    EXPECT_FALSE(s.window().isEnabled());
    // Star row 1 (紫微), branch 午: 5 → 6 → 7 → 0 → 1, the weakest word.
    auto* cell = child<QLabel>(brightness, "LAB03_6");
    ASSERT_NE(cell, nullptr);
    for (int i = 0; i < 4; ++i) QTest::mouseClick(cell, Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(brightness, "Command1"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(s.window().editor(), nullptr);
    EXPECT_TRUE(s.window().isEnabled());
    EXPECT_NE(s.fileText("Mia").find("01254434154434\r\n"), std::string::npos);

    s.click("Command2");  // 四化表
    QWidget* four = s.window().editor();
    ASSERT_NE(four, nullptr);
    // 乙's 化祿 (chooser 4) from 天機 to 太陽, the third star.
    test::choose(child<QComboBox>(four, "Combo1_4"), 2);
    QTest::mouseClick(child<QPushButton>(four, "Command1"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(s.window().editor(), nullptr);
    EXPECT_NE(s.fileText("Four").find("03120108\r\n"), std::string::npos);

    // The star views cast the chart again, reading both files.
    s.click("Option4_1");
    s.click("Option4_0");
    EXPECT_TRUE(s.text("Lab04_6").startsWith(QStringLiteral("紫微 陷")));
    EXPECT_EQ(s.model().values().marks.stars[0], 3);
    EXPECT_EQ(s.model().state().L4F[0].cell, 3) << "太陽 stands on 卯";
    EXPECT_EQ(s.get<QLabel>("L4F_0")->y(), s.get<QLabel>("Lab04_3")->y());
}

TEST(Program, TheDateSourceAsksForTheSexAndCastsTheDateOfTheBar) {
    Session s;
    addAndCastAPerson(s);
    s.click("Option1_1");  // 擇盤
    QWidget* prompt = s.window().sexPrompt();
    ASSERT_NE(prompt, nullptr);
    EXPECT_FALSE(s.window().isEnabled());
    s.click(prompt, "Option2");   // 女
    s.click(prompt, "Command1");  // 確定
    QApplication::processEvents();
    EXPECT_EQ(s.window().sexPrompt(), nullptr);
    EXPECT_TRUE(s.window().isEnabled());
    EXPECT_EQ(s.model().chart().BirthInfo(1, 1), 2024);
    EXPECT_EQ(s.model().chart().BirthInfo(5, 2), 0);
    // 31 January 2024 falls before 立春: a 癸卯 year, yin, and a chart without a name.
    EXPECT_TRUE(s.text("Label6_0").startsWith(QStringLiteral("【本命命盤】   命主     (陰女)")));
    EXPECT_FALSE(s.get<QPushButton>("Option2_3")->isEnabled()) << "the date source has no views";
}

}  // namespace
}  // namespace orv::ui
