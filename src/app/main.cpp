// The desktop program: its data files live beside the executable.

#include <QApplication>

#include "app/StartUp.h"
#include "app/ui/Program.h"
#include "ui/WindowKit.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    orv::ui::installFontSubstitutions();
    const auto options = orv::ui::parseProgramOptions(QCoreApplication::arguments());
    const auto program = orv::ui::Program::start(orv::programFolder(), options);
    if (!program) return 1;
    return app.exec();
}
