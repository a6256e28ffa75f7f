#pragma once
// orvane --render-chart FILE [--scale N] [--data FOLDER] -- REQUEST: the main window's chart
// for a request orvane-cast has read, cast and drawn offscreen by the window itself and written
// to FILE (PNG, SVG or PDF by its suffix). The request comes as casting/RequestOptions writes
// it, so that the desktop program reads no orvane-cast command line. orvane-cast --export runs
// it, so that orvane-cast links no Qt at all.

#include <QStringList>
#include <optional>
#include <string>
#include <vector>

namespace orv::ui {

inline constexpr const char* kRenderChartOption = "--render-chart";

struct RenderChartRequest {
    std::string file;
    int scale = 2;
    std::string dataFolder;                   // empty: the program's own folders
    std::vector<std::string> requestOptions;  // the request, as requestOptions() writes it
};

// True when the program was started to render a chart (its first argument is --render-chart).
bool asksToRenderChart(int argc, char** argv);

// The request of `orvane --render-chart …`, or why it cannot be read.
struct RenderChartCommand {
    std::optional<RenderChartRequest> request;
    std::string error;
};
RenderChartCommand parseRenderChart(const std::vector<std::string>& arguments);

// Casts, draws and writes the chart; on a failure prints one line on standard error. The exit
// status: 0 written, 1 a write that failed or a path an export may not replace (see
// writeExportFile), 2 a bad request or a data file that cannot be read.
int renderChart(const RenderChartRequest& request);

}  // namespace orv::ui
