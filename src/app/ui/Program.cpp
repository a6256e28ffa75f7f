#include "app/ui/Program.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <cstdio>
#include <system_error>

#include "app/ui/MainWindowDialogs.h"
#include "cp950/TextFile.h"
#include "engine/RuleFiles.h"
#include "ui/WindowKit.h"

namespace orv::ui {
namespace {

const QString kProgramTitle = QStringLiteral("Orvane 3.1");

// With no "User" file the person list has nothing to show: the user is told, and an empty file
// is made for the list to fill. False when there was no file.
bool ensureUserFile(const std::filesystem::path& folder) {
    std::error_code error;
    if (std::filesystem::exists(folder / kUserFileName, error)) return true;
    showNotice(nullptr, QMessageBox::Information, QStringLiteral("提示"),
               QString::fromUtf8(kNoUserFileText));
    const auto made = writeFileAtomically(folder / kUserFileName, "");
    if (!made.ok()) {
        showNotice(nullptr, QMessageBox::Warning, QStringLiteral("提示"),
                   QStringLiteral("無法建立使用者資料檔：") + qs(made.error()));
    }
    return false;
}

// Watches every object from before the main window is shown; at the window's first paint
// event it lets the paint finish and quits the event loop.
class FirstPaintQuit : public QObject {
  public:
    FirstPaintQuit() { QCoreApplication::instance()->installEventFilter(this); }
    ~FirstPaintQuit() override { QCoreApplication::instance()->removeEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && qobject_cast<MainWindow*>(watched)) {
            QCoreApplication::instance()->removeEventFilter(this);
            QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
        }
        return false;
    }
};

// A notice on standard error, one line of title and text.
void printNotice(QWidget*, QMessageBox::Icon, const QString& title, const QString& text) {
    const QString line = title + QStringLiteral("：") + text + QLatin1Char('\n');
    std::fputs(line.toLocal8Bit().constData(), stderr);
}

}  // namespace

ProgramOptions parseProgramOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Orvane: 紫微斗數排盤"));
    parser.addHelpOption();
    const QCommandLineOption quitAfterFirstPaint(
        QStringLiteral("quit-after-first-paint"),
        QStringLiteral("Exit with status 0 right after the main window's first paint; notices "
                       "go to standard error."));
    parser.addOption(quitAfterFirstPaint);
    parser.process(arguments);
    ProgramOptions options;
    options.quitAfterFirstPaint = parser.isSet(quitAfterFirstPaint);
    return options;
}

Program::~Program() {
    if (previousNotice_) setNoticeFunction(std::move(*previousNotice_));
}

std::unique_ptr<Program> Program::start(const std::filesystem::path& folder,
                                        std::function<Clock()> clock) {
    return start(folder, ProgramOptions{}, std::move(clock));
}

std::unique_ptr<Program> Program::start(const std::filesystem::path& folder,
                                        const ProgramOptions& options,
                                        std::function<Clock()> clock) {
    std::unique_ptr<Program> program(new Program);
    if (options.quitAfterFirstPaint) {
        program->previousNotice_ = setNoticeFunction(printNotice);
        program->firstPaintWatch_ = std::make_unique<FirstPaintQuit>();
    }
    const bool userFileExists = ensureUserFile(folder);

    auto names = loadNames(folder, program->codec_);
    if (!names.ok()) {
        showNotice(nullptr, QMessageBox::Critical, kProgramTitle, qs(names.error()));
        return nullptr;
    }
    // Every cast reads the rule files again; a program without them could cast nothing.
    if (const auto rules = readRuleFiles(folder, program->codec_); !rules.ok()) {
        showNotice(nullptr, QMessageBox::Critical, kProgramTitle, qs(rules.error()));
        return nullptr;
    }

    program->model_ = std::make_unique<MainWindowModel>(std::move(names).value(),
                                                        ruleFilesIn(folder, program->codec_));
    program->window_ = std::make_unique<MainWindow>(
        *program->model_, MainWindowServices{folder, &program->codec_, clock, mainWindowDialogs()});
    program->model_->startUp(clock(), userFileExists);
    program->window_->show();
    program->window_->render();
    return program;
}

}  // namespace orv::ui
