/*
 * Turns a command line or one JSON batch line into a checked CastRequest. Both ways share the
 * with… readers, which take a request by value and give it back with one input set, or a failure
 * worded for whoever gave the input. A birth given as a lunar date or a clock time then goes
 * through resolvedBirth(), which rewrites it as a Gregorian date and an hour period, and checked()
 * comes last because it compares inputs with one another. parseCommandLine() also settles the
 * options around the request, such as output form, export and search, and refuses combinations
 * that contradict. The first problem found ends the reading.
 */
#include "cli/CastRequest.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <string_view>
#include <tuple>

#include <CLI/CLI.hpp>

#include <map>

#include "calendar/LunarCalendar.h"
#include "calendar/LunarTable.h"
#include "calendar/SolarTime.h"
#include "shared/HourPeriod.h"
#include "shared/NumberText.h"
#include "shared/Utf8.h"

namespace orv {
namespace {

// Leaves out as it was when the text is no number, so callers must test the result before they
// look at the value.
bool readNumber(std::string_view text, int& out) {
    const auto n = parseNumber(text);
    if (n) out = *n;
    return n.has_value();
}

// Each input's option and batch key, in the order of Input. A refusal takes its input's name
// from here in the words of whoever gave the input, so that no message is written in one's
// words and rewritten into the other's.
struct InputNames {
    Input input;
    std::string_view option;
    std::string_view key;
};

// A row's position is its Input's number. inputName() and BatchMembers both rely on that, one
// going from input to row and the other from row to input, so a new row goes where its Input
// stands in the enum.
constexpr InputNames kInputs[] = {
    {Input::Date, "--date", "date"},
    {Input::Hour, "--hour", "hour"},
    {Input::Sex, "--sex", "sex"},
    {Input::Name, "--name", "name"},
    {Input::Source, "--source", "source"},
    {Input::View, "--view", "view"},
    {Input::Palace, "--palace", "palace"},
    {Input::Flying, "--flying", "flying"},
    {Input::FlyText, "--fly-text", "flyText"},
    {Input::At, "--at", "at"},
    {Input::LunarDate, "--lunar-date", "lunarDate"},
    {Input::Leap, "--leap", "leap"},
    {Input::Time, "--time", "time"},
    {Input::Longitude, "--longitude", "longitude"},
    {Input::Zone, "--zone", "zone"},
};

// Checked while compiling: a row out of place stops the build instead of giving a refusal the
// wrong name or storing a batch value under the wrong input.
constexpr bool inInputOrder() {
    for (std::size_t i = 0; i < std::size(kInputs); ++i) {
        if (static_cast<std::size_t>(kInputs[i].input) != i) return false;
    }
    return true;
}
static_assert(inInputOrder(), "kInputs is indexed by Input");

// "--date and --lunar-date cannot both be given": two ways of entering one thing.
std::string bothGiven(Input a, Input b, InputNaming naming) {
    return inputName(a, naming) + " and " + inputName(b, naming) + " cannot both be given";
}

// For the command line this reads "--date (or --lunar-date), --hour (or --time) and --sex are
// required"; for a batch line the same sentence holds the quoted keys.
std::string birthRequired(InputNaming naming) {
    const auto name = [naming](Input input) { return inputName(input, naming); };
    return name(Input::Date) + " (or " + name(Input::LunarDate) + "), " + name(Input::Hour) +
           " (or " + name(Input::Time) + ") and " + name(Input::Sex) + " are required";
}

std::string leapAlone(InputNaming naming) {
    return inputName(Input::Leap, naming) + " goes with " + inputName(Input::LunarDate, naming);
}

}  // namespace

// The date input is --date for the command line and "date", quotation marks included, for a batch
// line.
std::string inputName(Input input, InputNaming naming) {
    const InputNames& names = kInputs[static_cast<std::size_t>(input)];
    if (naming == InputNaming::CommandLine) return std::string(names.option);
    return "\"" + std::string(names.key) + "\"";
}

// Reads the date in three stages: the shape of the text, its three numbers, then the calendar and
// the chart years. All of them end in the same refusal, which states the whole rule and shows the
// text as given.
Outcome<CastRequest> withDate(CastRequest r, const std::string& text, InputNaming naming) {
    const auto fail = [&] {
        return Outcome<CastRequest>::failure(
            inputName(Input::Date, naming) +
            " must be an existing date YYYY-MM-DD from 1901-01-01 to 2049-12-31, not '" + text +
            "'");
    };
    // The length is tested first, so that the two dashes and the pieces cut out below lie within
    // the text. "1990-5-2" is refused here for its eight characters.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return fail();
    if (!readNumber(std::string_view(text).substr(0, 4), r.year) ||
        !readNumber(std::string_view(text).substr(5, 2), r.month) ||
        !readNumber(std::string_view(text).substr(8, 2), r.day)) {
        return fail();
    }
    using namespace std::chrono;
    const year_month_day date{year{r.year}, month{static_cast<unsigned>(r.month)},
                              day{static_cast<unsigned>(r.day)}};
    // Month and day are tested as ints too, because the calendar types above took them as
    // unsigned. date.ok() knows the month lengths and leap years: 2023-02-29 fails and 2024-02-29
    // passes.
    if (r.month < 1 || r.day < 1 || !date.ok() || r.year < kFirstChartYear ||
        r.year > kLastChartYear) {
        return fail();
    }
    return r;
}

Outcome<CastRequest> withHour(CastRequest r, const std::string& text, InputNaming naming) {
    // The range is looked at only when the text was a number, since || stops at the first true
    // test. Periods run to 13, one more than the twelve double hours of a day.
    if (!readNumber(text, r.hourPeriod) || r.hourPeriod < 1 || r.hourPeriod > 13) {
        return Outcome<CastRequest>::failure(inputName(Input::Hour, naming) +
                                             " must be an hour period from 1 to 13, not '" + text +
                                             "'");
    }
    return r;
}

// The words are compared exactly, so "Male" is refused while "male", "m" and "男" all give the same
// value.
Outcome<CastRequest> withSex(CastRequest r, const std::string& text, InputNaming naming) {
    if (text == "male" || text == "m" || text == "男") {
        r.sex = Sex::Male;
    } else if (text == "female" || text == "f" || text == "女") {
        r.sex = Sex::Female;
    } else {
        return Outcome<CastRequest>::failure(inputName(Input::Sex, naming) +
                                             " must be male or female, not '" + text + "'");
    }
    return r;
}

Outcome<CastRequest> withName(CastRequest r, const std::string& text, InputNaming naming) {
    // The refusal shows the name through withControlsShown(), so that the control character does
    // not reach the reader's terminal or log raw, and names the first one found by its code point.
    if (const auto control = utf8::firstControlCharacter(text)) {
        return Outcome<CastRequest>::failure(
            inputName(Input::Name, naming) + " cannot hold a control character, and '" +
            utf8::withControlsShown(text) + "' holds " + utf8::codePointName(control->code));
    }
    r.name = text;
    return r;
}

Outcome<CastRequest> withSource(CastRequest r, const std::string& text, InputNaming naming) {
    if (text == "person") {
        r.source = 0;
    } else if (text == "date") {
        r.source = 1;
    } else {
        return Outcome<CastRequest>::failure(inputName(Input::Source, naming) +
                                             " must be person or date, not '" + text + "'");
    }
    return r;
}

namespace {
// The position of a name is the number kept in CastRequest::view. checked() relies on 0 for natal
// and 6 for palace, so a new view cannot be put in between without changing the tests there.
constexpr const char* kViewNames[] = {"natal",      "decade",      "minor", "year",
                                      "year-month", "minor-month", "palace"};
// The positions are the numbers kept in flyFrom and flyTo: "decade" is 1.
constexpr const char* kLevelNames[] = {"natal", "decade", "year"};

// Gives the position of the exact text, or -1 when no name matches; the callers turn -1 into their
// refusal. The count must not exceed the array's length, which a bare pointer does not carry.
int indexOf(const std::string& text, const char* const* names, int count) {
    for (int i = 0; i < count; ++i) {
        if (text == names[i]) return i;
    }
    return -1;
}
}  // namespace

Outcome<CastRequest> withView(CastRequest r, const std::string& text, InputNaming naming) {
    // On a failure the -1 stays in this function's own copy of the request, which is dropped.
    r.view = indexOf(text, kViewNames, 7);
    if (r.view < 0) {
        return Outcome<CastRequest>::failure(
            inputName(Input::View, naming) +
            " must be natal, decade, minor, year, year-month, minor-month or palace, not '" + text +
            "'");
    }
    return r;
}

// A palace that is given lies from 1 to 12, which leaves 0 free to mean that none was given;
// checked() reads it so.
Outcome<CastRequest> withPalace(CastRequest r, const std::string& text, InputNaming naming) {
    if (!readNumber(text, r.palace) || r.palace < 1 || r.palace > 12) {
        return Outcome<CastRequest>::failure(inputName(Input::Palace, naming) +
                                             " must be a branch from 1 to 12, not '" + text + "'");
    }
    return r;
}

// Splits at the first comma and looks up both halves: "decade,year" gives 1 and 2. A second comma
// stays in the right half, which then matches no level, so "natal,decade,year" is refused. Spaces
// around the comma are refused in the same way.
Outcome<CastRequest> withFlyText(CastRequest r, const std::string& text, InputNaming naming) {
    const std::size_t comma = text.find(',');
    const int from =
        comma == std::string::npos ? -1 : indexOf(text.substr(0, comma), kLevelNames, 3);
    const int to =
        comma == std::string::npos ? -1 : indexOf(text.substr(comma + 1), kLevelNames, 3);
    if (from < 0 || to < 0) {
        return Outcome<CastRequest>::failure(
            inputName(Input::FlyText, naming) +
            " must be FROM,TO with each natal, decade or year, not '" + text + "'");
    }
    // The three fields are set together and only once both levels are known, so flyText being true
    // means that flyFrom and flyTo hold positions in kLevelNames.
    r.flyText = true;
    r.flyFrom = from;
    r.flyTo = to;
    return r;
}

// Borrows withDate for the first ten characters, which gives the clock the same calendar and year
// limits as a birth date. Its refusal is replaced by this one, so that the message names the clock
// input and not the birth date.
Outcome<CastRequest> withClock(CastRequest r, const std::string& text, InputNaming naming) {
    const auto fail = [&] {
        return Outcome<CastRequest>::failure(
            inputName(Input::At, naming) +
            " must be \"YYYY-MM-DD HH:MM\" from 1901 to 2049, not '" + text + "'");
    };
    if (text.size() != 16 || text[10] != ' ' || text[13] != ':') return fail();
    // withDate fills the date of its own copy of r. The birth date in r stays as it is, and only
    // the three numbers are carried over to the at… fields below.
    auto dated = withDate(r, text.substr(0, 10));
    if (!dated.ok()) return fail();
    const CastRequest& d = dated.value();
    if (!readNumber(std::string_view(text).substr(11, 2), r.atHour) ||
        !readNumber(std::string_view(text).substr(14, 2), r.atMinute) || r.atHour > 23 ||
        r.atMinute > 59) {
        return fail();
    }
    r.atYear = d.year;
    r.atMonth = d.month;
    r.atDay = d.day;
    r.haveClock = true;
    return r;
}

// The rules that tie inputs together, which a single reader cannot judge because the other input
// may not have been read yet. Palace and the palace view need each other, and source 1, the date
// source, goes with view 0 alone. Nothing is changed: the request comes back as it was or not at
// all.
Outcome<CastRequest> checked(CastRequest r, InputNaming naming) {
    const std::string palace = inputName(Input::Palace, naming);
    const std::string view = inputName(Input::View, naming);
    if (r.palace != 0 && r.view != 6)
        return Outcome<CastRequest>::failure(palace + " needs " + view + " palace");
    if (r.view == 6 && r.palace == 0)
        return Outcome<CastRequest>::failure(view + " palace needs " + palace);
    // Reached with view 6 only when a palace is set, so "--source date --view palace" without a
    // palace is first told that the palace is missing.
    if (r.source == 1 && r.view != 0) {
        return Outcome<CastRequest>::failure(view + " other than natal needs " +
                                             inputName(Input::Source, naming) +
                                             " person: the date source has no views");
    }
    return r;
}

// Names --format in its refusal without asking for a naming, since a batch line has no key for the
// output form.
Outcome<OutputForm> outputFormOf(const std::string& text) {
    if (text == "grid") return OutputForm::Grid;
    if (text == "list") return OutputForm::List;
    if (text == "json") return OutputForm::Json;
    return Outcome<OutputForm>::failure("--format must be grid, list or json, not '" + text + "'");
}

namespace {

// A second output form that differs from the first is a contradiction, not a choice.
// The birth as entered in other forms than a Gregorian date and an hour period.
struct BirthEntry {
    std::optional<std::string> lunarDate;  // --lunar-date YYYY-MM-DD
    bool leap = false;                     // --leap: that month is the leap month
    std::optional<std::string> time;       // --time HH:MM
    std::optional<std::string> longitude;  // --longitude DEG, with --zone NAME
    std::optional<std::string> zone;
};

// Pads to two places: 5 gives "05" and 12 gives "12". Meant for months and days, which are not
// negative.
std::string twoDigits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// The step that says the solar correction moved the birth to another day, which a reader of
// the steps would otherwise miss: "solar time moves the birth to the day before, 1990-05-02".
std::string dateMovedStep(std::chrono::days moved, const CastRequest& r) {
    const std::string which = moved.count() < 0 ? "the day before" : "the day after";
    return "solar time moves the birth to " + which + ", " + std::to_string(r.year) + "-" +
           twoDigits(r.month) + "-" + twoDigits(r.day) + "\n";
}

// A birth entered as a lunar date, a clock time, or a clock time at a place, turned into the
// Gregorian date and hour period the chart is cast from; the steps of the true solar time go
// to `steps`. A refusal names the inputs as `naming` does.
Outcome<CastRequest> resolvedBirth(CastRequest r, const BirthEntry& entry, std::string& steps,
                                   InputNaming naming) {
    const auto name = [naming](Input input) { return inputName(input, naming); };
    if (entry.lunarDate) {
        const std::string& text = *entry.lunarDate;
        const auto fail = [&](const std::string& why) {
            return Outcome<CastRequest>::failure(name(Input::LunarDate) + " " + text + ": " + why);
        };
        // The three readings are chained: each is tried only when the one before succeeded, so a
        // filled d proves that the shape, the year and the month were good too. That makes *y and
        // *m valid below.
        const auto y = text.size() == 10 && text[4] == '-' && text[7] == '-'
                           ? parseNumber(std::string_view(text).substr(0, 4))
                           : std::nullopt;
        const auto m = y ? parseNumber(std::string_view(text).substr(5, 2)) : std::nullopt;
        const auto d = m ? parseNumber(std::string_view(text).substr(8, 2)) : std::nullopt;
        if (!d) return fail("must be YYYY-MM-DD, the lunar year, month and day");
        // The lunar table decides whether the day exists. Leap is part of the question, because a
        // leap month carries the same number as the month it follows.
        const auto date = gregorianOfLunar(LunarDate{*y, *m, *d, entry.leap});
        if (!date) {
            return fail(entry.leap ? "the lunar table has no such day of a leap month"
                                   : "the lunar table has no such day");
        }
        r.year = static_cast<int>(date->year());
        r.month = static_cast<int>(static_cast<unsigned>(date->month()));
        r.day = static_cast<int>(static_cast<unsigned>(date->day()));
        steps += "lunar " + text + (entry.leap ? " (leap month)" : "") + " \u2192 " +
                 std::to_string(r.year) + "-" + twoDigits(r.month) + "-" + twoDigits(r.day) + "\n";
    }
    if (entry.time) {
        const std::string& text = *entry.time;
        // The same chain as for the lunar date: min is filled only when h is, so *h is read only
        // when it holds a number.
        const auto h = text.size() == 5 && text[2] == ':'
                           ? parseNumber(std::string_view(text).substr(0, 2))
                           : std::nullopt;
        const auto min = h ? parseNumber(std::string_view(text).substr(3, 2)) : std::nullopt;
        if (!min || *h > 23 || *min > 59)
            return Outcome<CastRequest>::failure(
                name(Input::Time) + " must be HH:MM, 00:00 to 23:59, not '" + text + "'");
        using namespace std::chrono;
        // The day as entered is kept, since r is overwritten below and the two days must still be
        // compared.
        const local_days entered{year{r.year} / r.month / r.day};
        local_seconds clock = entered + hours{*h} + minutes{*min};
        // Without a place the clock time is used as entered. With one, longitude and zone are both
        // needed, and the clock is replaced by the true solar time, which can fall on another day.
        if (entry.longitude || entry.zone) {
            if (!entry.longitude || !entry.zone)
                return Outcome<CastRequest>::failure(name(Input::Longitude) + " and " +
                                                     name(Input::Zone) + " go together");
            const auto longitude = parseDecimal(*entry.longitude);
            if (!longitude)
                return Outcome<CastRequest>::failure(
                    name(Input::Longitude) + " must be degrees, not '" + *entry.longitude + "'");
            const auto solar = trueSolarTime(clock, *longitude, *entry.zone);
            if (!solar.ok()) return Outcome<CastRequest>::failure(solar.error());
            steps += solar.value().text() + "\n";
            clock = solar.value().solar;
        }
        // Splits the corrected moment into a day and the time within it; floor keeps the rest from
        // being negative, even before 1970. For instance, 1990-05-03 00:10 moved back 20 minutes
        // gives 1990-05-02 and 23:50, so the hour period comes from hour 23.
        const auto day = floor<days>(clock);
        const year_month_day date{sys_days{day.time_since_epoch()}};
        const hh_mm_ss time{clock - day};
        r.year = static_cast<int>(date.year());
        r.month = static_cast<int>(static_cast<unsigned>(date.month()));
        r.day = static_cast<int>(static_cast<unsigned>(date.day()));
        r.hourPeriod = HourPeriod::ofClockHour(static_cast<int>(time.hours().count())).number();
        // Comes after r has taken the new date, which the step prints. In the example the
        // difference is -1 day, so it reads "the day before, 1990-05-02".
        if (day != entered) steps += dateMovedStep(day - entered, r);
        // Tested again here because the correction can carry a birth early on the first chart day,
        // or late on the last one, over the edge of the years.
        if (r.year < kFirstChartYear || r.year > kLastChartYear) {
            return Outcome<CastRequest>::failure(
                "the birth falls outside 1901-01-01 .. 2049-12-31 once corrected");
        }
    } else if (entry.longitude || entry.zone) {
        return Outcome<CastRequest>::failure(name(Input::Longitude) + " and " + name(Input::Zone) +
                                             " need " + name(Input::Time));
    }
    return r;
}

// ".png" of "Chart.PNG"; empty without a suffix.
std::string lowerSuffix(const std::filesystem::path& file) {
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
    // A filled form counts whatever it is, so even --format grid does not go with --export.
    if (cl.batch || cl.jsonRecord || cl.form) {
        return "--export writes one chart's picture: not with --batch, --json, --format or "
               "--json-record";
    }
    if (!isPictureFile(cl.exportFile)) {
        return "--export must name a .png, .svg or .pdf file, not '" + cl.exportFile.string() + "'";
    }
    if (haveScale && lowerSuffix(cl.exportFile) != ".png") {
        return "--scale is for a PNG picture, not a " + lowerSuffix(cl.exportFile) + " file";
    }
    return std::nullopt;
}

// --timeline prints the decades as text, for one chart cast from the command line.
std::optional<std::string> timelineProblem(const CommandLine& cl) {
    if (!cl.timeline) return std::nullopt;
    // Comparing an empty optional with a form is false, so the timeline is allowed without a form
    // and with --format grid, while the list and JSON forms are refused.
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
    for (const char* name :
         {"--date", "--lunar-date", "--hour", "--time", "--sex", "--name", "--source", "--view",
          "--palace", "--fly-text", "--at", "--longitude", "--zone", "--decade"}) {
        if (given(name)) {
            return std::string(name) +
                   " does not go with --batch: each line of the batch gives its own chart";
        }
    }
    // Flags are not in the table of texts that the lookup searches, so they are tested by their
    // own variables. leap comes as an argument because it is not part of cl.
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

// The options as given, without --export and --scale and their values.
std::vector<std::string> withoutPictureOptions(const std::vector<std::string>& args) {
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--export" || args[i] == "--scale") {
            ++i;
            continue;
        }
        kept.push_back(args[i]);
    }
    return kept;
}

// The options of --search, once every option is read: the range, the hour periods, the
// workers and the conditions; the options that cast one chart do not go with it.
template <class Given>
Outcome<CommandLine> withSearch(CommandLine cl, CastRequest request, const Given& given) {
    using Fail = Outcome<CommandLine>;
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
    // Reads one end of the range into the three fields it is given, and leaves them as they were
    // when the option is absent. The refusal is written here because withDate's own would name
    // --date instead of --from or --to.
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
    // Tuples compare year, then month, then day: 1990-05-02 comes after 1990-04-30 because 5 is
    // greater than 4, whatever the days are. Equal dates pass and search a single day. A limit
    // that was not given takes part with its starting value.
    if (std::tie(cl.fromYear, cl.fromMonth, cl.fromDay) > std::tie(cl.toYear, cl.toMonth, cl.toDay))
        return Fail::failure("--from comes after --to");
    if (given("--hours")) {
        const std::string& text = *given("--hours");
        std::size_t from = 0;
        for (;;) {
            // For "3,11" the first round finds the comma at 1 and reads "3"; the next starts at 2,
            // finds none and reads the rest, "11". When there is no comma the length passed to
            // substr is npos, which means up to the end.
            const std::size_t comma = text.find(',', from);
            const std::string part =
                text.substr(from, comma == std::string::npos ? comma : comma - from);
            const auto n = parseNumber(part);
            if (!n || *n < 1 || *n > 13)
                return Fail::failure(
                    "--hours must be hour periods from 1 to 13 separated by commas, not '" + text +
                    "'");
            // A repeated period is kept once, and the list is sorted after the loop: "3,1,3" gives
            // 1 and 3.
            if (std::ranges::find(cl.hours, *n) == cl.hours.end()) cl.hours.push_back(*n);
            if (comma == std::string::npos) break;
            from = comma + 1;
        }
        std::ranges::sort(cl.hours);
    }
    if (given("--threads")) {
        const auto n = parseNumber(*given("--threads"));
        if (!n || *n < 1 || *n > 1024)
            return Fail::failure("--threads must be a number from 1 to 1024, not '" +
                                 *given("--threads") + "'");
        // The conversion to unsigned cannot wrap, because the number has just been held to 1
        // through 1024.
        cl.threads = static_cast<unsigned>(*n);
    }
    // Done last: the test of --flying above reads cl.request as the parser left it.
    cl.request = std::move(request);
    return cl;
}

}  // namespace

