// `orvane --quit-after-first-paint`: the option read from the command line, the program ended
// by the main window's first paint, and a first start that waits for no click.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>
#include <filesystem>

#include "app/ui/Program.h"
#include "mainwin/ui/MainWindow.h"
#include "support/TestData.h"
#include "ui/UiSupport.h"

namespace orv::ui {
namespace {
namespace fs = std::filesystem;

constexpr Clock kNow{2024, 6, 15, 10, 0};
// Ends a loop that the first paint failed to end, so that the test fails instead of hanging.
constexpr int kNeverEndedStatus = 3;
constexpr int kGuardMilliseconds = 60000;

// Counts the paint events of every main window.
class MainWindowPaints : public QObject {
  public:
    MainWindowPaints() { QCoreApplication::instance()->installEventFilter(this); }
    ~MainWindowPaints() override { QCoreApplication::instance()->removeEventFilter(this); }
    int count = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && qobject_cast<MainWindow*>(watched)) ++count;
        return false;
    }
};

TEST(QuitAfterFirstPaint, IsAnOptionOfTheCommandLine) {
    EXPECT_FALSE(parseProgramOptions({QStringLiteral("orvane")}).quitAfterFirstPaint);
    EXPECT_TRUE(
        parseProgramOptions({QStringLiteral("orvane"), QStringLiteral("--quit-after-first-paint")})
            .quitAfterFirstPaint);
}

TEST(QuitAfterFirstPaint, AFirstStartEndsTheLoopWithStatusZeroOnceTheMainWindowHasPainted) {
    test::TempFolder folder;
    folder.copyShippedData();
    test::Answers answers;
    const MainWindowPaints paints;
    ProgramOptions options;
    options.quitAfterFirstPaint = true;
    auto program = Program::start(folder.path(), options, [] { return kNow; });
    ASSERT_TRUE(program);
    // The first start's notice went to standard error, without waiting for a click.
    EXPECT_TRUE(answers.notices.empty());
    EXPECT_TRUE(fs::exists(folder.path() / "User"));

    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(kNeverEndedStatus); });
    guard.start(kGuardMilliseconds);
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_GE(paints.count, 1);
    program.reset();

    // Once the program has gone, notices reach the tests' answers again.
    showNotice(nullptr, QMessageBox::Information, QStringLiteral("t"), QStringLiteral("x"));
    EXPECT_EQ(answers.notices.size(), 1u);
}

TEST(QuitAfterFirstPaint, TheBuiltProgramExitsWithStatusZeroOnAFirstStartAndAfter) {
    test::TempFolder folder;
    folder.copyShippedData();
    const fs::path program = folder.path() / "orvane";
    fs::copy_file(fs::path(ORVANE_BIN_DIR) / "orvane", program);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const char* start : {"first start", "with a User file"}) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QString::fromStdString(program.string()),
                      {QStringLiteral("--quit-after-first-paint")});
        ASSERT_TRUE(process.waitForFinished(kGuardMilliseconds)) << start;
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << start;
        EXPECT_EQ(process.exitCode(), 0)
            << start << ": " << process.readAllStandardError().toStdString();
        EXPECT_TRUE(fs::exists(folder.path() / "User")) << start;
    }
}

}  // namespace
}  // namespace orv::ui
