/*
 * Turns the arguments after the program's name into a picture file of a cast chart. The parser
 * splits them at "--" into the file with its options and the request, which it passes on unread.
 * The renderer then checks, reads, casts, draws and writes in that order, and stops at the first
 * step that fails with one line on standard error and an exit status. It creates a widget, so a
 * QApplication must exist before it runs.
 */
#include "app/ui/ChartRender.h"

#include <QString>
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "app/ui/MainWindowDialogs.h"
#include "casting/CastSession.h"
#include "casting/RequestOptions.h"
#include "casting/StartUp.h"
#include "mainwin/ui/ChartExport.h"
#include "mainwin/ui/MainWindow.h"
#include "shared/NumberText.h"
#include "ui/PictureExport.h"

namespace orv::ui {
namespace {

// The default status of fail, which the steps ahead of the write rely on.
constexpr int kBadInput = 2;
// The picture could not be written, or its path was refused.
constexpr int kNotWritten = 1;

int fail(const std::string& message, int status = kBadInput) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return status;
}

}  // namespace

bool asksToRenderChart(int argc, char** argv) {
    return argc > 1 && std::string_view(argv[1]) == kRenderChartOption;
}

RenderChartCommand parseRenderChart(const std::vector<std::string>& arguments) {
    RenderChartRequest request;
    std::size_t i = 0;
    if (i < arguments.size() && arguments[i] == kRenderChartOption) ++i;
    if (i >= arguments.size() || arguments[i] == "--") {
        return {std::nullopt, std::string(kRenderChartOption) + " needs a file"};
    }
    request.file = arguments[i++];
    // Options come in pairs, so a round moves on by two, and one given twice keeps its last value.
    // For "--render-chart a.png --scale 3 -- X", i is 2 here, 4 after the scale and 5 past the
    // "--", where the request starts.
    while (i < arguments.size() && arguments[i] != "--") {
        const bool known = arguments[i] == "--scale" || arguments[i] == "--data";
        if (!known || i + 1 >= arguments.size()) {
            return {std::nullopt, "unknown option '" + arguments[i] + "' before --"};
        }
        if (arguments[i] == "--data") {
            request.dataFolder = arguments[i + 1];
            i += 2;
            continue;
        }
        const auto scale = parseNumber(arguments[i + 1]);
        if (!scale || *scale < kSmallestScale || *scale > kLargestScale) {
            return {std::nullopt, "--scale must be 1, 2 or 3, not '" + arguments[i + 1] + "'"};
        }
        request.scale = *scale;
        i += 2;
    }
    if (i < arguments.size()) ++i;  // the "--"
    request.requestOptions.assign(arguments.begin() + static_cast<std::ptrdiff_t>(i),
                                  arguments.end());
    return {std::move(request), {}};
}

int renderChart(const RenderChartRequest& request) {
    const QString file = QString::fromStdString(request.file);
    // Checked first, so that a wrong suffix fails before a data file is read.
    const auto format = pictureFormatOf(file);
    if (!format)
        return fail("the picture must be a .png, .svg or .pdf file, not '" + request.file + "'");
    const auto castRequest = parseRequestOptions(request.requestOptions);
    if (!castRequest.ok()) return fail(castRequest.error());
    const DataFolders folders = findDataFolders(request.dataFolder);
    // Declared ahead of the window, which is handed a pointer to it, so that it is destroyed
    // later.
    const Cp950Codec codec;
    auto data = loadDataFiles(folders, codec);
    if (!data.ok()) return fail(data.error());
    const CastSession session{folders, codec, std::move(data).value().names};
    auto cast = runCast(session, castRequest.value(), systemClock());
    if (!cast.ok()) return fail(cast.error());
    MainWindowModel model = std::move(cast).value();

    // One reading, copied into the window's clock: the window gets the same time however often it
    // asks.
    const Clock now = systemClock();
    MainWindow window(
        model, MainWindowServices{folders, &codec, [now] { return now; }, mainWindowDialogs()});
    window.show();
    window.render();
    const auto written = writePicture(chartPicture(window, false), file, *format, request.scale);
    window.close();
    if (!written.ok()) return fail(written.error(), kNotWritten);
    return 0;
}

}  // namespace orv::ui
