// Qt's own texts as a user meets them: the buttons of the program's message boxes say 確定,
// 取消, 是 and 否 with Qt's Traditional-Chinese translations or without them, and the
// translations, once loaded, put the context menus of the text boxes in Chinese.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTranslator>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>

#include "app/ui/Program.h"
#include "editors/ui/EditorKit.h"
#include "support/TestData.h"
#include "ui/UiSupport.h"
#include "ui/WindowKit.h"

namespace orv::ui {
namespace {

using ButtonTexts = std::map<QMessageBox::StandardButton, QString>;

// The buttons' texts of the box that `show` puts up.
ButtonTexts buttonsOfTheBoxShownBy(const std::function<void()>& show) {
    ButtonTexts texts;
    // The callback fills `texts` through a reference, so the map returned below holds what was
    // read while the box existed. The key is the standard button: a button that isn't standard
    // would be filed under NoButton, and several of those would share one entry.
    test::lookAtTheBoxShownBy(show, [&](QMessageBox& box) {
        for (QAbstractButton* button : box.buttons()) {
            texts[box.standardButton(button)] = button->text();
        }
    });
    return texts;
}

ButtonTexts noticeButtons() {
    return buttonsOfTheBoxShownBy([] {
        showNotice(nullptr, QMessageBox::Information, QStringLiteral("提示"), QStringLiteral("x"));
    });
}

// The lambda writes `*answer` once askOkCancel returns, so the caller may read it only after this
// function has returned.
ButtonTexts questionButtons(bool* answer) {
    return buttonsOfTheBoxShownBy([answer] {
        *answer = askOkCancel(nullptr, QMessageBox::Information, QStringLiteral("編修四化表訊息"),
                              QStringLiteral("資料已編修過，要儲存請按確定！"));
    });
}

// Builds the box directly and never shows it, so Yes and No can be checked together with Ok and
// Cancel without a dialog that has to be closed.
ButtonTexts allFourButtons() {
    QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("x"),
                    QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No);
    setChineseButtonTexts(box);
    ButtonTexts texts;
    for (QAbstractButton* button : box.buttons())
        texts[box.standardButton(button)] = button->text();
    return texts;
}

// Qt's translations of its own texts for the length of a test.
struct QtTranslations {
    // Takes over the translator that installQtTranslations returns; null means that nothing was
    // installed.
    explicit QtTranslations(const QString& folder) : translator(installQtTranslations(folder)) {}
    // Takes the translator out of the application and then deletes it, so that later tests in the
    // same process don't inherit its texts.
    ~QtTranslations() {
        if (!translator) return;
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    // A copy would delete the same translator a second time.
    QtTranslations(const QtTranslations&) = delete;
    QtTranslations& operator=(const QtTranslations&) = delete;
    QTranslator* translator;
};

TEST(ChineseTexts, MessageBoxButtonsAreChineseWithoutQtsTranslations) {
    test::TempFolder empty;
    const QtTranslations none(QString::fromStdString(empty.path().string()));
    EXPECT_EQ(none.translator, nullptr) << "no qtbase_zh_TW.qm in an empty folder";

    EXPECT_EQ(noticeButtons(), (ButtonTexts{{QMessageBox::Ok, QStringLiteral("確定")}}));
    // Starts as true, so the false expected below can only have been written by askOkCancel.
    bool answer = true;
    EXPECT_EQ(questionButtons(&answer),
              (ButtonTexts{{QMessageBox::Ok, QStringLiteral("確定")},
                           {QMessageBox::Cancel, QStringLiteral("取消")}}));
    EXPECT_FALSE(answer) << "Esc is Cancel";
    // Whole maps are compared, so a missing or an additional button fails here just as a wrong
    // text does.
    EXPECT_EQ(allFourButtons(), (ButtonTexts{{QMessageBox::Ok, QStringLiteral("確定")},
                                             {QMessageBox::Cancel, QStringLiteral("取消")},
                                             {QMessageBox::Yes, QStringLiteral("是")},
                                             {QMessageBox::No, QStringLiteral("否")}}));
}

TEST(ChineseTexts, QtsTranslationsPutTheButtonsAndTheContextMenusInChinese) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Checked before loading, so a machine without the file skips the test, while a null
    // translator below means that an existing file failed to load.
    if (!QFileInfo::exists(folder + QStringLiteral("/qtbase_zh_TW.qm"))) {
        GTEST_SKIP() << "Qt's translations (qt6-translations-l10n) are not installed";
    }
    const QtTranslations loaded(folder);
    ASSERT_NE(loaded.translator, nullptr);

    EXPECT_EQ(noticeButtons(), (ButtonTexts{{QMessageBox::Ok, QStringLiteral("確定")}}));
    bool answer = true;
    EXPECT_EQ(questionButtons(&answer),
              (ButtonTexts{{QMessageBox::Ok, QStringLiteral("確定")},
                           {QMessageBox::Cancel, QStringLiteral("取消")}}));
    // The translation's own texts stay, with their keyboard accelerators.
    const ButtonTexts four = allFourButtons();
    // Checked first because `at` throws when a button is missing from the map.
    ASSERT_EQ(four.size(), 4u);
    // Only the start is compared: a text such as 是(&Y) passes.
    EXPECT_TRUE(four.at(QMessageBox::Yes).startsWith(QStringLiteral("是")));
    EXPECT_TRUE(four.at(QMessageBox::No).startsWith(QStringLiteral("否")));

    QLineEdit box;
    // The caller owns this menu. It is declared after `box`, so it is destroyed before the line
    // edit it belongs to.
    const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator()) texts << action->text();
    }
    ASSERT_FALSE(texts.isEmpty());
    // The words are matched as prefixes, since an entry's text can go on with an accelerator and a
    // shortcut.
    for (const char* chinese : {"複製", "貼上", "全部選擇"}) {
        EXPECT_TRUE(std::any_of(
            texts.cbegin(), texts.cend(),
            [&](const QString& text) { return text.startsWith(QString::fromUtf8(chinese)); }))
            << chinese << " in " << texts.join(QStringLiteral(" | ")).toStdString();
    }
}

}  // namespace
}  // namespace orv::ui
