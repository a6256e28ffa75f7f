// orvane-cast: casts a chart with the program's own engine and prints it, as text or JSON.

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "casting/CastSession.h"
#include "casting/StartUp.h"
#include "cli/BatchLine.h"
#include "cli/ChartJson.h"
#include "cli/ChartPicture.h"
#include "cli/CommandLine.h"
#include "cli/LineReader.h"
#include "cli/SearchCommand.h"
#include "cli/Usage.h"
#include "mainwin/ChartText.h"
#include "mainwin/Timeline.h"
#include "shared/Utf8.h"

namespace {
using namespace orv;
namespace fs = std::filesystem;

constexpr int kFailure = 1;
constexpr int kBadInput = 2;

// True when everything written to standard output so far has reached it; else says why not.
// errno still holds the failed write's reason: the checks follow the writes directly.
bool outputWritten() {
    if (std::cout) {
        errno = 0;
        std::cout.flush();
        if (std::cout) return true;
    }
    const int error = errno;
    std::cerr << "orvane-cast: write error";
    if (error != 0) std::cerr << ": " << std::strerror(error);
    std::cerr << '\n';
    return false;
}

// A text as it may reach a terminal: its control characters shown by their code points, but
// for the line ends (a line feed, and a carriage return just before one).
std::string shown(std::string_view text) {
    if (!utf8::mayHoldControlCharacter(text, true)) return std::string(text);
    std::string out;
    out.reserve(text.size());
    for (std::size_t from = 0; from < text.size();) {
        const std::size_t feed = std::min(text.find('\n', from), text.size());
        std::string_view line = text.substr(from, feed - from);
        const bool crlf = !line.empty() && line.back() == '\r';
        if (crlf) line.remove_suffix(1);
        out += utf8::withControlsShown(line);
        if (crlf) out += '\r';
        if (feed < text.size()) out += '\n';
        from = feed + 1;
    }
    return out;
}

TextForm textFormOf(OutputForm form) {
    return form == OutputForm::List ? TextForm::List : TextForm::Grid;
}

// A batch's documents, gathered and written in large blocks: standard output writes a
// document of a kilobyte or more at once, one system call a chart. A block goes out when it is
// full and whenever the lines read so far are all answered, so that a program which sends a
// line and waits gets its answer before the next line is read.
class BatchOutput {
  public:
    BatchOutput() { block_.reserve(kBlockSize + kBlockSize / 2); }

    void add(std::string_view document) {
        block_.append(document);
        block_ += '\n';
        if (block_.size() >= kBlockSize) write();
    }
    // Writes what is gathered when the next line is not already read; false after a failed
    // write.
    bool beforeReading(const LineReader& input) {
        if (!input.lineWaiting()) write();
        return static_cast<bool>(std::cout);
    }
    void write() {
        if (block_.empty()) return;
        // A small block would otherwise wait in the stream's own buffer.
        std::cout.write(block_.data(), static_cast<std::streamsize>(block_.size())).flush();
        block_.clear();
    }

