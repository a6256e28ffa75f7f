#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <optional>

#include "cp950/TextFile.h"
#include "persons/ui/PersonWindow.h"
#include "persons/ui/SexPrompt.h"
#include "support/TestData.h"
#include "ui/UiSupport.h"
#include "ui/WindowKit.h"

namespace orv::ui {
namespace {
using NoticeCatcher = test::Answers;
using test::choose;
using test::typeText;

std::string big5(const std::string& utf8) {
    return test::codec().encode(utf8).value();
}

struct OpenPersonWindow {
    explicit OpenPersonWindow(const std::string& userFile) {
        folder.write("User", userFile);
        window.emplace(folder.path(), test::shippedNames());
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&*window));
    }
    template <class T>
    T* get(const char* name) {
        T* widget = window->findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QComboBox* list(int i) { return get<QComboBox>(("Combo1_" + std::to_string(i)).c_str()); }
    std::string userFile() const { return readFileBytes(folder.path() / "User").value(); }

    NoticeCatcher notices;
    test::TempFolder folder;
    std::optional<PersonWindow> window;
};

TEST(PersonWindow, ControlsStandWhereTheTwipsSay) {
    OpenPersonWindow w("");
    EXPECT_EQ(w.window->windowTitle(), QStringLiteral("使用者資料"));
    EXPECT_EQ(w.window->size(), QSize(425, 542));
    EXPECT_FALSE(w.window->windowFlags() & Qt::WindowCloseButtonHint);
    struct Place {
        const char* name;
        QRect rect;
    };
    const Place places[] = {
        {"Text1", QRect(40, 8, 97, 22)},      {"Command4", QRect(296, 8, 121, 25)},
        {"Combo1_0", QRect(104, 40, 49, 20)}, {"Combo1_3", QRect(296, 40, 113, 20)},
        {"Command1", QRect(16, 72, 49, 17)},  {"Command3", QRect(128, 72, 49, 17)},
        {"Label3", QRect(192, 70, 233, 25)},  {"ListView1", QRect(8, 88, 409, 425)},
        {"Label2", QRect(8, 520, 409, 25)},   {"Option1_1", QRect(48, 8, 41, 17)},
    };
    for (const auto& p : places) {
        EXPECT_EQ(w.get<QWidget>(p.name)->geometry(), p.rect) << p.name;
    }
    auto* list = w.get<QTreeWidget>("ListView1");
    ASSERT_EQ(list->columnCount(), 6);
    EXPECT_EQ(list->headerItem()->text(5), QStringLiteral("時"));
    EXPECT_EQ(list->columnWidth(0), 95);
    EXPECT_EQ(list->columnWidth(5), 135);
    EXPECT_EQ(w.list(0)->count(), 143);
    EXPECT_EQ(w.list(0)->maxVisibleItems(), 30);
    EXPECT_EQ(w.list(1)->placeholderText(), QStringLiteral("月"));
    EXPECT_TRUE(w.get<QRadioButton>("Option1_0")->isChecked());
    // An empty list: modify, delete and the hint stay off until a person is added.
    EXPECT_FALSE(w.get<QPushButton>("Command2")->isEnabled());
    EXPECT_FALSE(w.get<QLabel>("Label2")->isEnabled());
    // There is no way out but 排盤.
    EXPECT_FALSE(w.window->close());
    EXPECT_TRUE(w.window->isVisible());
}

TEST(PersonWindow, AddingAPersonWritesTheLineToTheFile) {
    OpenPersonWindow w("");
    typeText(w.get<QLineEdit>("Text1"), QStringLiteral("王小明"));
    QTest::mouseClick(w.get<QPushButton>("Command1"), Qt::LeftButton);
    EXPECT_EQ(w.userFile(), big5("王小明\t男\t\t\t\t") + "\r\n");
    auto* list = w.get<QTreeWidget>("ListView1");
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("王小明"));
    EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("男"));
    EXPECT_TRUE(w.get<QPushButton>("Command3")->isEnabled());
    EXPECT_TRUE(w.get<QLabel>("Label2")->isEnabled());
    EXPECT_EQ(w.get<QLineEdit>("Text1")->text(), QString());
    EXPECT_TRUE(w.notices.notices.empty());
}

