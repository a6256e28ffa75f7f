#pragma once
// What orvane-cast is asked to cast, from the command line or from one line of a batch.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "shared/Outcome.h"
#include "shared/Sex.h"

namespace orv {

struct CastRequest {
    int year = 0;
    int month = 0;
    int day = 0;
    int hourPeriod = 0;  // 1..13
    Sex sex = Sex::Male;
    std::string name;
    int source = 0;       // 0 the person list (使用者), 1 a chosen date (擇盤)
    int view = 0;         // ViewMode 0..6
    int palace = 0;       // branch 1..12 clicked in the 宮干四化 view
    bool flying = false;  // the 飛星 star view
    bool flyText = false;
    int flyFrom = 1;  // Option3: 0 本命, 1 大限, 2 流年
    int flyTo = 0;    // Option5
    bool haveClock = false;
    int atYear = 0, atMonth = 0, atDay = 0, atHour = 0, atMinute = 0;
};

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
    // The options as given but --export and --scale with their values: what the desktop
    // program casts.
    std::vector<std::string> castArguments;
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

// One JSON object of a batch: {"date":"1975-08-21","hour":2,"sex":"male","name":"…"}, its keys
// named as the options are (lunarDate, leap, time, longitude, zone, flyText ..); its errors
// name the keys.
Outcome<CastRequest> parseBatchLine(const std::string& line);

// What a cast is read from, each input an option of the command line and a key of a batch line.
enum class Input {
    Date,
    Hour,
    Sex,
    Name,
    Source,
    View,
    Palace,
    Flying,
    FlyText,
    At,
    LunarDate,
    Leap,
    Time,
    Longitude,
    Zone
};

// Whose words a refusal names its inputs in: the command line's options or a batch line's keys.
enum class InputNaming { CommandLine, BatchLine };

// "--lunar-date" on the command line, "\"lunarDate\"" in a batch line.
std::string inputName(Input input, InputNaming naming);

// The readers of one input's text; a refusal names the input as `naming` does.
// "YYYY-MM-DD" of an existing date in 1901-01-01 .. 2049-12-31.
Outcome<CastRequest> withDate(CastRequest request, const std::string& text,
                              InputNaming naming = InputNaming::CommandLine);
Outcome<CastRequest> withHour(CastRequest request, const std::string& text,
                              InputNaming naming = InputNaming::CommandLine);
Outcome<CastRequest> withSex(CastRequest request, const std::string& text,
                             InputNaming naming = InputNaming::CommandLine);
Outcome<CastRequest> withName(CastRequest request, const std::string& text,
                              InputNaming naming = InputNaming::CommandLine);
Outcome<CastRequest> withSource(CastRequest request, const std::string& text,
                                InputNaming naming = InputNaming::CommandLine);
Outcome<CastRequest> withView(CastRequest request, const std::string& text,
                              InputNaming naming = InputNaming::CommandLine);
Outcome<CastRequest> withPalace(CastRequest request, const std::string& text,
                                InputNaming naming = InputNaming::CommandLine);
Outcome<CastRequest> withFlyText(CastRequest request, const std::string& text,
                                 InputNaming naming = InputNaming::CommandLine);
Outcome<CastRequest> withClock(CastRequest request, const std::string& text,
                               InputNaming naming = InputNaming::CommandLine);

// The checks that span options: --palace only with --view palace, views only for persons.
Outcome<CastRequest> checked(CastRequest request, InputNaming naming = InputNaming::CommandLine);

}  // namespace orv
