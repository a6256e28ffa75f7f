#pragma once
// orvane-cast's command line: the chart's request, what is printed of it, and the batch, the
// timeline, the picture and the search that take the place of one chart's text.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "casting/CastRequest.h"
#include "shared/Outcome.h"

namespace orv {

// What orvane-cast prints of a chart: the text grid, the list, or the JSON document.
enum class OutputForm { Grid, List, Json };

struct CommandLine {
    CastRequest request;
    std::filesystem::path dataFolder;  // empty: the program's own folder
    // --format, or --json for json; none given: the grid, and json in a batch.
    std::optional<OutputForm> form;
    bool jsonRecord = false;  // the chart record alone, without "window" and "bazi"
    bool batch = false;
    bool verbose = false;    // --verbose: the steps from the birth as entered to the one cast
    std::string birthSteps;  // those steps, a line each
    bool timeline = false;   // --timeline: the decades and a decade's years instead of the chart
    int timelineDecade = 0;  // --decade N, 1..12; 0 for the decade of the clock's age
    // --export FILE: the window's picture of the chart, PNG, SVG or PDF by the file's suffix,
    // drawn by the desktop program; --scale N (1 to 3) for a PNG. Scale 0 when not given.
    std::filesystem::path exportFile;
    int scale = 0;
    // --search: the calendar searched for the date source's charts that meet every --where,
    // over --from .. --to and the --hours periods (all thirteen when not given), on --threads
    // workers (every core when 0); --count prints only the number of matches.
    bool search = false;
    std::vector<std::string> where;
    int fromYear = 1901, fromMonth = 1, fromDay = 1;
    int toYear = 2049, toMonth = 12, toDay = 31;
    std::vector<int> hours;
    bool count = false;
    unsigned threads = 0;
    bool help = false;     // --help: print the usage, cast nothing
    bool version = false;  // --version: print the version, cast nothing
};

// The picture suffixes --export takes.
bool isPictureFile(const std::filesystem::path& file);

// --help or --version anywhere on the line is answered before any other option is read.
Outcome<CommandLine> parseCommandLine(const std::vector<std::string>& args);

// "grid", "list" or "json".
Outcome<OutputForm> outputFormOf(const std::string& text);

}  // namespace orv