  private:
    static constexpr std::size_t kBlockSize = 128 * 1024;
    std::string block_;
};

// One JSON document per input line; a bad line gives {"error": ..} and the run goes on. A
// failed write ends it: nobody reads the rest. With recordOnly each document is the chart
// record alone; in the grid and list forms each is the chart's text as one JSON string.
int runBatch(const CastSession& session, bool recordOnly, OutputForm form) {
    const Clock now = systemClock();
    ChartJsonWriter json;
    BatchCaster caster(session);
    BatchOutput output;
    const auto print = [&](std::string_view document) { output.add(document); };
    LineReader input(STDIN_FILENO);
    // The rule files are looked at once a read of the input, not once a chart.
    if (session.cache) session.cache->setLooking(RuleFileCache::Looking::whenAsked);
    std::string line;
    while (output.beforeReading(input)) {
        const auto next = input.next();
        if (!next) break;
        if (input.lastCameWithRead() && session.cache) session.cache->lookAgain();
        if (input.tooLong()) {
            print(json.error("the line is longer than " + std::to_string(input.longestLine()) +
                             " bytes: it is not read"));
            continue;
        }
        line.assign(*next);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const auto request = parseBatchLine(line);
        if (!request.ok()) {
            print(json.error(shown(request.error())));
        } else if (recordOnly) {
            const auto chart = castRecord(session, request.value(), now);
            print(chart.ok() ? json.record(chart.value(), JsonLayout::Compact)
                             : json.error(shown(chart.error())));
        } else {
            const auto model = caster.cast(request.value(), now);
            if (!model.ok()) {
                print(json.error(shown(model.error())));
            } else if (form == OutputForm::Json) {
                print(json.document(model.value(), JsonLayout::Compact));
            } else {
                print(json.text(shown(chartText(model.value(), textFormOf(form)))));
            }
        }
    }
    output.write();
    if (!input.readError().empty()) {
        std::cerr << "orvane-cast: cannot read the batch's input: " << input.readError() << '\n';
        return kFailure;
    }
    return outputWritten() ? 0 : kFailure;
}

// The decades of the chart, with the years of the chosen decade or of the one that holds the
// age at the clock's date.
int printTimeline(const MainWindowModel& model, int decade) {
    const int bureau = model.values().bureauNumber;
    int open = decade - 1;
    if (decade == 0) {
        for (const DecadeRow& d : decadesOf(model.chart(), bureau)) {
            const int age = model.values().nominalAge;
            if (age >= d.firstAge && age <= d.lastAge) open = d.index;
        }
    }
    std::cout << shown(timelineText(model.chart(), bureau, model.names(), open));
    return outputWritten() ? 0 : kFailure;
}

int printRecord(const CastSession& session, const CastRequest& request) {
    const auto chart = castRecord(session, request, systemClock());
    if (!chart.ok()) {
        std::cerr << "orvane-cast: " << shown(chart.error()) << '\n';
        return kBadInput;
    }
    ChartJsonWriter json;
    std::cout << json.record(chart.value(), JsonLayout::Indented);
    return outputWritten() ? 0 : kFailure;
}

// The clock as --at writes it, when it is one --at takes; none otherwise.
std::optional<std::string> clockOption(const Clock& now) {
    if (now.year < 1901 || now.year > 2049) return std::nullopt;
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", now.year, now.month, now.day,
                  now.hour, now.minute);
    return text;
}

// --export: the desktop program beside this one draws the window's chart offscreen. What it
// says on standard error comes back as this program's own lines; its status is this one's.
int exportPicture(const CommandLine& cl) {
    const fs::path program = programFolder() / kDesktopProgramName;
    CastRequest request = cl.request;
    // The picture is cast at the moment of this run, not a little later in the other program.
    if (!request.haveClock) {
        if (const auto now = clockOption(systemClock())) {
            if (auto timed = withClock(request, *now); timed.ok())
                request = std::move(timed).value();
        }
    }
    const auto run =
        runChartRenderer(program, renderArguments(cl.exportFile, cl.scale, cl.dataFolder, request));
    if (!run.ok()) {
        std::cerr << "orvane-cast: --export draws with the desktop program beside orvane-cast: "
                  << run.error() << '\n';
        return kFailure;
    }
    for (const std::string& message : run.value().messages) {
        std::cerr << "orvane-cast: " << shown(message) << '\n';
    }
    if (run.value().status == 0 || run.value().status == kBadInput) return run.value().status;
    if (run.value().messages.empty()) {
        std::cerr << "orvane-cast: " << program.string() << " failed to draw the chart";
        if (run.value().signal != 0) std::cerr << " (signal " << run.value().signal << ')';
        std::cerr << '\n';
    }
    return kFailure;
}