TEST(PersonWindow, ANameTheFileCannotHoldIsRefusedWithANotice) {
    OpenPersonWindow w("");
    w.get<QLineEdit>("Text1")->setText(QStringLiteral("王\t小明"));
    QTest::mouseClick(w.get<QPushButton>("Command1"), Qt::LeftButton);
    EXPECT_EQ(w.userFile(), "");
    ASSERT_EQ(w.notices.notices.size(), 1u);
    EXPECT_TRUE(w.notices.notices[0].text.contains(QStringLiteral("姓名")));
    EXPECT_EQ(w.get<QLineEdit>("Text1")->text(), QStringLiteral("王\t小明"));
}

TEST(PersonWindow, TheDateListsDriveThePreviewAndCastThePerson) {
    OpenPersonWindow w("");
    std::vector<PersonEntry> cast;
    int cleared = 0;
    QObject::connect(&*w.window, &PersonWindow::castRequested,
                     [&](const PersonEntry& person) { cast.push_back(person); });
    QObject::connect(&*w.window, &PersonWindow::clearChartRequested, [&] { ++cleared; });
    typeText(w.get<QLineEdit>("Text1"), QStringLiteral("李大同"));
    EXPECT_FALSE(w.list(1)->isEnabled());
    choose(w.list(0), 1975 - 1902);
    EXPECT_TRUE(w.list(1)->isEnabled());
    EXPECT_EQ(w.get<QLabel>("Label3")->text(), QStringLiteral("陰曆"));
    choose(w.list(1), 7);
    choose(w.list(2), 20);
    EXPECT_EQ(w.get<QLabel>("Label3")->text(), QStringLiteral("陰曆  西元 1975年  7月  15日 "));
    EXPECT_EQ(w.list(3)->count(), 13);

    QTest::mouseClick(w.get<QPushButton>("Command4"), Qt::LeftButton);
    EXPECT_EQ(cleared, 1);
    EXPECT_TRUE(cast.empty()) << "no hour chosen";
    EXPECT_TRUE(w.window->isVisible());

    choose(w.list(3), 12);
    QTest::mouseClick(w.get<QPushButton>("Command4"), Qt::LeftButton);
    ASSERT_EQ(cast.size(), 1u);
    EXPECT_EQ(cast[0], (PersonEntry{"李大同", Sex::Male, std::chrono::year{1975} / 8 / 21,
                                    HourPeriod::fromNumber(13)}));
    // The main window closes the person window once it has cast.
    EXPECT_TRUE(w.window->close());
}

TEST(PersonWindow, ClickingARowFillsTheEntries) {
    OpenPersonWindow w(big5("李大同\t男\t1975\t8\t21\t丑  (01:00-02:59)") + "\r\n" +
                       big5("陳美\t女\t2000\t2\t29\t晚子(23:00-23:59)") + "\r\n");
    auto* list = w.get<QTreeWidget>("ListView1");
    ASSERT_EQ(list->topLevelItemCount(), 2);
    const QRect row = list->visualItemRect(list->topLevelItem(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(w.get<QLineEdit>("Text1")->text(), QStringLiteral("陳美"));
    EXPECT_TRUE(w.get<QRadioButton>("Option1_1")->isChecked());
    EXPECT_EQ(w.list(0)->currentText(), QStringLiteral("2000"));
    EXPECT_EQ(w.list(2)->count(), 29);
    EXPECT_EQ(w.list(2)->currentText(), QStringLiteral("29"));
    EXPECT_EQ(w.list(3)->currentIndex(), 12);
    EXPECT_TRUE(w.get<QPushButton>("Command2")->isEnabled());

    QTest::mouseClick(w.get<QPushButton>("Command2"), Qt::LeftButton);
    EXPECT_EQ(w.window->windowTitle(), QStringLiteral("2"));
}

// The pixel columns of a widget in which anything dark is drawn, in its parent's coordinates.
std::vector<bool> inkColumns(QWidget* widget) {
    const QImage image = widget->grab().toImage();
    std::vector<bool> ink(static_cast<std::size_t>(widget->x() + image.width()), false);
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) > 0 && qGray(pixel) < 160) {
                ink[static_cast<std::size_t>(widget->x() + x)] = true;
            }
        }
    }
    return ink;
}

bool anyInk(const std::vector<bool>& ink, int from, int to) {
    for (int x = std::max(from, 0); x <= to && x < static_cast<int>(ink.size()); ++x) {
        if (ink[static_cast<std::size_t>(x)]) return true;
    }
    return false;
}

