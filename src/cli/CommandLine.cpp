/*
 * Turns the argument vector into one CommandLine, or into the first failure met. CLI11 collects
 * the option values as raw text, and the readers then fold them into a CastRequest, each taking
 * the request by value and handing back a new one or an error. Checks between options come later,
 * because they look at fields filled before them. There the paths part: a search leaves through
 * withSearch, while a single chart or a batch goes on to the birth, checked() and the export
 * check.
 */
#include "cli/CommandLine.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <map>
#include <optional>
#include <string_view>
#include <tuple>

#include "shared/NumberText.h"

namespace orv {

Outcome<OutputForm> outputFormOf(const std::string& text) {
    if (text == "grid") return OutputForm::Grid;
    if (text == "list") return OutputForm::List;
    if (text == "json") return OutputForm::Json;
    return Outcome<OutputForm>::failure("--format must be grid, list or json, not '" + text + "'");
}

namespace {

// ".png" of "Chart.PNG"; empty without a suffix.
std::string lowerSuffix(const std::filesystem::path& file) {
    // extension() keeps the dot and is empty for "notes" and for ".png" alike, so isPictureFile
    // refuses both. Folding just the ASCII letters keeps the result independent of the locale.
    std::string suffix = file.extension().string();
    for (char& c : suffix) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return suffix;
}

// The checks of --export and --scale, once every option is read.
std::optional<std::string> exportProblem(const CommandLine& cl, bool haveScale) {
    if (cl.exportFile.empty()) {
        if (haveScale) return "--scale needs --export";
        return std::nullopt;
    }
    // cl.form counts as soon as it is set, so even an explicit --format grid is refused here.
    if (cl.batch || cl.jsonRecord || cl.form) {
        return "--export writes one chart's picture: not with --batch, --json, --format or "
               "--json-record";
    }
    if (!isPictureFile(cl.exportFile)) {
        return "--export must name a .png, .svg or .pdf file, not '" + cl.exportFile.string() + "'";
    }
    // The suffix is already known to be one of the three, so this refuses .svg and .pdf; "a.PNG"
    // passes.
    if (haveScale && lowerSuffix(cl.exportFile) != ".png") {
        return "--scale is for a PNG picture, not a " + lowerSuffix(cl.exportFile) + " file";
    }
    return std::nullopt;
}

// --timeline prints the decades as text, for one chart cast from the command line.
std::optional<std::string> timelineProblem(const CommandLine& cl) {
    if (!cl.timeline) return std::nullopt;
    // An unset form equals none of these values and Grid has no row, so --timeline --format grid
    // passes. --format json is reported as --json, and the first row that holds gives the message.
    const std::pair<bool, const char*> others[] = {
        {cl.form == OutputForm::Json, "--json"},
        {cl.form == OutputForm::List, "--format list"},
        {cl.jsonRecord, "--json-record"},
        {!cl.exportFile.empty(), "--export"},
        {cl.batch, "--batch"},
    };
    for (const auto& [given, name] : others) {
        if (given) return std::string("--timeline prints the decades as text: not with ") + name;
    }
    return std::nullopt;
}

// A batch takes every chart from its lines: an option of one chart would apply to none.
template <class Given>
std::optional<std::string> batchProblem(const CommandLine& cl, bool leap, const Given& given) {
    if (!cl.batch) return std::nullopt;
    // `given` sees the options that carry text; the flags follow in their own table. --export and
    // --scale are left to exportProblem, which refuses both in a batch, --scale alone for want of
    // --export.
    for (const char* name :
         {"--date", "--lunar-date", "--hour", "--time", "--sex", "--name", "--source", "--view",
          "--palace", "--fly-text", "--at", "--longitude", "--zone", "--decade"}) {
        if (given(name)) {
            return std::string(name) +
                   " does not go with --batch: each line of the batch gives its own chart";
        }
    }
    const std::pair<bool, const char*> flags[] = {
        {cl.request.flying, "--flying"}, {leap, "--leap"}, {cl.verbose, "--verbose"}};
    for (const auto& [on, name] : flags) {
        if (on) {
            return std::string(name) +
                   " does not go with --batch: each line of the batch gives its own chart";
        }
    }
    return std::nullopt;
}

// The options of --search, once every option is read: the range, the hour periods, the
// workers and the conditions; the options that cast one chart do not go with it.
template <class Given>
Outcome<CommandLine> withSearch(CommandLine cl, CastRequest request, const Given& given) {
    using Fail = Outcome<CommandLine>;
    // Refused rather than ignored: searchRequestOf takes just the range, hours, sex, rules,
    // threads and conditions from the result.
    for (const char* name : {"--date", "--lunar-date", "--hour", "--time", "--longitude", "--zone",
                             "--name", "--source", "--view", "--palace", "--fly-text", "--at",
                             "--decade", "--export", "--scale"}) {
        if (given(name)) return Fail::failure(std::string(name) + " does not go with --search");
    }
    if (cl.batch || cl.timeline || cl.jsonRecord || cl.request.flying)
        return Fail::failure(
            "--batch, --timeline, --json-record and --flying do not go with --search");
    if (cl.form && *cl.form != OutputForm::Json)
        return Fail::failure("--search prints its matches as lines or, with --json, as JSON");
    if (cl.count && cl.form)
        return Fail::failure("--count prints only the number of matches: not with --json");
    if (!given("--sex")) return Fail::failure("--search needs --sex");
    if (cl.where.empty()) return Fail::failure("--search needs at least one --where");
    // Borrows withDate's checks on an empty CastRequest and keeps the three numbers. Without the
    // option y, m and d keep CommandLine's defaults, so either end of the range may be left out.
    const auto day = [&](const char* name, int& y, int& m, int& d) -> std::optional<std::string> {
        if (!given(name)) return std::nullopt;
        const auto date = withDate(CastRequest{}, *given(name));
        if (!date.ok())
            return std::string(name) +
                   " must be an existing date YYYY-MM-DD from 1901-01-01 to 2049-12-31, not '" +
                   *given(name) + "'";
        y = date.value().year;
        m = date.value().month;
        d = date.value().day;
        return std::nullopt;
    };
    if (auto problem = day("--from", cl.fromYear, cl.fromMonth, cl.fromDay))
        return Fail::failure(*problem);
    if (auto problem = day("--to", cl.toYear, cl.toMonth, cl.toDay)) return Fail::failure(*problem);
    // Tuples compare year, then month, then day: 2027-02-07 to 2027-01-31 fails on the month, 2 >
    // 1. Equal dates pass and give a range of one day.
    if (std::tie(cl.fromYear, cl.fromMonth, cl.fromDay) > std::tie(cl.toYear, cl.toMonth, cl.toDay))
        return Fail::failure("--from comes after --to");
    if (given("--hours")) {
        const std::string& text = *given("--hours");
        std::size_t from = 0;
        // Cuts the text at its commas: "3,1,3" gives 3, 1 and 3, the repeat is dropped, and the
        // sort after the loop leaves {1, 3}. The last part runs to the end because substr takes
        // npos as its length.
        for (;;) {
            const std::size_t comma = text.find(',', from);
            const std::string part =
                text.substr(from, comma == std::string::npos ? comma : comma - from);
            const auto n = parseNumber(part);
            if (!n || *n < 1 || *n > 13)
                return Fail::failure(
                    "--hours must be hour periods from 1 to 13 separated by commas, not '" + text +
                    "'");
            if (std::ranges::find(cl.hours, *n) == cl.hours.end()) cl.hours.push_back(*n);
            if (comma == std::string::npos) break;
            from = comma + 1;
        }
        std::ranges::sort(cl.hours);
    }
    if (given("--threads")) {
        const auto n = parseNumber(*given("--threads"));
        // The lower bound keeps the cast below from wrapping a negative number, and refuses 0,
        // which in the field already means that no --threads was given.
        if (!n || *n < 1 || *n > 1024)
            return Fail::failure("--threads must be a number from 1 to 1024, not '" +
                                 *given("--threads") + "'");
        cl.threads = static_cast<unsigned>(*n);
    }
    cl.request = std::move(request);
    return cl;
}

}  // namespace

bool isPictureFile(const std::filesystem::path& file) {
    const std::string suffix = lowerSuffix(file);
    return suffix == ".png" || suffix == ".svg" || suffix == ".pdf";
}

Outcome<CommandLine> parseCommandLine(const std::vector<std::string>& args) {
    CommandLine cl;
    // Looks at the raw arguments, so help is given even on a line that CLI11 would refuse.
    for (const std::string& arg : args) {
        cl.help = cl.help || arg == "--help";
        cl.version = cl.version || arg == "--version";
    }
    if (cl.help || cl.version) return cl;

    // Every option takes the last value given; the values are read by the program's own
    // readers below, so that each refusal names the option and says why.
    CLI::App app{"orvane-cast"};
    // CLI11 keeps a reference to each texts[name] and writes through it in app.parse. A std::map
    // leaves its elements in place while others are added; a container that moved them would leave
    // those references dangling.
    std::map<std::string, std::optional<std::string>> texts;
    for (const char* name :
         {"--date",      "--lunar-date", "--hour",   "--time",   "--sex",      "--name",
          "--data",      "--source",     "--view",   "--palace", "--fly-text", "--at",
          "--longitude", "--zone",       "--decade", "--export", "--scale",    "--from",
          "--to",        "--hours",      "--threads"}) {
        app.add_option(name, texts[name])->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    }
    std::vector<std::string> formats;  // every --format given: two different ones contradict
    app.add_option("--format", formats);
    bool json = false, leap = false;
    app.add_flag("--json", json);
    app.add_flag("--json-record", cl.jsonRecord);
    app.add_flag("--batch", cl.batch);
    app.add_flag("--flying", cl.request.flying);
    app.add_flag("--leap", leap);
    app.add_flag("--verbose", cl.verbose);
    app.add_flag("--timeline", cl.timeline);
    app.add_flag("--search", cl.search);
    app.add_flag("--count", cl.count);
    app.add_option("--where", cl.where);
    std::vector<std::string> rules;  // every --rule, in the order given
    app.add_option("--rule", rules);
    try {
        // This overload of App::parse expects the last argument first and takes them off the back
        // of the vector, hence a reversed copy of args.
        std::vector<std::string> reversed(args.rbegin(), args.rend());
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        return Outcome<CommandLine>::failure(e.what());
    }
    // operator[] adds an empty entry for an unregistered name, so a misspelt name reads as not
    // given instead of failing. Names used here must match the list above exactly.
    const auto given = [&](const char* name) -> const std::optional<std::string>& {
        return texts[name];
    };

    constexpr InputNaming naming = InputNaming::CommandLine;
    if (given("--date") && given("--lunar-date"))
        return Outcome<CommandLine>::failure(bothGivenError(Input::Date, Input::LunarDate, naming));
    if (given("--hour") && given("--time"))
        return Outcome<CommandLine>::failure(bothGivenError(Input::Hour, Input::Time, naming));
    // The copy is taken after app.parse has written --flying into cl.request; taken earlier, it
    // would lose the flag once `request` replaces cl.request.
    Outcome<CastRequest> next = cl.request;
    using Reader = Outcome<CastRequest> (*)(CastRequest, const std::string&, InputNaming);
    // The table's order, not that of the line, decides which of two bad values is reported.
    // --lunar-date, --time, --longitude and --zone have no row because resolvedBirth reads them
    // together further down.
    const std::pair<const char*, Reader> readers[] = {
        {"--date", withDate},        {"--hour", withHour}, {"--sex", withSex},
        {"--source", withSource},    {"--view", withView}, {"--palace", withPalace},
        {"--fly-text", withFlyText}, {"--at", withClock}};
    for (const auto& [name, read] : readers) {
        if (!given(name)) continue;
        next = read(std::move(next).value(), *given(name), naming);
        if (!next.ok()) return Outcome<CommandLine>::failure(next.error());
    }
    CastRequest request = std::move(next).value();
    if (given("--name")) {
        auto named = withName(std::move(request), *given("--name"), naming);
        if (!named.ok()) return Outcome<CommandLine>::failure(named.error());
        request = std::move(named).value();
    }
    if (given("--data")) cl.dataFolder = *given("--data");
    if (given("--export")) {
        // An empty exportFile means no --export to the later checks, so an empty name must be
        // refused here.
        if (given("--export")->empty())
            return Outcome<CommandLine>::failure("--export needs a file");
        cl.exportFile = *given("--export");
    }
    if (given("--scale")) {
        const auto scale = parseNumber(*given("--scale"));
        if (!scale || *scale < 1 || *scale > 3) {
            return Outcome<CommandLine>::failure("--scale must be 1, 2 or 3, not '" +
                                                 *given("--scale") + "'");
        }
        cl.scale = *scale;
    }

    // --json goes in first wherever it stands on the line, and each --format is held against it:
    // --json --format json agrees, --json --format list fails, as does --format grid --format
    // list.
    if (json) cl.form = OutputForm::Json;
    for (const std::string& text : formats) {
        const auto form = outputFormOf(text);
        if (!form.ok()) return Outcome<CommandLine>::failure(form.error());
        if (cl.form && *cl.form != form.value()) {
            return Outcome<CommandLine>::failure(
                json ? "--json contradicts --format " + text
                     : "--format " + text + " contradicts the output form given before");
        }
        cl.form = form.value();
    }
    if (cl.jsonRecord && cl.form && *cl.form != OutputForm::Json) {
        return Outcome<CommandLine>::failure(
            "--json-record prints the chart record as JSON: --format grid and list do not apply");
    }
    if (given("--decade")) {
        const auto decade = parseNumber(*given("--decade"));
        if (!decade || *decade < 1 || *decade > 12)
            return Outcome<CommandLine>::failure("--decade must be a decade from 1 to 12, not '" +
                                                 *given("--decade") + "'");
        if (!cl.timeline) return Outcome<CommandLine>::failure("--decade goes with --timeline");
        cl.timelineDecade = *decade;
    }

    if (!rules.empty() && cl.batch) {
        return Outcome<CommandLine>::failure(
            "--rule does not go with --batch: each line gives its own \"rules\"");
    }
    // In the order given, so that the last --rule of a key is the one that holds.
    for (const std::string& text : rules) {
        auto ruled = withRule(std::move(request), text, naming);
        if (!ruled.ok()) return Outcome<CommandLine>::failure(ruled.error());
        request = std::move(ruled).value();
    }

    // Leaves before a birth is demanded: a search has no single birth, so resolvedBirth and
    // checked() do not run for it. The readers of --sex and --rule must stay above this line,
    // since the search uses their results.
    if (cl.search) return withSearch(std::move(cl), std::move(request), given);
    for (const char* name : {"--where", "--from", "--to", "--hours", "--threads", "--count"}) {
        // --where is a vector and --count a flag, so neither is in texts and `given` would call
        // them absent.
        const bool used = std::string_view(name) == "--where"   ? !cl.where.empty()
                          : std::string_view(name) == "--count" ? cl.count
                                                                : given(name).has_value();
        if (used) return Outcome<CommandLine>::failure(std::string(name) + " goes with --search");
    }

    if (auto problem = timelineProblem(cl)) return Outcome<CommandLine>::failure(*problem);
    if (auto problem = batchProblem(cl, leap, given))
        return Outcome<CommandLine>::failure(*problem);

    const bool haveDate = given("--date") || given("--lunar-date");
    const bool haveHour = given("--hour") || given("--time");
    if (!cl.batch && !(haveDate && haveHour && given("--sex"))) {
        return Outcome<CommandLine>::failure(birthRequiredError(naming));
    }
    if (leap && !given("--lunar-date"))
        return Outcome<CommandLine>::failure(leapAloneError(naming));
    const BirthEntry entry{given("--lunar-date"), leap, given("--time"), given("--longitude"),
                           given("--zone")};
    // A plain --date with --hour is already in request, so this step is skipped and birthSteps
    // stays empty. One of the four others is enough to send the whole entry through resolvedBirth.
    if (given("--lunar-date") || given("--time") || given("--longitude") || given("--zone")) {
        auto birth = resolvedBirth(std::move(request), entry, cl.birthSteps, naming);
        if (!birth.ok()) return Outcome<CommandLine>::failure(birth.error());
        request = std::move(birth).value();
    }
    // Comes after the last change to request; a reader added below it would put an unchecked value
    // into cl.request.
    auto sound = checked(std::move(request), naming);
    if (!sound.ok()) return Outcome<CommandLine>::failure(sound.error());
    cl.request = std::move(sound).value();
    // Needs the final cl.form, cl.batch and cl.jsonRecord. Coming last, it lets an error in the
    // chart's own options be reported first.
    if (const auto problem = exportProblem(cl, given("--scale").has_value())) {
        return Outcome<CommandLine>::failure(*problem);
    }
    return cl;
}

}  // namespace orv
