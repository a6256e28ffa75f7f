/*
 * Drives the two table editors as a user would, with clicks, keys and typed text, on a temporary
 * copy of the shipped data. A test opens its editor through OpenEditor, finds the widgets by
 * object name and changes something, then checks three things: what the window shows, what was
 * asked or told, and what Mia or Four holds in the folder. Notices are recorded in Answers, and
 * the question about unsaved changes goes to a handler set on the window, which replies with the
 * answer the test chose. The message box behind that question has a test of its own, where it is
 * really shown and answered.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cp950/TextFile.h"
#include "editors/ui/BrightnessEditor.h"
#include "editors/ui/EditorKit.h"
#include "editors/ui/TransformationEditor.h"
#include "engine/RuleFiles.h"
#include "support/TestData.h"
#include "ui/UiSupport.h"
#include "ui/WindowKit.h"

namespace orv::ui {
namespace {
namespace fs = std::filesystem;
using test::Answers;
using test::typeText;

// One editor on its own data folder. The question handler keeps a pointer to this object, so it
// must stay where it was built and not be copied or moved.
template <class Editor>
struct OpenEditor {
    OpenEditor() {
        folder.copyShippedData();
        window.emplace(folder.path(), test::shippedNames());
        // The answer is read when the question comes, not when the handler is set, so a test can
        // choose it after the window is open.
        window->setUnsavedQuestion([this](QWidget*, const QString& title) {
            unsavedAsked.push_back(title);
            return unsavedAnswer;
        });
        window->show();
        // The ASSERT macros cannot be used in a constructor; a window that never appears is
        // recorded as a failure and the test goes on.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&*window));
    }
    template <class T>
    T* get(const QString& name) {
        T* widget = window->template findChild<T*>(name);
        // The missing name is reported here because the callers use the returned pointer at once,
        // without a check.
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    std::string file(const char* name) const { return readFileBytes(folder.path() / name).value(); }
    // The source of the copy, which the editor is never given. Comparing it with file() byte for
    // byte shows that closing left the table as it was.
    std::string shipped(const char* name) const {
        return readFileBytes(test::dataFolder() / name).value();
    }

    Answers answers;
    // A test that needs another answer sets it before closing; the test of the failing save relies
    // on this default.
    UnsavedChanges unsavedAnswer = UnsavedChanges::Save;
    std::vector<QString> unsavedAsked;  // the title of each question about unsaved changes
    test::TempFolder folder;
    // Optional, because the folder has to be filled before the editor is built on it. Being last,
    // it is destroyed first, while the folder and the records still exist. It owns the closed
    // window too, so tests may read its widgets after closing.
    std::optional<Editor> window;
};

// Words for the failure traces. KeepEditing leaves the switch for the last return, which also
// gives the function a value after the switch.
const char* nameOf(UnsavedChanges answer) {
    switch (answer) {
        case UnsavedChanges::Save:
            return "儲存";
        case UnsavedChanges::Discard:
            return "不儲存";
        case UnsavedChanges::KeepEditing:
            break;
    }
    return "取消";
}

TEST(BrightnessEditor, TheGridStandsWhereTheTwipsSay) {
    OpenEditor<BrightnessEditor> w;
    EXPECT_EQ(w.window->windowTitle(), QStringLiteral("編修廟旺表"));
    EXPECT_EQ(w.window->size(), QSize(914, 432));
    EXPECT_TRUE(w.window->loadError().isEmpty());
    EXPECT_EQ(w.get<QLineEdit>("Text1_0")->text(), QStringLiteral("陷"));
    EXPECT_EQ(w.get<QLineEdit>("Text1_4")->text(), QStringLiteral("廟"));
    EXPECT_EQ(w.get<QLineEdit>("Text1_6")->geometry(), QRect(680, 16, 25, 25));
    EXPECT_EQ(w.get<QLineEdit>("Text1_6")->maxLength(), 1);
    EXPECT_EQ(w.get<QPushButton>("Command1")->text(), QStringLiteral("儲存變更"));
    EXPECT_EQ(w.get<QLabel>("LAB02_11")->text(), QStringLiteral("亥"));
    EXPECT_EQ(w.get<QLabel>("LAB02_11")->y(), 383);
    EXPECT_EQ(w.get<QLabel>("LAB01_0")->text(), QStringLiteral("紫微"));
    EXPECT_EQ(w.get<QLabel>("LAB01_33")->geometry(), QRect(876, 64, 20, 40));
    // Cell 13: star row 2 on 丑, under its star and beside its branch.
    auto* cell = w.get<QLabel>("LAB03_13");
    EXPECT_EQ(cell->geometry(), QRect(65, 129, 20, 20));
    EXPECT_EQ(cell->toolTip(), QStringLiteral("13"));
    EXPECT_EQ(cell->alignment(), Qt::AlignCenter);
    EXPECT_EQ(cell->frameShape(), QFrame::Box);
    // The last of 34 x 12 = 408 cells: star row 33 and branch 11 give 33 * 12 + 11 = 407. From
    // cell 13 it is 32 columns and 811 pixels away, so the step is no whole number; steps of 25
    // would end at 865 instead of 876.
    EXPECT_EQ(w.get<QLabel>("LAB03_407")->geometry(), QRect(876, 383, 20, 20));
    EXPECT_TRUE(w.get<QLabel>("Label1")->text().startsWith(QStringLiteral("由於各派別")));
}

TEST(BrightnessEditor, EditingAndSavingRewritesMiaForTheNextCast) {
    OpenEditor<BrightnessEditor> w;
    // A spy counts the signals sent after it was made, so it has to exist before the click that
    // closes the window.
    QSignalSpy closed(&*w.window, &BrightnessEditor::closed);
    // Star 1 on 子 stands at level 2 (平); a click makes it 3 (利).
    auto* cell = w.get<QLabel>("LAB03_0");
    EXPECT_EQ(cell->text(), QStringLiteral("平"));
    QTest::mouseClick(cell, Qt::LeftButton);
    EXPECT_EQ(cell->text(), QStringLiteral("利"));
    // The mark of a changed value; a changed chooser in the other editor takes the same colour.
    EXPECT_EQ(cell->palette().color(QPalette::Window), QColor(0xFF, 0xFF, 0x80));
    QTest::mouseClick(w.get<QPushButton>("Command1"), Qt::LeftButton);

    ASSERT_EQ(w.answers.notices.size(), 1u);
    EXPECT_EQ(w.answers.notices[0].title, QStringLiteral("編修廟旺表訊息"));
    EXPECT_EQ(w.answers.notices[0].text, QStringLiteral("編修過的資料已儲存，下一次排盤即採用！"));
    EXPECT_TRUE(w.answers.questions.empty());
    // The button saves before it closes, so at closing no change is left to ask about.
    EXPECT_TRUE(w.unsavedAsked.empty());
    EXPECT_FALSE(w.window->isVisible());
    EXPECT_EQ(closed.count(), 1);
    const MiaFile mia = parseMia(w.file("Mia"), test::codec());
    ASSERT_EQ(mia.rows.size(), 34u);
    // Cell 0 comes back as row 0 and level 1: the cells and rows count from 0, the stars and
    // levels in the file from 1.
    EXPECT_EQ(mia.rows[0].star, 1);
    EXPECT_EQ(mia.rows[0].levels(1), 3);
}

// 儲存 saves and closes, 不儲存 closes and leaves the file, 取消 keeps the window open with the
// change, to be saved or dropped later.
TEST(BrightnessEditor, ClosingWithChangesAsksAndEachAnswerDoesWhatItSays) {
    for (const UnsavedChanges answer :
         {UnsavedChanges::Save, UnsavedChanges::Discard, UnsavedChanges::KeepEditing}) {
        SCOPED_TRACE(nameOf(answer));
        // A new window and folder for each answer, so a table saved in one round is not the start
        // of the next.
        OpenEditor<BrightnessEditor> w;
        w.unsavedAnswer = answer;
        QSignalSpy closed(&*w.window, &BrightnessEditor::closed);
        auto* word = w.get<QLineEdit>("Text1_5");
        typeText(word, QStringLiteral("極盛"));
        EXPECT_EQ(word->text(), QStringLiteral("極"));
        const bool keeps = answer == UnsavedChanges::KeepEditing;
        // QWidget::close() returns false when the window refuses to close, which is what 取消 must
        // cause.
        EXPECT_EQ(w.window->close(), !keeps);
        EXPECT_EQ(w.unsavedAsked, std::vector<QString>{QStringLiteral("編修廟旺表訊息")});
        EXPECT_TRUE(w.answers.questions.empty()) << "no OK / Cancel question besides";
        EXPECT_EQ(closed.count(), keeps ? 0 : 1);
        EXPECT_EQ(w.window->isVisible(), keeps);
        if (answer == UnsavedChanges::Save) {
            // Box Text1_5 holds the word of level 6, since the boxes count from 0 and the words
            // from 1.
            EXPECT_EQ(parseMia(w.file("Mia"), test::codec()).words(6), "極");
        } else {
            // Reached for 取消 as well: up to here its change is in the window alone.
            EXPECT_EQ(w.file("Mia"), w.shipped("Mia"));
        }
        if (!keeps) continue;
        // Still there to be saved.
        EXPECT_EQ(word->text(), QStringLiteral("極"));
        QTest::mouseClick(w.get<QPushButton>("Command1"), Qt::LeftButton);
        EXPECT_EQ(closed.count(), 1);
        EXPECT_EQ(parseMia(w.file("Mia"), test::codec()).words(6), "極");
        EXPECT_EQ(w.unsavedAsked.size(), 1u) << "saved: nothing left to ask about";
    }
}

// A save that fails keeps the window open with its change, whichever way it was asked for.
TEST(BrightnessEditor, ASaveThatFailsOnClosingKeepsTheWindowAndTheChange) {
    OpenEditor<BrightnessEditor> w;
    QSignalSpy closed(&*w.window, &BrightnessEditor::closed);
    QTest::mouseClick(w.get<QLabel>("LAB03_0"), Qt::LeftButton);
    // A folder where the file was: no one, root included, can write the table there.
    fs::remove(w.folder.path() / "Mia");
    fs::create_directory(w.folder.path() / "Mia");
    // The default answer is 儲存, so closing first tries to write; the failed write must then stop
    // the closing.
    EXPECT_FALSE(w.window->close());
    EXPECT_EQ(closed.count(), 0);
    EXPECT_TRUE(w.window->isVisible());
    ASSERT_EQ(w.answers.notices.size(), 1u);
    EXPECT_TRUE(w.answers.notices[0].text.contains(QStringLiteral("Mia")))
        << w.answers.notices[0].text.toStdString();
    EXPECT_EQ(w.get<QLabel>("LAB03_0")->text(), QStringLiteral("利"));
}

// The question as a user sees it: 儲存 the default, and Esc is 取消.
TEST(EditorWindow, TheQuestionAboutUnsavedChangesHasItsThreeAnswers) {
    struct Case {
        const char* what;
        std::function<void(QMessageBox&)> act;
        UnsavedChanges answer;
    };
    const auto click = [](const char* text) {
        // The button is found by its words because its place in the row depends on the platform.
        return [text](QMessageBox& box) {
            for (QAbstractButton* button : box.buttons()) {
                if (button->text() == QString::fromUtf8(text)) button->click();
            }
        };
    };
    const Case cases[] = {
        {"儲存", click("儲存"), UnsavedChanges::Save},
        {"不儲存", click("不儲存"), UnsavedChanges::Discard},
        {"取消", click("取消"), UnsavedChanges::KeepEditing},
        {"Esc", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); },
         UnsavedChanges::KeepEditing},
        {"Enter", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); },
         UnsavedChanges::Save},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList buttons;
        QString text;
        UnsavedChanges answer{};
        // The first function waits inside the box until the second has answered it. The second
        // therefore reads the buttons and the text before it acts, while the box is still open.
        test::answerTheBoxShownBy(
            [&] { answer = askInAMessageBox(nullptr, QStringLiteral("編修四化表訊息")); },
            [&](QMessageBox& box) {
                for (QAbstractButton* button : box.buttons()) buttons << button->text();
                text = box.text();
                c.act(box);
            });
        EXPECT_EQ(answer, c.answer);
        // Both lists are sorted, so the test asks for these three buttons in whatever order they
        // stand.
        buttons.sort();
        QStringList expected{QStringLiteral("儲存"), QStringLiteral("不儲存"),
                             QStringLiteral("取消")};
        expected.sort();
        EXPECT_EQ(buttons, expected);
        EXPECT_EQ(text, QStringLiteral("資料已編修過，要儲存嗎？"));
    }
}

TEST(TransformationEditor, ChoosingTheFourteenthStarForJiaJiSavesItAtTheEndOfLineOne) {
    OpenEditor<TransformationEditor> w;
    QSignalSpy closed(&*w.window, &TransformationEditor::closed);
    EXPECT_EQ(w.window->windowTitle(), QStringLiteral("編修四化表"));
    EXPECT_EQ(w.window->size(), QSize(385, 404));
    EXPECT_EQ(w.get<QLabel>("Label2_3")->text(), QStringLiteral("化忌"));
    EXPECT_TRUE(w.get<QLabel>("Label2_3")->font().bold());
    EXPECT_EQ(w.get<QLabel>("Label2_0")->palette().color(QPalette::WindowText),
              QColor(0xC0, 0x40, 0x00));
    EXPECT_EQ(w.get<QLabel>("Label1_9")->text(), QStringLiteral("癸"));
    auto* ji = w.get<QComboBox>("Combo1_3");
    EXPECT_EQ(ji->count(), 20);
    EXPECT_EQ(ji->maxVisibleItems(), 20);
    EXPECT_EQ(ji->itemText(13), QStringLiteral("破軍"));
    EXPECT_EQ(ji->currentText(), QStringLiteral("太陽"));  // 甲 化忌 as shipped: star 3
    EXPECT_EQ(ji->x(), 308);
    EXPECT_EQ(w.get<QComboBox>("Combo1_39")->pos(), QPoint(308, 318));
    EXPECT_EQ(w.get<QComboBox>("Combo1_0")->currentText(), QStringLiteral("廉貞"));

    ji->setFocus();
    QTest::keyClick(ji, Qt::Key_Home);
    // Home goes to item 0 whatever was chosen before, so thirteen steps down end at item 13, which
    // is star 14.
    for (int i = 0; i < 13; ++i) QTest::keyClick(ji, Qt::Key_Down);
    EXPECT_EQ(ji->currentIndex(), 13);
    EXPECT_EQ(ji->palette().color(QPalette::Button), QColor(0xFF, 0xFF, 0x80));
    QTest::mouseClick(w.get<QPushButton>("Command1"), Qt::LeftButton);

    ASSERT_EQ(w.answers.notices.size(), 1u);
    EXPECT_EQ(w.answers.notices[0].title, QStringLiteral("編修四化表訊息"));
    EXPECT_EQ(closed.count(), 1);
    const std::string bytes = w.file("Four");
    const auto lines = splitLines(bytes);
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0].substr(6), "14");
    // A line is four numbers of two digits. The new star takes places 6 and 7, and the three
    // numbers before it, 06, 14 and 04, must stay.
    EXPECT_EQ(lines[0].substr(0, 6), "061404");
}

TEST(BrightnessEditor, EnterSavesAndEscAsksAboutTheChanges) {
    {
        SCOPED_TRACE("Enter in a word box");
        OpenEditor<BrightnessEditor> w;
        QSignalSpy closed(&*w.window, &BrightnessEditor::closed);
        // Enter in a word box has to end at this button, so its being the default is checked
        // first.
        EXPECT_TRUE(w.get<QPushButton>("Command1")->isDefault());
        auto* word = w.get<QLineEdit>("Text1_5");
        typeText(word, QStringLiteral("極"));
        QTest::keyClick(word, Qt::Key_Return);
        EXPECT_EQ(parseMia(w.file("Mia"), test::codec()).words(6), "極");
        ASSERT_EQ(w.answers.notices.size(), 1u);
        EXPECT_TRUE(w.answers.questions.empty());
        EXPECT_TRUE(w.unsavedAsked.empty());
        EXPECT_EQ(closed.count(), 1);
    }
    for (const UnsavedChanges answer : {UnsavedChanges::KeepEditing, UnsavedChanges::Discard}) {
        SCOPED_TRACE(std::string("Esc after a change, answered with ") + nameOf(answer));
        OpenEditor<BrightnessEditor> w;
        w.unsavedAnswer = answer;
        QSignalSpy closed(&*w.window, &BrightnessEditor::closed);
        QTest::mouseClick(w.get<QLabel>("LAB03_0"), Qt::LeftButton);
        QTest::keyClick(&*w.window, Qt::Key_Escape);
        ASSERT_EQ(w.unsavedAsked.size(), 1u);
        const bool keeps = answer == UnsavedChanges::KeepEditing;
        EXPECT_EQ(closed.count(), keeps ? 0 : 1);
        EXPECT_EQ(w.window->isVisible(), keeps);
        // The change stays in the widget even after 不儲存, which closes the window without putting
        // the old value back.
        EXPECT_EQ(w.get<QLabel>("LAB03_0")->text(), QStringLiteral("利"));
        EXPECT_EQ(w.file("Mia"), w.shipped("Mia"));
    }
}

TEST(TransformationEditor, EnterInAChooserSavesAndEscWithoutAChangeJustCloses) {
    {
        OpenEditor<TransformationEditor> w;
        QSignalSpy closed(&*w.window, &TransformationEditor::closed);
        auto* chooser = w.get<QComboBox>("Combo1_0");
        chooser->setFocus();
        QTest::keyClick(chooser, Qt::Key_Home);
        QTest::keyClick(chooser, Qt::Key_Return);
        EXPECT_EQ(closed.count(), 1);
        ASSERT_EQ(w.answers.notices.size(), 1u);
        EXPECT_EQ(w.answers.notices[0].text,
                  QStringLiteral("編修過的資料已儲存，下一次排盤即採用！"));
        // Home chose the first item, star 1, written with a leading zero to fill its two digits.
        EXPECT_EQ(splitLines(w.file("Four"))[0].substr(0, 2), "01");
    }
    {
        OpenEditor<TransformationEditor> w;
        QSignalSpy closed(&*w.window, &TransformationEditor::closed);
        // Nothing was changed, so Esc may neither ask nor tell anything, and the file must keep
        // its bytes.
        QTest::keyClick(w.get<QComboBox>("Combo1_7"), Qt::Key_Escape);
        EXPECT_EQ(closed.count(), 1);
        EXPECT_TRUE(w.answers.questions.empty());
        EXPECT_TRUE(w.unsavedAsked.empty());
        EXPECT_TRUE(w.answers.notices.empty());
        EXPECT_EQ(w.file("Four"), w.shipped("Four"));
    }
}

TEST(TransformationEditor, ClosingWithChangesAsksUnderItsOwnTitle) {
    for (const UnsavedChanges answer : {UnsavedChanges::KeepEditing, UnsavedChanges::Discard}) {
        SCOPED_TRACE(nameOf(answer));
        OpenEditor<TransformationEditor> w;
        w.unsavedAnswer = answer;
        auto* chooser = w.get<QComboBox>("Combo1_20");
        chooser->setFocus();
        QTest::keyClick(chooser, Qt::Key_Home);
        EXPECT_EQ(w.window->close(), answer == UnsavedChanges::Discard);
        EXPECT_EQ(w.unsavedAsked, std::vector<QString>{QStringLiteral("編修四化表訊息")});
        EXPECT_EQ(chooser->currentIndex(), 0);
        EXPECT_EQ(w.file("Four"), w.shipped("Four"));
    }
}

}  // namespace
}  // namespace orv::ui
