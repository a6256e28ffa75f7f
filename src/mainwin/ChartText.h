#pragma once
// The main window as a person reads it in a terminal: the twelve cells in the window's places,
// the centre panel, the patterns and the text pane.

#include <string>

#include "mainwin/MainWindowModel.h"

namespace orv {

std::string windowText(const MainWindowModel& model);

// The chart on screen as text, in the current view and source: the cells in the window's places
// (Grid) or one palace after the other (List).
enum class TextForm { Grid, List };
std::string chartText(const MainWindowModel& model, TextForm form);

}  // namespace orv
