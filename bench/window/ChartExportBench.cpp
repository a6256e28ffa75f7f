// The chart taken out of the main window, offscreen: written to a PNG at 2x and to a PDF, each
// beside a repaint of the same window. x_floor is the export's time over its floor, a multiple
// of the repaint measured just before: 5 repaints for the PNG, 20 for the PDF.

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "../Floor.h"
#include "app/ui/Program.h"
#include "engine/Names.h"
#include "mainwin/ui/ChartExport.h"
#include "mainwin/ui/MainWindow.h"
#include "ui/PictureExport.h"
#include "ui/WindowKit.h"

namespace {
using namespace orv;
using namespace orv::ui;
namespace fs = std::filesystem;

const fs::path kShippedData = ORVANE_DATA_DIR;
constexpr Clock kNow{2024, 6, 15, 10, 0};
const PersonEntry kWang{"王小明", Sex::Male, std::chrono::year{1975} / 8 / 21,
                        HourPeriod::fromNumber(2)};

// The README's sample chart in a shown, painted main window over a copy of the data files;
// the first start's notice is dropped.
class SampleChart {
  public:
    SampleChart() {
        for (const char* name : {kNamesFileName, "Mia", "Four"}) {
            fs::copy_file(kShippedData / name, folder() / name);
        }
        previous_ =
            setNoticeFunction([](QWidget*, QMessageBox::Icon, const QString&, const QString&) {});
        program_ = Program::start(folder(), [] { return kNow; });
        if (!program_) return;
        program_->window().castPerson(kWang);
        program_->window().repaint();
        QCoreApplication::processEvents();
    }
    ~SampleChart() {
        program_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setNoticeFunction(std::move(previous_));
    }
    SampleChart(const SampleChart&) = delete;
    SampleChart& operator=(const SampleChart&) = delete;

    bool ready() const { return program_ && program_->model().values().yangYear.has_value(); }
    MainWindow& window() { return program_->window(); }
    fs::path folder() const { return fs::path(dir_.path().toStdString()); }

    // One repaint of the whole window, the median of many.
    double repaintSeconds() {
        std::vector<double> times;
        for (int i = 0; i < 41; ++i) {
            const auto begin = std::chrono::steady_clock::now();
            window().repaint();
            times.push_back(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
        }
        std::nth_element(times.begin(), times.begin() + 20, times.end());
        return times[20];
    }

  private:
    QTemporaryDir dir_;
    NoticeFunction previous_;
    std::unique_ptr<Program> program_;
};

void exportAgainstRepaint(benchmark::State& state, PictureFormat format, int scale,
                          double repaintsAllowed) {
    SampleChart chart;
    if (!chart.ready()) {
        state.SkipWithError("the sample chart was not cast");
        return;
    }
    const QString file = QString::fromStdString(
        (chart.folder() / ("chart." + suffixOf(format).toStdString())).string());
    const WidgetPicture picture = chartPicture(chart.window(), false);
    const double repaint = chart.repaintSeconds();
    bool written = true;
    bench::runAgainstFloor(state, repaintsAllowed * repaint, [&] {
        written = writePicture(picture, file, format, scale).ok() && written;
    });
    if (!written || !fs::exists(file.toStdString())) state.SkipWithError("the export failed");
    state.counters["repaint_us"] = repaint * 1e6;
    state.counters["x_repaint"] = state.counters["x_floor"] * repaintsAllowed;
}

void ChartExportPng2x(benchmark::State& state) {
    exportAgainstRepaint(state, PictureFormat::Png, 2, 5);
}
BENCHMARK(ChartExportPng2x)->Unit(benchmark::kMillisecond);

void ChartExportPdf(benchmark::State& state) {
    exportAgainstRepaint(state, PictureFormat::Pdf, 1, 20);
}
BENCHMARK(ChartExportPdf)->Unit(benchmark::kMillisecond);

// The PNG's parts: the drawing alone, and the encoding alone, in memory.
void ChartImage2x(benchmark::State& state) {
    SampleChart chart;
    if (!chart.ready()) {
        state.SkipWithError("the sample chart was not cast");
        return;
    }
    const WidgetPicture picture = chartPicture(chart.window(), false);
    for (auto _ : state) benchmark::DoNotOptimize(pictureImage(picture, 2));
}
BENCHMARK(ChartImage2x)->Unit(benchmark::kMillisecond);

void ChartPngEncoding2x(benchmark::State& state) {
    SampleChart chart;
    if (!chart.ready()) {
        state.SkipWithError("the sample chart was not cast");
        return;
    }
    const QImage image = pictureImage(chartPicture(chart.window(), false), 2);
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG", 80);
        benchmark::DoNotOptimize(buffer.size());
        state.counters["kB"] = static_cast<double>(buffer.size()) / 1000;
    }
}
BENCHMARK(ChartPngEncoding2x)->Unit(benchmark::kMillisecond);

}  // namespace
