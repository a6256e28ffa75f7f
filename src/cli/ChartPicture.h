#pragma once
// orvane-cast --export: the window's picture of the chart is drawn by the desktop program,
// run beside orvane-cast as `orvane --render-chart FILE [--scale N] [--data FOLDER] -- REQUEST`
// on Qt's offscreen platform, so that orvane-cast itself links no Qt.

#include <filesystem>
#include <string>
#include <vector>

#include "casting/CastRequest.h"
#include "shared/Outcome.h"

namespace orv {

// The desktop program's file name beside orvane-cast.
inline constexpr const char* kDesktopProgramName = "orvane";

// How the desktop program ended: its exit status (or -1 when a signal ended it, `signal` then
// naming it) and the lines it wrote on standard error.
struct RenderRun {
    int status = 0;
    int signal = 0;
    std::vector<std::string> messages;
};

// The arguments after the program's name: --render-chart FILE [--scale N] [--data FOLDER] --
// and the request as casting/RequestOptions writes it. Scale 0 and an empty folder are left out.
std::vector<std::string> renderArguments(const std::filesystem::path& file, int scale,
                                         const std::filesystem::path& dataFolder,
                                         const CastRequest& request);

// Runs `program` with those arguments, QT_QPA_PLATFORM=offscreen added to the environment,
// its standard output thrown away and its standard error read; fails when it cannot start.
Outcome<RenderRun> runChartRenderer(const std::filesystem::path& program,
                                    const std::vector<std::string>& arguments);

}  // namespace orv
