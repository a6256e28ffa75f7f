// The desktop program: its data files live beside the executable.

#include <QApplication>
#include <filesystem>

#include "app/ui/Program.h"
#include "ui/WindowKit.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    orv::ui::installFontSubstitutions();
    const std::filesystem::path folder(QCoreApplication::applicationDirPath().toStdU16String());
    const auto program = orv::ui::Program::start(folder);
    if (!program) return 1;
    return app.exec();
}