TEST(PersonWindow, CaptionWordsStandInTheGapsBetweenTheControls) {
    OpenPersonWindow w("");
    auto* label0 = w.get<QLabel>("Label1_0");
    auto* label1 = w.get<QLabel>("Label1_1");
    EXPECT_EQ(label0->text(), QStringLiteral("姓名                            性別"));
    EXPECT_EQ(
        label1->text(),
        QStringLiteral("生日資料 西元             年            月          日            時"));

    // 性別 shows whole between the name box and the opaque frame of the sex buttons.
    const std::vector<bool> ink0 = inkColumns(label0);
    const QRect name = w.get<QWidget>("Text1")->geometry();
    const QRect frame = w.get<QWidget>("Frame1")->geometry();
    EXPECT_TRUE(anyInk(ink0, name.right() + 1, frame.left() - 1));
    EXPECT_FALSE(anyInk(ink0, frame.left(), label0->geometry().right())) << "under Frame1";

    // 年, 月 and 日 each show whole after their list and before the next one.
    const std::vector<bool> ink1 = inkColumns(label1);
    for (int i = 0; i < 3; ++i) {
        const QRect list = w.list(i)->geometry();
        const QRect next = w.list(i + 1)->geometry();
        EXPECT_TRUE(anyInk(ink1, list.right() + 1, next.left() - 1)) << "after Combo1_" << i;
        EXPECT_FALSE(anyInk(ink1, list.right() - 2, list.right())) << "under Combo1_" << i;
        EXPECT_FALSE(anyInk(ink1, next.left(), next.left() + 2)) << "under Combo1_" << i + 1;
    }
}

TEST(PersonWindow, TheDateListsShowEveryEntryWhole) {
    OpenPersonWindow w(big5("李大同\t男\t1975\t8\t31\t晚子(23:00-23:59)") + "\r\n");
    auto* rows = w.get<QTreeWidget>("ListView1");
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {},
                      rows->visualItemRect(rows->topLevelItem(0)).center());
    ASSERT_EQ(w.list(3)->count(), 13);
    for (int i = 0; i < 4; ++i) {
        QComboBox* list = w.list(i);
        QStyleOptionComboBox option;
        option.initFrom(list);
        const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                          QStyle::SC_ComboBoxEditField, list);
        // The closed list draws its entry a pixel inside the field on either side.
        const int room = field.width() - 2;
        const QFontMetricsF metrics(list->font());
        QString widest;
        for (int k = 0; k < list->count(); ++k) {
            const QString entry = list->itemText(k);
            if (metrics.horizontalAdvance(entry) > metrics.horizontalAdvance(widest))
                widest = entry;
        }
        EXPECT_LE(metrics.horizontalAdvance(widest), room)
            << "Combo1_" << i << " " << widest.toStdString();
        EXPECT_GE(QFontInfo(list->font()).pixelSize(), 10) << "Combo1_" << i;
    }
    EXPECT_EQ(w.list(0)->currentText(), QStringLiteral("1975"));
}

TEST(SexPrompt, TheSexPromptTellsTheChoiceAndCloses) {
    SexPrompt prompt(test::dataFolder(), test::shippedNames());
    prompt.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&prompt));
    EXPECT_EQ(prompt.windowTitle(), QStringLiteral("輸入男女盤"));
    EXPECT_EQ(prompt.size(), QSize(350, 67));
    EXPECT_FALSE(prompt.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(prompt.close());
    auto* option1 = prompt.findChild<QRadioButton*>(QStringLiteral("Option1"));
    auto* option2 = prompt.findChild<QRadioButton*>(QStringLiteral("Option2"));
    ASSERT_TRUE(option1 && option2);
    EXPECT_TRUE(option1->isChecked());
    EXPECT_EQ(prompt.findChild<QLabel*>(QStringLiteral("Label1"))->text(),
              QStringLiteral("擇盤需輸入男女盤"));
    std::vector<Sex> chosen;
    QObject::connect(&prompt, &SexPrompt::sexChosen, [&](Sex sex) { chosen.push_back(sex); });
    QTest::mouseClick(option2, Qt::LeftButton);
    QTest::mouseClick(prompt.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    EXPECT_EQ(chosen, std::vector<Sex>{Sex::Female});
    EXPECT_FALSE(prompt.isVisible());
}

}  // namespace
}  // namespace orv::ui
