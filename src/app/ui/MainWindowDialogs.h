#pragma once
// The windows the desktop program opens over its main window, from the subsystems they belong
// to: the person list, the sex prompt, the BaZi window and the two rule-table editors.

#include "mainwin/ui/MainWindow.h"

namespace orv::ui {

MainWindowDialogs mainWindowDialogs();

}  // namespace orv::ui