// The suffix decides, in either case of letters. A file called just ".png" is not a picture here,
// since std::filesystem takes a name with a leading dot and no other as having no suffix.
bool isPictureFile(const std::filesystem::path& file) {
    const std::string suffix = lowerSuffix(file);
    return suffix == ".png" || suffix == ".svg" || suffix == ".pdf";
}

// Goes from the parser's raw texts to a finished CommandLine in stages: values are read one by
// one, then the output form is settled, then --search leaves by its own path, and only the
// remaining cases must name a birth. The order also decides which message the user sees when
// several things are wrong.
Outcome<CommandLine> parseCommandLine(const std::vector<std::string>& args) {
    CommandLine cl;
    // Looked for before parsing, so that help or the version is given even when the rest of the
    // line would be refused. Nothing else in cl is filled in then.
    for (const std::string& arg : args) {
        cl.help = cl.help || arg == "--help";
        cl.version = cl.version || arg == "--version";
    }
    if (cl.help || cl.version) return cl;

    // Every option takes the last value given; the values are read by the program's own
    // readers below, so that each refusal names the option and says why.
    CLI::App app{"orvane-cast"};
    // The parser keeps references to these values until it runs. A std::map leaves its entries in
    // place while others are added, so those references stay good through the loop. An empty
    // optional afterwards means that the option was not given.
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
    try {
        // CLI11 takes a vector of arguments from its back, so the first argument has to stand
        // last.
        std::vector<std::string> reversed(args.rbegin(), args.rend());
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        return Outcome<CommandLine>::failure(e.what());
    }
    // Ask only for names registered in the loop above. Any other gets a new empty entry from
    // operator[] and so reads as not given, which is why the checks of --where and the flags use
    // their own variables.
    const auto given = [&](const char* name) -> const std::optional<std::string>& {
        return texts[name];
    };

    constexpr InputNaming naming = InputNaming::CommandLine;
    // Tested before the values are read, so two forms of the same thing are reported as such even
    // when one of them is also malformed.
    if (given("--date") && given("--lunar-date"))
        return Outcome<CommandLine>::failure(bothGiven(Input::Date, Input::LunarDate, naming));
    if (given("--hour") && given("--time"))
        return Outcome<CommandLine>::failure(bothGiven(Input::Hour, Input::Time, naming));
    // Starts from the request in cl and not from a new one, because the parser has already written
    // --flying into it.
    Outcome<CastRequest> next = cl.request;
    using Reader = Outcome<CastRequest> (*)(CastRequest, const std::string&, InputNaming);
    const std::pair<const char*, Reader> readers[] = {
        {"--date", withDate},        {"--hour", withHour}, {"--sex", withSex},
        {"--source", withSource},    {"--view", withView}, {"--palace", withPalace},
        {"--fly-text", withFlyText}, {"--at", withClock}};
    // Follows the order of the table and not that of the command line, so with a bad date and a
    // bad view it is the date that is reported. The move is sound because a failed Outcome returns
    // before the next round takes its value.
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
        // An empty path in exportFile means no export to exportProblem(), so an empty value has to
        // be caught here or it would be taken for an option not given.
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
    cl.castArguments = withoutPictureOptions(args);

    // --json counts as a form already given, and each --format is held against what came before.
    // The same form twice passes; "--format grid --format list" stops at the second, and "--json
    // --format list" is told that --json contradicts it.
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
    // --json together with --json-record passes this test, since both ask for JSON.
    if (cl.jsonRecord && cl.form && *cl.form != OutputForm::Json) {
        return Outcome<CommandLine>::failure(
            "--json-record prints the chart record as JSON: --format grid and list do not apply");
    }
    // The range is judged before the need for --timeline, so "--decade 13" alone is refused for
    // its number.
    if (given("--decade")) {
        const auto decade = parseNumber(*given("--decade"));
        if (!decade || *decade < 1 || *decade > 12)
            return Outcome<CommandLine>::failure("--decade must be a decade from 1 to 12, not '" +
                                                 *given("--decade") + "'");
        if (!cl.timeline) return Outcome<CommandLine>::failure("--decade goes with --timeline");
        cl.timelineDecade = *decade;
    }

    // Must come before the birth is asked for below, since a search has no date or hour of its
    // own. The output form is settled by now, and withSearch() depends on it.
    if (cl.search) return withSearch(std::move(cl), std::move(request), given);
    // From here on there is no search, so its options would have no effect and are refused by
    // name. --where is a list and --count a flag, which is why these two are tested apart from the
    // options in the table.
    for (const char* name : {"--where", "--from", "--to", "--hours", "--threads", "--count"}) {
        const bool used = std::string_view(name) == "--where"   ? !cl.where.empty()
                          : std::string_view(name) == "--count" ? cl.count
                                                                : given(name).has_value();
        if (used) return Outcome<CommandLine>::failure(std::string(name) + " goes with --search");
    }

    // Tested ahead of the batch rules, so --timeline with --batch is explained by the timeline's
    // message.
    if (auto problem = timelineProblem(cl)) return Outcome<CommandLine>::failure(*problem);
    if (auto problem = batchProblem(cl, leap, given))
        return Outcome<CommandLine>::failure(*problem);

    const bool haveDate = given("--date") || given("--lunar-date");
    const bool haveHour = given("--hour") || given("--time");
    // A batch is excused because its lines bring their births, and batchProblem() has made sure
    // that none was given beside it.
    if (!cl.batch && !(haveDate && haveHour && given("--sex"))) {
        return Outcome<CommandLine>::failure(birthRequired(naming));
    }
    if (leap && !given("--lunar-date")) return Outcome<CommandLine>::failure(leapAlone(naming));
    const BirthEntry entry{given("--lunar-date"), leap, given("--time"), given("--longitude"),
                           given("--zone")};
    // A plain date and hour period need no resolving and skip this. A longitude or zone without a
    // time still goes in, because resolvedBirth() is what refuses it.
    if (given("--lunar-date") || given("--time") || given("--longitude") || given("--zone")) {
        auto birth = resolvedBirth(std::move(request), entry, cl.birthSteps, naming);
        if (!birth.ok()) return Outcome<CommandLine>::failure(birth.error());
        request = std::move(birth).value();
    }
    // The command line's request meets the cross-checks only here, after the birth is resolved,
    // and cl takes it over once it has passed.
    auto sound = checked(std::move(request), naming);
    if (!sound.ok()) return Outcome<CommandLine>::failure(sound.error());
    cl.request = std::move(sound).value();
    if (const auto problem = exportProblem(cl, given("--scale").has_value())) {
        return Outcome<CommandLine>::failure(*problem);
    }
    return cl;
}