// --search: the matches a line (or a JSON object a line, or their number), each written as
// its turn comes, so that nothing grows with the range or the matches. A progress line goes
// to standard error while it is a terminal and the matches do not go to one.
int runSearch(const CommandLine& cl, const Names& names, const CastSession& session) {
    const auto rules = session.ruleFiles();
    if (!rules.ok()) {
        std::cerr << "orvane-cast: " << shown(rules.error()) << '\n';
        return kBadInput;
    }
    auto request = searchRequestOf(cl, names, rules.value());
    if (!request.ok()) {
        std::cerr << "orvane-cast: " << shown(request.error()) << '\n';
        return kBadInput;
    }
    SearchRequest r = std::move(request).value();
    std::atomic<std::int64_t> daysDone{0};
    r.daysDone = &daysDone;
    r.withEvidence = !cl.count;
    const std::int64_t total = searchDayCount(r);
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::jthread progress;
    if (isatty(STDERR_FILENO) == 1 && (cl.count || isatty(STDOUT_FILENO) != 1)) {
        progress = std::jthread([&] {
            std::unique_lock lock(mutex);
            while (!finished.wait_for(lock, std::chrono::milliseconds(200), [&] { return done; })) {
                std::cerr << '\r' << progressLine(daysDone.load(), total) << std::flush;
            }
            std::cerr << "\r\033[K" << std::flush;
        });
    }
    const bool json = cl.form == OutputForm::Json;
    // The lines are made on the search's workers; this thread only writes them.
    const auto lineOf = [&](const SearchMatch& m) {
        return cl.count ? std::string() : json ? matchJson(m, names) : shown(matchLine(m, names));
    };
    const auto print = [&](std::string&& line) {
        if (cl.count) return true;
        std::cout << line << '\n';
        return static_cast<bool>(std::cout);
    };
    const SearchSummary summary = searchDateTextsInOrder(r, names, rules.value(), lineOf, print);
    {
        std::lock_guard lock(mutex);
        done = true;
    }
    finished.notify_all();
    if (progress.joinable()) progress.join();

    if (!summary.failure.empty()) {
        std::cout.flush();
        std::cerr << "orvane-cast: the search stopped: " << summary.failure << '\n';
        return kFailure;
    }
    if (cl.count) std::cout << summary.matchCount << '\n';
    return outputWritten() ? 0 : kFailure;
}

int run(int argc, char** argv) {
    const auto commandLine = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!commandLine.ok()) {
        std::cerr << "orvane-cast: " << shown(commandLine.error()) << '\n';
        return kBadInput;
    }
    const CommandLine& cl = commandLine.value();
    if (cl.help || cl.version) {
        std::cout << (cl.help ? castUsageText() : castVersionText());
        return outputWritten() ? 0 : kFailure;
    }
    const DataFolders folders = findDataFolders(cl.dataFolder);
    const Cp950Codec codec;
    // Checking the data files once here stops a run on a broken file before any output, batch
    // or not; the casts then read the rule files again only when they change.
    const auto data = loadDataFiles(folders, codec);
    if (!data.ok()) {
        std::cerr << "orvane-cast: " << shown(data.error()) << '\n';
        return kBadInput;
    }
    for (const std::string& warning : issueLines(data.value().warnings)) {
        std::cerr << "orvane-cast: warning: " << warning << '\n';
    }
    const CastSession session{folders, codec, data.value().names};

    if (cl.search) return runSearch(cl, data.value().names, session);
    if (cl.verbose && !cl.birthSteps.empty()) std::cerr << shown(cl.birthSteps);
    if (!cl.exportFile.empty()) return exportPicture(cl);
    if (cl.batch) return runBatch(session, cl.jsonRecord, cl.form.value_or(OutputForm::Json));
    if (cl.jsonRecord) return printRecord(session, cl.request);

    const auto model = runCast(session, cl.request, systemClock());
    if (model.ok() && cl.timeline) return printTimeline(model.value(), cl.timelineDecade);
    if (!model.ok()) {
        std::cerr << "orvane-cast: " << shown(model.error()) << '\n';
        return kBadInput;
    }
    const OutputForm form = cl.form.value_or(OutputForm::Grid);
    if (form == OutputForm::Json) {
        ChartJsonWriter json;
        std::cout << json.document(model.value(), JsonLayout::Indented);
    } else {
        std::cout << shown(chartText(model.value(), textFormOf(form)));
    }
    return outputWritten() ? 0 : kFailure;
}

}  // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    // The last line of defence: whatever went wrong is said, and the status tells of it.
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "orvane-cast: internal error: " << e.what() << '\n';
    } catch (...) {
        std::cerr << "orvane-cast: internal error\n";
    }
    return kFailure;
}
