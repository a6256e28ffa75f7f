#include <gtest/gtest.h>

#include <QApplication>

#include "ui/WindowKit.h"

int main(int argc, char** argv) {
    // The window tests run without a display, also when the build lists them.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The windows name the two Chinese faces by their Windows names.
    orv::ui::installFontSubstitutions();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
