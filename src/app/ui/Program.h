#pragma once
// The desktop program over its data folders: the "User" check, the names file, the main window's
// model and the main window, started in the order the program has always used.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include <QLibraryInfo>
#include <QObject>
#include <QStringList>

#include "casting/StartUp.h"
#include "cp950/Cp950.h"
#include "mainwin/MainWindowModel.h"
#include "mainwin/ui/MainWindow.h"
#include "ui/WindowKit.h"
#include "ui/ZoomSetting.h"

class QTranslator;

namespace orv::ui {

// Qt's own texts (the buttons of its dialogs, the context menus of text boxes) in Traditional
// Chinese, from qtbase_zh_TW.qm in folder. The translator belongs to the application; null, and
// Qt's English stays, when the folder has no such file.
QTranslator* installQtTranslations(
    const QString& folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath));

// How the desktop program was asked to run.
struct ProgramOptions {
    // Ends the program with status 0 right after the main window's first paint, for timing the
    // start-up and for a check that the program starts. A notice that would wait for a click
    // (the first start's, a missing data file's) goes to standard error instead.
    bool quitAfterFirstPaint = false;
};

// The desktop program's command line (QCoreApplication::arguments()) through
// QCommandLineParser; --help, --version and an unknown option print and exit as it does.
ProgramOptions parseProgramOptions(const QStringList& arguments);

class Program {
  public:
    // Starts the program on the data folders and shows the main window. The user's folder is
    // made when missing; when "User" is missing there an empty one is made and the user is told
    // (or told why it could not be made). The person list opens only over a "User" that holds
    // a person.
    // Null, after a message naming the file and the line, when "ProperN", "Mia" or "Four" cannot be
    // read or has an error; their warnings, and those of "User" when the person list opens, are
    // listed in one notice.
    static std::unique_ptr<Program> start(const DataFolders& folders,
                                          std::function<Clock()> clock = systemClock);
    static std::unique_ptr<Program> start(const DataFolders& folders, const ProgramOptions& options,
                                          std::function<Clock()> clock = systemClock);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    MainWindow& window() { return *window_; }
    MainWindowModel& model() { return *model_; }
    ZoomSetting& zoom() { return *zoom_; }

  private:
    Program() = default;

    // With quitAfterFirstPaint: the notices as they were before, given back when the program
    // goes, and the watch for the main window's first paint.
    std::optional<NoticeFunction> previousNotice_;
    std::unique_ptr<QObject> firstPaintWatch_;
    Cp950Codec codec_;
    // Made before the windows that follow it and gone after them.
    std::unique_ptr<ZoomSetting> zoom_;
    std::unique_ptr<MainWindowModel> model_;
    std::unique_ptr<MainWindow> window_;
};

// The text shown on a first start, once the empty "User" file is made.
inline constexpr const char* kNoUserFileText =
    "尚未建立使用者資料檔，現在已建立！如果你不需要建立使用者資料，也可切換到【擇盤】模式，再調整"
    "下方的日期。";
// The text shown on a first start when "User" cannot be made, before the reason.
inline constexpr const char* kUserFileNotMadeText =
    "尚未建立使用者資料檔，也無法建立，使用者資料將無法儲存；仍可切換到【擇盤】模式，再調整下方"
    "的日期。無法建立的原因：";

}  // namespace orv::ui
