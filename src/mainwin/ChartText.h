#pragma once
// The chart taken out as text, for the window's copy and for orvane-cast: the grid (the main
// window as a person reads it in a terminal) and the list (the birth, then one block per natal
// palace, the patterns and the text pane, for a person or a program to read line by line).

#include <string>

#include "mainwin/MainWindowModel.h"

namespace orv {

enum class TextForm {
    Grid,  // the twelve cells in the window's places, the centre panel, the date line, the pane
    List,  // a heading, a block per palace from 命宮 to 父母, the patterns, the text pane
};

// The chart on screen in one form. The list is empty while the model holds no cast chart.
std::string chartText(const MainWindowModel& model, TextForm form);

// The grid: chartText(model, TextForm::Grid).
std::string windowText(const MainWindowModel& model);

}  // namespace orv
