// The window benchmarks need a QApplication before any widget exists; they draw offscreen
// unless a platform is named, so they run on a machine without a display.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "ui/WindowKit.h"

namespace {

// The offscreen platform cannot raise a window; a dialog shown active says so on every opening,
// which would bury the benchmark's table.
QtMessageHandler standardHandler = nullptr;

void dropRaiseWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.contains(QLatin1String("does not support raise()"))) return;
    if (standardHandler) standardHandler(type, context, text);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    }
    standardHandler = qInstallMessageHandler(dropRaiseWarnings);
    // Qt takes its own arguments (-platform ..) first; the benchmark library reads the rest.
    QApplication app(argc, argv);
    orv::ui::installFontSubstitutions();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
