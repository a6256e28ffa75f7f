#pragma once
// The main window as a person reads it in a terminal: the twelve cells in the window's places,
// the centre panel, the patterns and the text pane.

#include <string>

#include "mainwin/MainWindowModel.h"

namespace orv {

std::string windowText(const MainWindowModel& model);

}  // namespace orv
