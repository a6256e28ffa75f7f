// The main window, offscreen: one step of the date bar in 擇盤 as the user makes it (the model's
// step, the window's render and a synchronous paint) beside a paint with nothing changed, and
// the start-up from nothing to the first painted window.

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/ui/Program.h"
#include "engine/Names.h"
#include "mainwin/ui/MainWindow.h"
#include "ui/WindowKit.h"

namespace {
using namespace orv;
using namespace orv::ui;
namespace fs = std::filesystem;
using Seconds = std::chrono::duration<double>;
using SteadyClock = std::chrono::steady_clock;

const fs::path kShippedData = ORVANE_DATA_DIR;
const char* const kDataFiles[] = {kNamesFileName, "Mia", "Four"};

// A fixed now, mid-month, so that a step of the day bar never rolls into another month.
constexpr Clock kNow{2024, 6, 15, 10, 0};
constexpr int kDayBar = 2;

// A temporary copy of the shipped data files, without "User": each start is a first start.
class DataFolder {
  public:
    DataFolder() {
        for (const char* name : kDataFiles) {
            fs::copy_file(kShippedData / name, path() / name);
        }
    }
    fs::path path() const { return fs::path(dir_.path().toStdString()); }
    void forgetUser() const { fs::remove(path() / kUserFileName); }

  private:
    QTemporaryDir dir_;
};

// The first start tells the user that "User" was made; here the notice is counted, not shown,
// so that no modal box waits for a click.
class QuietNotices {
  public:
    QuietNotices()
        : previous_(setNoticeFunction(
              [this](QWidget*, QMessageBox::Icon, const QString&, const QString&) { ++count; })) {}
    ~QuietNotices() { setNoticeFunction(std::move(previous_)); }
    QuietNotices(const QuietNotices&) = delete;
    QuietNotices& operator=(const QuietNotices&) = delete;

    int count = 0;

  private:
    NoticeFunction previous_;
};

// Counts the main window's paint events from the moment it exists, before it is first shown.
class PaintCounter : public QObject {
  public:
    PaintCounter() { QCoreApplication::instance()->installEventFilter(this); }
    ~PaintCounter() override { QCoreApplication::instance()->removeEventFilter(this); }

    int paints = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && qobject_cast<MainWindow*>(watched)) ++paints;
        return false;
    }
};

// Lets the event loop run as it would after the start, then forces a paint until the window
// has painted once. False if it never does.
bool paintOnce(MainWindow& window, const PaintCounter& counter) {
    for (int round = 0; round < 100 && counter.paints == 0; ++round) {
        QCoreApplication::processEvents();
        if (counter.paints == 0) window.repaint();
    }
    return counter.paints > 0;
}

// Every start of this process: only the first pays for the font database and the faces' first
// use.
int programsStarted = 0;

std::unique_ptr<Program> startProgram(const fs::path& folder) {
    ++programsStarted;
    return Program::start(folder, [] { return kNow; });
}

