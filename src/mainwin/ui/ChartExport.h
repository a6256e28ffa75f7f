#pragma once
// The main window's chart taken out of it: copied as text (複製文字, Ctrl+C the grid), exported
// as a PNG, SVG or PDF picture (Ctrl+E), printed (Ctrl+P) and previewed, from its right-click
// menu and its shortcuts. The picture is the grid of twelve cells with the centre panel, its
// lines, the marks and badges, as the window draws them; the text pane only when asked.

#include <QString>

#include "mainwin/ChartText.h"
#include "ui/PictureExport.h"

namespace orv::ui {

class MainWindow;
class PictureActions;

// The chart as the window draws it, with or without the text pane beside it.
WidgetPicture chartPicture(MainWindow& window, bool withTextPane);

// The name proposed for the chart's file: the person's and the view's, 王小明_本命; a chart of
// the date source is named 擇盤 and its date.
QString chartFileBaseName(const MainWindowModel& model);

// Why the chart cannot be taken out now (no chart cast yet); empty when it can.
QString noChartReason(const MainWindowModel& model);

// Puts the chart as text on the clipboard, in UTF-8; false, after a message, without a chart.
bool copyChartText(MainWindow& window, TextForm form);

// The copy, export and print actions, their shortcuts and the right-click menu of the window.
PictureActions* installChartActions(MainWindow& window);

}  // namespace orv::ui