namespace {

using JsonValue = rapidjson::Value;

// The members of an object in the line's order. (By index: C++20 finds RapidJSON's iterator
// comparison ambiguous.)
template <class Visit>
void forEachMember(const JsonValue& object, Visit&& visit) {
    const auto first = object.MemberBegin();
    for (rapidjson::SizeType i = 0; i < object.MemberCount(); ++i) visit(first[i]);
}

// Built with the length, so a text that holds a NUL character, which JSON can write as an escape,
// is not cut short there.
std::string textOf(const JsonValue& value) {
    return std::string(value.GetString(), value.GetStringLength());
}

// A number as the options read it: "2", "2.5", "1e+20". A whole number that JSON wrote as one
// (an int) has the same digits as "%.17g" gives, without the detour through printf.
std::string numberText(const JsonValue& value) {
    // 17 significant digits are enough to read a double back unchanged, and with sign, point and
    // exponent they stay well under 32 characters. %g drops trailing zeros, so 2.0 is written "2"
    // and is read like the whole number.
    if (value.IsInt()) return std::to_string(value.GetInt());
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.17g", value.GetDouble());
    return buffer;
}

bool isAscii(std::string_view s) {
    // The cast matters where char is signed: a byte from 0x80 up would be negative there and pass
    // the comparison.
    return std::ranges::all_of(s, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The members of a batch line by input, found in one pass over the object rather than a search
// for each key: the last one when a line repeats a key, as a JSON object means.
struct BatchMembers {
    // Pointers into the parsed document, which must outlive this object. Null means that the key
    // did not occur.
    std::array<const JsonValue*, std::size(kInputs)> values{};
    std::optional<std::string_view> unknown;  // the first unknown key in sorted order

    // Walks all members, even after an unknown key, so that the key reported does not depend on
    // the line's order: with "zeta" before "alpha", "alpha" is kept. A later member with the same
    // known key overwrites the pointer.
    explicit BatchMembers(const JsonValue& object) {
        forEachMember(object, [&](const auto& m) {
            const std::string_view key(m.name.GetString(), m.name.GetStringLength());
            const auto known = std::ranges::find(kInputs, key, &InputNames::key);
            if (known != std::end(kInputs)) {
                // The row's distance from the start is the Input's number, as the check on kInputs
                // guarantees, so of() finds the value by casting its input.
                values[static_cast<std::size_t>(known - std::begin(kInputs))] = &m.value;
            } else if (!unknown || key < *unknown) {
                unknown = key;
            }
        });
    }
    // An input's value; null when the line does not have it.
    const JsonValue* of(Input input) const { return values.at(static_cast<std::size_t>(input)); }
};

constexpr InputNaming kBatch = InputNaming::BatchLine;

// A key's value as the options read it: a text as it stands, a number as numberText writes it;
// none when the key is not there, a failure naming the key when its value is of another type.
Outcome<std::optional<std::string>> textOrNumber(const BatchMembers& members, Input input,
                                                 bool numberToo) {
    using Result = Outcome<std::optional<std::string>>;
    const JsonValue* value = members.of(input);
    if (!value) return std::optional<std::string>();
    if (value->IsString()) return std::optional<std::string>(textOf(*value));
    if (numberToo && value->IsNumber()) return std::optional<std::string>(numberText(*value));
    return Result::failure(inputName(input, kBatch) + " must be a " +
                           (numberToo ? "number or a text" : "text"));
}

// The birth of a line: its date ("date" or "lunarDate" with "leap"), its hour ("hour" or
// "time", with "longitude" and "zone" for true solar time) and its sex, read as the command
// line reads them.
Outcome<CastRequest> batchBirth(const BatchMembers& members) {
    using Fail = Outcome<CastRequest>;
    BirthEntry entry;
    std::optional<std::string> date, hour;
    // Pairs each input with the variable that receives it. These four take a text only; the hour
    // and the longitude below may also be numbers, so both 2 and "2" give the hour text "2".
    const std::pair<Input, std::optional<std::string>*> fields[] = {
        {Input::Date, &date},
        {Input::LunarDate, &entry.lunarDate},
        {Input::Time, &entry.time},
        {Input::Zone, &entry.zone}};
    for (const auto& [input, field] : fields) {
        auto value = textOrNumber(members, input, false);
        if (!value.ok()) return Fail::failure(value.error());
        *field = std::move(value).value();
    }
    const std::pair<Input, std::optional<std::string>*> numbers[] = {
        {Input::Hour, &hour}, {Input::Longitude, &entry.longitude}};
    for (const auto& [input, field] : numbers) {
        auto value = textOrNumber(members, input, true);
        if (!value.ok()) return Fail::failure(value.error());
        *field = std::move(value).value();
    }
    const JsonValue* sex = members.of(Input::Sex);
    // Types are checked before presence, so a date written as a number is reported for its type
    // even when the sex is missing. Past this test there is at least one date and one hour, and
    // the next two make sure there is only one of each.
    if (!(date || entry.lunarDate) || !(hour || entry.time) || !sex)
        return Fail::failure(birthRequired(kBatch));
    if (date && entry.lunarDate)
        return Fail::failure(bothGiven(Input::Date, Input::LunarDate, kBatch));
    if (hour && entry.time) return Fail::failure(bothGiven(Input::Hour, Input::Time, kBatch));
    if (!sex->IsString()) return Fail::failure(inputName(Input::Sex, kBatch) + " must be a text");
    if (const JsonValue* leap = members.of(Input::Leap)) {
        if (!leap->IsBool())
            return Fail::failure(inputName(Input::Leap, kBatch) + " must be true or false");
        // A false "leap" is accepted beside an ordinary date, since it asks for nothing; only true
        // needs a lunar date.
        if (leap->GetBool() && !entry.lunarDate) return Fail::failure(leapAlone(kBatch));
        entry.leap = leap->GetBool();
    }
    // With a lunar date the request starts without the line's date, and resolvedBirth() fills it
    // in below. In each step r.ok() is tested before value() is taken, so the first failure passes
    // through unchanged.
    Outcome<CastRequest> r = date ? withDate(CastRequest{}, *date, kBatch) : CastRequest{};
    if (r.ok() && hour) r = withHour(std::move(r).value(), *hour, kBatch);
    if (r.ok()) r = withSex(std::move(r).value(), textOf(*sex), kBatch);
    // Returns a failure, or a birth already given as date and hour period. A longitude or zone
    // beside an hour goes on, so that resolvedBirth() refuses it just as on the command line.
    if (!r.ok() || !(entry.lunarDate || entry.time || entry.longitude || entry.zone)) return r;
    std::string steps;  // a batch prints none
    return resolvedBirth(std::move(r).value(), entry, steps, kBatch);
}

// The request of a line's members: the birth, then the window's options.
Outcome<CastRequest> batchRequest(const BatchMembers& members) {
    using Fail = Outcome<CastRequest>;
    auto birth = batchBirth(members);
    if (!birth.ok()) return birth;
    CastRequest request = std::move(birth).value();
    // The options that take a text, each read as on the command line.
    const std::pair<Input, Outcome<CastRequest> (*)(CastRequest, const std::string&, InputNaming)>
        texts[] = {{Input::Name, withName},
                   {Input::Source, withSource},
                   {Input::View, withView},
                   {Input::FlyText, withFlyText},
                   {Input::At, withClock}};
    for (const auto& [input, apply] : texts) {
        const JsonValue* value = members.of(input);
        if (!value) continue;
        if (!value->IsString()) return Fail::failure(inputName(input, kBatch) + " must be a text");
        auto next = apply(request, textOf(*value), kBatch);
        if (!next.ok()) return next;
        request = std::move(next).value();
    }
    if (const JsonValue* palace = members.of(Input::Palace)) {
        // Only a number is taken here, unlike the hour: "palace": "3" is refused. A number goes on
        // as text, so that withPalace applies the same range as for the command line.
        if (!palace->IsNumber())
            return Fail::failure(inputName(Input::Palace, kBatch) + " must be a number");
        auto next = withPalace(request, numberText(*palace), kBatch);
        if (!next.ok()) return next;
        request = std::move(next).value();
    }
    if (const JsonValue* flying = members.of(Input::Flying)) {
        if (!flying->IsBool())
            return Fail::failure(inputName(Input::Flying, kBatch) + " must be true or false");
        request.flying = flying->GetBool();
    }
    // Palace and view may come in either order in the line, so their agreement is tested once both
    // are in.
    return checked(std::move(request), kBatch);
}

}  // namespace

// Parses the line into a document on the stack, sorts its members by input and builds the request
// from them. The request does not point into the document: the texts are copied out as std::string
// on the way, since the buffers end with this call.
Outcome<CastRequest> parseBatchLine(const std::string& line) {
    // A batch line is small: its values and the parser's stacks fit in buffers here, and only a
    // longer line makes the allocators reach for the heap. The stack buffer holds the
    // document's stack and the reader's own (RapidJSON's 256 bytes for the texts it reads), and
    // each buffer the allocator's header too.
    constexpr std::size_t kStackCapacity = 1024;
    constexpr std::size_t kReaderStackCapacity = 256;
    // Aligned for any type, because the allocator places its own header and the parsed values
    // inside this plain char array.
    alignas(std::max_align_t) char valueBuffer[4096];
    alignas(std::max_align_t) char stackBuffer[kStackCapacity + kReaderStackCapacity + 128];
    // The two allocators are declared before the document and so are destroyed after it; the
    // document uses their memory until its end.
    rapidjson::MemoryPoolAllocator<> values(valueBuffer, sizeof valueBuffer);
    rapidjson::MemoryPoolAllocator<> stack(stackBuffer, sizeof stackBuffer);
    rapidjson::GenericDocument<rapidjson::UTF8<>, rapidjson::MemoryPoolAllocator<>,
                               rapidjson::MemoryPoolAllocator<>>
        doc(&values, kStackCapacity, &stack);
    // A line of ASCII alone is UTF-8 as it stands; any other has RapidJSON check its encoding,
    // which it does a character at a time.
    if (isAscii(line)) {
        // Parsed by length, so the line need not end in a NUL. The other branch refuses text that
        // is not valid UTF-8, which then counts as a parse error below.
        doc.Parse(line.data(), line.size());
    } else {
        doc.Parse<rapidjson::kParseValidateEncodingFlag>(line.data(), line.size());
    }
    // An empty line, a second value after the object, and valid JSON of another kind, such as [1],
    // all end here with the same message. Past this point the root is an object, which
    // BatchMembers needs.
    if (doc.HasParseError() || !doc.IsObject()) {
        return Outcome<CastRequest>::failure("the line is not a JSON object");
    }
    // The first unknown key in sorted order is the one named.
    const BatchMembers members(doc);
    // Comes before any value is read, so a misspelt key is named instead of the input it leaves
    // missing: with "dat" for "date" the message is about "dat".
    if (members.unknown) {
        return Outcome<CastRequest>::failure("unknown key \"" + std::string(*members.unknown) +
                                             "\"");
    }

    return batchRequest(members);
}

}  // namespace orv
