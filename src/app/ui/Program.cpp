#include "app/ui/Program.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QTranslator>
#include <cstdio>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "app/ui/MainWindowDialogs.h"
#include "cp950/TextFile.h"
#include "engine/DataFiles.h"
#include "engine/RuleFiles.h"
#include "mainwin/Layout.h"
#include "persons/UserFile.h"
#include "persons/ui/PersonWindow.h"
#include "shared/Version.h"
#include "ui/WindowKit.h"
#include "ui/ZoomedWindow.h"

namespace orv::ui {
namespace {

const QString kProgramTitle = QStringLiteral("Orvane 3.1");

// Whether the bytes of "User" hold a person: any line that is not empty, as parseUser reads it.
bool holdsAPerson(std::string_view bytes) {
    bool any = false;
    forEachLine(bytes, [&](std::string_view line) { any = any || !line.empty(); });
    return any;
}

// Whether the person list opens at start: only over a "User" with a person in it, since an
// empty list has nobody to cast and 擇盤 needs nobody. With no "User" file an empty one is made
// for the list to fill, and the user is told what happened: that it was made, or why it could
// not be. A "User" that is there but cannot be read (a folder, no leave to read, a symbolic link
// that loops or leads nowhere, a file past the limit) is left as it is and the user is told why.
// The notices stand over `window`, at its zoom.
bool startsWithThePersonList(const std::filesystem::path& folder, QWidget* window) {
    const std::filesystem::path file = folder / kUserFileName;
    const FileCheck user = checkFileReadable(file, kMaxUserFileBytes);
    if (user.access == FileAccess::Readable) {
        const auto bytes = readFileBytes(file, kMaxUserFileBytes);
        // A file that went between the two looks is for the person list to tell of.
        return !bytes.ok() || holdsAPerson(bytes.value());
    }
    if (user.access == FileAccess::Unreadable) {
        showNotice(window, QMessageBox::Warning, QStringLiteral("提示"), qs(user.message));
        return false;
    }
    const auto made = writeFileAtomically(file, "");
    if (made.ok()) {
        showNotice(window, QMessageBox::Information, QStringLiteral("提示"),
                   QString::fromUtf8(kNoUserFileText));
    } else {
        showNotice(window, QMessageBox::Warning, QStringLiteral("提示"),
                   QString::fromUtf8(kUserFileNotMadeText) + qs(made.error()));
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

QTranslator* installQtTranslations(const QString& folder) {
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_zh_TW"), folder)) return nullptr;
    QCoreApplication::installTranslator(translator.get());
    return translator.release();
}

ProgramOptions parseProgramOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Orvane: 紫微斗數排盤"));
    parser.addHelpOption();
    QCoreApplication::setApplicationVersion(QString::fromLatin1(kOrvaneVersion));
    parser.addVersionOption();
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

std::unique_ptr<Program> Program::start(const DataFolders& folders, std::function<Clock()> clock) {
    return start(folders, ProgramOptions{}, std::move(clock));
}

std::unique_ptr<Program> Program::start(const DataFolders& folders, const ProgramOptions& options,
                                        std::function<Clock()> clock) {
    std::unique_ptr<Program> program(new Program);
    if (options.quitAfterFirstPaint) {
        program->previousNotice_ = setNoticeFunction(printNotice);
        program->firstPaintWatch_ = std::make_unique<FirstPaintQuit>();
    }
    // The user's data folder, where "User" and the edited rule files are written, is made on the
    // first start; a single folder (the program's own) is used as it is.
    if (!folders.single()) {
        const auto made = makeFolder(folders.user);
        if (!made.ok()) {
            showNotice(nullptr, QMessageBox::Warning, QStringLiteral("提示"), qs(made.error()));
        }
    }
    // What saves cut short by a crash left behind; only the user's folder is ever written.
    removeLeftoverTemporaryFiles(folders.user, {kNamesFileName, kMiaFileName, kFourFileName,
                                                kUserFileName, kUserBackupFileName});
    // Every cast reads the rule files again; a program without usable data files could cast
    // nothing, or only blanks.
    auto data = loadDataFiles(folders, program->codec_);
    if (!data.ok()) {
        showNotice(nullptr, QMessageBox::Critical, kProgramTitle, qs(data.error()));
        return nullptr;
    }
    std::vector<DataFileIssue> warnings = std::move(data.value().warnings);

    program->model_ = std::make_unique<MainWindowModel>(std::move(data).value().names,
                                                        ruleFilesIn(folders, program->codec_));
    const QSize plainWindow(px(layout::WindowWidth), px(layout::WindowHeight));
    program->zoom_ = std::make_unique<ZoomSetting>(ZoomSetting::starting(plainWindow));
    program->window_ = std::make_unique<MainWindow>(
        *program->model_, MainWindowServices{folders, &program->codec_, clock, mainWindowDialogs(),
                                             program->zoom_.get()});
    ZoomedWindow::attach(*program->window_, *program->zoom_)->letResize();
    centreOnScreen(program->window_.get());
    // Over the window, not yet shown, so that they come at its zoom where it will stand.
    const bool personList = startsWithThePersonList(folders.user, program->window_.get());
    program->model_->startUp(clock(), personList);
    program->window_->show();
    program->window_->render();

    // The person list opened at start-up has read "User": its lines that could not be read
    // fully go in the same notice.
    if (const auto* persons = qobject_cast<const PersonWindow*>(program->window_->personList())) {
        for (const FileProblem& problem : persons->model().loadProblems()) {
            warnings.push_back({userFilePath(folders.user), problem});
        }
    }
    if (!warnings.empty()) {
        QString text = QStringLiteral("資料檔有下列問題，程式仍可使用：");
        for (const std::string& line : issueLines(warnings)) text += QLatin1Char('\n') + qs(line);
        showNotice(program->window_.get(), QMessageBox::Warning, kProgramTitle, text);
    }
    return program;
}

}  // namespace orv::ui