// Windows closed with deleteLater go before the next start.
void tearDown(std::unique_ptr<Program>& program) {
    program.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The main window on a first start, switched to 擇盤 and past the sex prompt with 男, painted.
class DateSourceWindow {
  public:
    DateSourceWindow() {
        program_ = startProgram(folder_.path());
        if (!program_) {
            error_ = "the program did not start";
            return;
        }
        MainWindow& mainWindow = window();
        auto* dateSource = mainWindow.findChild<QAbstractButton*>(QStringLiteral("Option1_1"));
        if (!dateSource) {
            error_ = "no Option1_1";
            return;
        }
        dateSource->click();
        QWidget* prompt = mainWindow.sexPrompt();
        auto* confirm =
            prompt ? prompt->findChild<QPushButton*>(QStringLiteral("Command1")) : nullptr;
        if (!confirm) {
            error_ = "the sex prompt did not open";
            return;
        }
        confirm->click();
        dayBar_ = mainWindow.findChild<QScrollBar*>(QStringLiteral("VScroll1_%1").arg(kDayBar));
        const MainWindowState& s = program_->model().state();
        if (!dayBar_ || s.Option1 != 1 || s.dialog != Dialog::None || !s.formEnabled ||
            !s.dateBarEnabled || dayBar_->value() != kNow.day) {
            error_ = "the window is not in 擇盤 with the date bar at the clock's day";
            return;
        }
        if (!paintOnce(mainWindow, counter_)) error_ = "the window never painted";
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    ~DateSourceWindow() { tearDown(program_); }
    DateSourceWindow(const DateSourceWindow&) = delete;
    DateSourceWindow& operator=(const DateSourceWindow&) = delete;

    // Why the window could not be set up, or empty.
    const std::string& error() const { return error_; }
    MainWindow& window() { return program_->window(); }
    MainWindowModel& model() { return program_->model(); }
    QScrollBar& dayBar() { return *dayBar_; }
    int paints() const { return counter_.paints; }

    // One step of the day bar, back and forth about the clock's day.
    int nextDay() {
        forward_ = !forward_;
        return forward_ ? kNow.day + 1 : kNow.day;
    }

    // The chart follows the bar: a step that did not reach the model measured nothing.
    bool chartIsOf(int day) {
        const DateRecord& d = model().chart().DateState;
        return d.SolarYear == kNow.year && d.SolarMonth == kNow.month && d.SolarDay == day &&
               model().chart().BirthInfo(3, 1) == day;
    }

  private:
    DataFolder folder_;
    QuietNotices notices_;
    PaintCounter counter_;
    std::unique_ptr<Program> program_;
    QScrollBar* dayBar_ = nullptr;
    std::string error_;
    bool forward_ = false;
};

double secondsSince(SteadyClock::time_point begin) {
    return Seconds(SteadyClock::now() - begin).count();
}

// From nothing to a shown main window that has painted once, on a first start: the "User"
// check and its notice, the names file, the rule files, the model, the window and its first
// paint. The window and its folder's "User" go between iterations, untimed.
void MainWindowStartUpToFirstPaint(benchmark::State& state) {
    const DataFolder folder;
    QuietNotices notices;
    // The library calls this more than once; the first start stays the process's first.
    static std::optional<double> coldStart;
    for (auto _ : state) {
        const bool cold = programsStarted == 0;
        folder.forgetUser();
        const PaintCounter counter;
        const auto begin = SteadyClock::now();
        auto program = startProgram(folder.path());
        if (!program) {
            state.SkipWithError("the program did not start");
            return;
        }
        if (!paintOnce(program->window(), counter)) {
            state.SkipWithError("the window never painted");
            return;
        }
        const double seconds = secondsSince(begin);
        state.SetIterationTime(seconds);
        if (cold) coldStart = seconds;
        tearDown(program);
    }
    if (notices.count != static_cast<int>(state.iterations())) {
        state.SkipWithError("not every start was a first start");
    }
    if (coldStart) state.counters["cold_start_ms"] = *coldStart * 1e3;
}
BENCHMARK(MainWindowStartUpToFirstPaint)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The user's step: the bar moves a day, the model recasts (date line, both rule files read
// again, painting, patterns, 忌 report), the window renders the state and paints at once. Each
// iteration also times a bare repaint right after, so the ratio holds on a noisy machine.
void MainWindowDayStep(benchmark::State& state) {
    DateSourceWindow w;
    if (!w.error().empty()) {
        state.SkipWithError(w.error().c_str());
        return;
    }
    MainWindow& mainWindow = w.window();
    QScrollBar& bar = w.dayBar();
    double bareSeconds = 0;
    double stepSeconds = 0;
    int day = kNow.day;
    for (auto _ : state) {
        day = w.nextDay();
        const auto begin = SteadyClock::now();
        bar.setValue(day);
        mainWindow.repaint();
        const double step = secondsSince(begin);
        const auto bareBegin = SteadyClock::now();
        mainWindow.repaint();
        const double bare = secondsSince(bareBegin);
        state.SetIterationTime(step);
        stepSeconds += step;
        bareSeconds += bare;
        QCoreApplication::processEvents();  // what the event loop would do between steps
    }
    if (!w.chartIsOf(day)) state.SkipWithError("the chart did not follow the day bar");
    state.counters["bare_repaint_us"] =
        benchmark::Counter(bareSeconds * 1e6, benchmark::Counter::kAvgIterations);
    state.counters["step_per_repaint"] = bareSeconds > 0 ? stepSeconds / bareSeconds : 0;
}
BENCHMARK(MainWindowDayStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same window painted again with nothing changed.
void MainWindowBareRepaint(benchmark::State& state) {
    DateSourceWindow w;
    if (!w.error().empty()) {
        state.SkipWithError(w.error().c_str());
        return;
    }
    MainWindow& mainWindow = w.window();
    const int paintsBefore = w.paints();
    for (auto _ : state) {
        mainWindow.repaint();
    }
    if (w.paints() - paintsBefore < static_cast<int>(state.iterations())) {
        state.SkipWithError("repaint() did not paint the window");
    }
}
BENCHMARK(MainWindowBareRepaint)->Unit(benchmark::kMicrosecond);

// The step's parts, to tell where its time goes: the model alone, driven as the bar drives it.
void MainWindowDayStepModelOnly(benchmark::State& state) {
    DateSourceWindow w;
    if (!w.error().empty()) {
        state.SkipWithError(w.error().c_str());
        return;
    }
    MainWindowModel& model = w.model();
    int day = kNow.day;
    for (auto _ : state) {
        day = w.nextDay();
        model.scrollDateBar(kDayBar, day);
        benchmark::DoNotOptimize(model.state());
    }
    if (!w.chartIsOf(day)) state.SkipWithError("the chart did not follow the day bar");
}
BENCHMARK(MainWindowDayStepModelOnly)->Unit(benchmark::kMicrosecond);

// The model's step and the window's render, the paint left to the event loop (untimed).
void MainWindowDayStepWithoutPaint(benchmark::State& state) {
    DateSourceWindow w;
    if (!w.error().empty()) {
        state.SkipWithError(w.error().c_str());
        return;
    }
    QScrollBar& bar = w.dayBar();
    int day = kNow.day;
    for (auto _ : state) {
        day = w.nextDay();
        const auto begin = SteadyClock::now();
        bar.setValue(day);
        state.SetIterationTime(secondsSince(begin));
        QCoreApplication::processEvents();
    }
    if (!w.chartIsOf(day)) state.SkipWithError("the chart did not follow the day bar");
}
BENCHMARK(MainWindowDayStepWithoutPaint)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
