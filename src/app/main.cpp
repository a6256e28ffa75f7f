// The desktop program: its data files live beside the executable when it runs from a folder of
// its own, in the user's data folder and the installed share/orvane otherwise.

#include <QApplication>
#include <QMessageBox>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/ui/ChartRender.h"
#include "app/ui/Program.h"
#include "casting/StartUp.h"
#include "ui/WindowKit.h"

namespace {

// Tells of a failure nothing else caught, on standard error and in a message box.
void reportUncaught(const std::string& what) {
    std::cerr << "orvane: " << what << '\n';
    orv::ui::showNotice(
        nullptr, QMessageBox::Critical, QStringLiteral("Orvane 3.1"),
        QStringLiteral("程式發生無法處理的錯誤，即將結束：") + QString::fromStdString(what));
}

// Events are handled inside Qt's own loop, which an exception must not cross: one that leaves
// a handler ends the program with a message instead.
class Application : public QApplication {
  public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& e) {
            fail(e.what());
        } catch (...) {
            fail("未知的例外");
        }
        return false;
    }

  private:
    void fail(const std::string& what) {
        if (failed_) return;  // the message box's own events
        failed_ = true;
        reportUncaught(what);
        exit(1);
    }
    bool failed_ = false;
};

// orvane --render-chart: a script reads standard error for one line on a failure, not for
// what Qt says about a platform without a display.
void quietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtFatalMsg) std::cerr << "orvane: " << text.toStdString() << '\n';
}

int renderChart(int argc, char** argv) {
    qInstallMessageHandler(quietQtMessages);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt takes options of its own (-style, -platform, -display, …) from the arguments it is
    // given, wherever they stand; a chart's arguments are a person's name and dates, which may
    // read like one of them. Qt sees the program's name and the render flag alone.
    int qtArgc = 2;
    char* qtArgv[] = {argv[0], argv[1], nullptr};
    QApplication app(qtArgc, qtArgv);
    orv::ui::installFontSubstitutions();
    const auto command = orv::ui::parseRenderChart(std::vector<std::string>(argv + 1, argv + argc));
    if (!command.request) {
        std::cerr << command.error << '\n';
        return 2;
    }
    return orv::ui::renderChart(*command.request);
}

// --help, --version and a wrong option print and end the program before a window system is
// needed, so that they answer without a display too, as command-line programs do.
orv::ui::ProgramOptions programOptions(int argc, char** argv) {
    QCoreApplication commandLine(argc, argv);
    orv::ui::installQtTranslations();
    return orv::ui::parseProgramOptions(QCoreApplication::arguments());
}

}  // namespace

int main(int argc, char** argv) {
    if (orv::ui::asksToRenderChart(argc, argv)) {
        try {
            return renderChart(argc, argv);
        } catch (const std::exception& e) {
            std::cerr << "internal error: " << e.what() << '\n';
        }
        return 1;
    }
    const orv::ui::ProgramOptions options = programOptions(argc, argv);
    Application app(argc, argv);
    // Named whatever the file is called: the name picks the user's data folder, which the core
    // finds by the same name without Qt.
    QCoreApplication::setApplicationName(QString::fromLatin1(orv::kApplicationName));
    try {
        orv::ui::installQtTranslations();
        orv::ui::installFontSubstitutions();
        const auto program = orv::ui::Program::start(orv::findDataFolders(), options);
        if (!program) return 1;
        return app.exec();
    } catch (const std::exception& e) {
        reportUncaught(e.what());
    } catch (...) {
        reportUncaught("未知的例外");
    }
    return 1;
}
