// orvane-chart-search: walks birth dates, casts each person as orvane-cast does (on the main
// window's model, the program started at the --at clock) and prints the charts on which the
// window shows a given 格局 name or 忌 report heading.
//
//   orvane-chart-search --pattern 紫府同宮 --pattern 60 --count 3
//   orvane-chart-search --pattern all --sex male
//   orvane-chart-search --heading 同位忌 --view decade --at "1950-06-01 12:00"
//   orvane-chart-search --heading all --from 1901-01-01 --to 1901-12-31
//
// --pattern takes a name, a row number 1..83 (rows 23 and 24 share their name), "all" (every
// name) or "none" (a chart showing no pattern); --heading a heading with or without its << >>,
// "all" or "none". Both may be given several times, but not together. The patterns are read
// from the centre panel in the 一般 star view; the headings from the text pane in the 飛星 star
// view, which shows the report in the natal, decade and year views only.
//
// Other options: --view natal|decade|minor|year|year-month|minor-month (natal); --at
// "YYYY-MM-DD HH:MM", the clock the program starts at (2026-01-02 10:00); --from and --to,
// the first and last birth date (1901-01-01, 2049-12-31); --sex male|female|both (both);
// --count, the charts wanted for each target (1); --data, the folder of ProperN, Mia and Four
// (the program's own folder).
//
// Each chart found is printed as it is found: the target, the orvane-cast command that shows
// the same window, and what the window shows. Targets without a chart are listed at the end.
// Hour periods 1..13 are tried for each day, the man before the woman.
//
// Built only when asked:
//   cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DORVANE_BUILD_TOOLS=ON
//   cmake --build build/release --target orvane-chart-search
// and run as build/release/bin/orvane-chart-search, beside the data files. A release build
// walks the whole calendar, both sexes, in under two minutes.

#include <unistd.h>

#include <charconv>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "casting/CastRequest.h"
#include "casting/CastSession.h"
#include "cp950/TextFile.h"
#include "engine/Names.h"
#include "patterns/Patterns.h"
#include "shared/NumberText.h"

namespace {
using namespace orv;
namespace fs = std::filesystem;

constexpr int kBadInput = 2;

// The 忌 report's headings in the order it writes them.
const char* const kHeadings[] = {
    "<<自化忌>>",   "<<互化忌>>",   "<<連環忌>>", "<<交會忌>>", "<<循環忌>>",
    "<<射出忌>>",   "<<逆水忌>>",   "<<洩水忌>>", "<<水命忌>>", "<<祿來忌>>",
    "<<祿忌沖>>",   "<<入庫忌>>",   "<<洩庫忌>>", "<<拆馬忌>>", "<<糾纏忌>>",
    "<<退馬四化>>", "<<進馬四化>>", "<<同位忌>>", "<<回歸祿>>", "<<反弓忌>>",
};
constexpr const char* kViewNames[] = {"natal",      "decade",      "minor", "year",
                                      "year-month", "minor-month", "palace"};
// What a target of "none" is called in the output.
constexpr const char* kNothing = "(none)";

enum class Kind { Pattern, Heading };

struct Options {
    Kind kind = Kind::Pattern;
    std::vector<std::string> targets;  // in the order given, without repeats
    CastRequest request;               // view and clock; the date, hour and sex are walked
    int fromYear = 1901, fromMonth = 1, fromDay = 1;
    int toYear = 2049, toMonth = 12, toDay = 31;
    std::vector<Sex> sexes{Sex::Male, Sex::Female};
    int count = 1;
    fs::path dataFolder;
};

fs::path programFolder() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::current_path() : self.parent_path();
}

// The names of a centre-panel text, each written with one ideographic space after it.
std::vector<std::string> namesIn(const std::string& text) {
    std::vector<std::string> out;
    const std::string sep{PatternSeparator};
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find(sep, at);
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(at, end - at));
        at = end + sep.size();
    }
    return out;
}

std::vector<std::string> headingsIn(const std::string& report) {
    std::vector<std::string> out;
    for (std::size_t at = report.find("<<"); at != std::string::npos;
         at = report.find("<<", at + 2)) {
        const std::size_t close = report.find(">>", at);
        if (close == std::string::npos) break;
        out.push_back(report.substr(at, close + 2 - at));
    }
    return out;
}

void addTarget(Options& o, const std::string& target) {
    for (const std::string& t : o.targets) {
        if (t == target) return;
    }
    o.targets.push_back(target);
}

std::string patternTarget(const std::string& text, Options& o, std::string& error) {
    if (text == "all") {
        for (int row = 1; row <= kLastPatternRow; ++row)
            addTarget(o, std::string(patternRowText(row)));
        return {};
    }
    if (text == "none") return kNothing;
    if (const auto number = parseNumber(text)) {
        const int row = *number;
        if (row < 1 || row > kLastPatternRow) {
            error = "--pattern row must be from 1 to " + std::to_string(kLastPatternRow);
            return {};
        }
        return std::string(patternRowText(row));
    }
    for (int r = 1; r <= kLastPatternRow; ++r) {
        if (patternRowText(r) == text) return text;
    }
    error = "--pattern '" + text + "' is no pattern's name";
    return {};
}

std::string headingTarget(const std::string& text, Options& o, std::string& error) {
    if (text == "all") {
        for (const char* h : kHeadings) addTarget(o, h);
        return {};
    }
    if (text == "none") return kNothing;
    const std::string heading = text.starts_with("<<") ? text : "<<" + text + ">>";
    for (const char* h : kHeadings) {
        if (heading == h) return heading;
    }
    error = "--heading '" + text + "' is no heading of the 忌 report";
    return {};
}

bool parse(const std::vector<std::string>& args, Options& o, std::string& error) {
    o.request.haveClock = true;
    o.request.atYear = 2026;
    o.request.atMonth = 1;
    o.request.atDay = 2;
    o.request.atHour = 10;
    bool sawPattern = false, sawHeading = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (i + 1 >= args.size()) {
            error = option.starts_with("--") ? option + " needs a value"
                                             : "unknown option '" + option + "'";
            return false;
        }
        const std::string& value = args[++i];
        if (option == "--pattern" || option == "--heading") {
            const bool pattern = option == "--pattern";
            (pattern ? sawPattern : sawHeading) = true;
            const std::string target =
                pattern ? patternTarget(value, o, error) : headingTarget(value, o, error);
            if (!error.empty()) return false;
            if (!target.empty()) addTarget(o, target);
            o.kind = pattern ? Kind::Pattern : Kind::Heading;
        } else if (option == "--view") {
            const auto r = withView(o.request, value);
            if (!r.ok() || r.value().view == 6) {
                error = "--view must be natal, decade, minor, year, year-month or minor-month";
                return false;
            }
            o.request = r.value();
        } else if (option == "--at") {
            const auto r = withClock(o.request, value);
            if (!r.ok()) {
                error = r.error();
                return false;
            }
            o.request = r.value();
        } else if (option == "--from" || option == "--to") {
            const auto r = withDate(CastRequest{}, value);
            if (!r.ok()) {
                error = option + " must be an existing date YYYY-MM-DD from 1901-01-01 to " +
                        "2049-12-31, not '" + value + "'";
                return false;
            }
            const bool from = option == "--from";
            (from ? o.fromYear : o.toYear) = r.value().year;
            (from ? o.fromMonth : o.toMonth) = r.value().month;
            (from ? o.fromDay : o.toDay) = r.value().day;
        } else if (option == "--sex") {
            if (value == "both") {
                o.sexes = {Sex::Male, Sex::Female};
            } else {
                const auto r = withSex(CastRequest{}, value);
                if (!r.ok()) {
                    error = "--sex must be male, female or both, not '" + value + "'";
                    return false;
                }
                o.sexes = {r.value().sex};
            }
        } else if (option == "--count") {
            o.count = parseNumber(value).value_or(0);
            if (o.count < 1) {
                error = "--count must be a number from 1 on, not '" + value + "'";
                return false;
            }
        } else if (option == "--data") {
            o.dataFolder = value;
        } else {
            error = "unknown option '" + option + "'";
            return false;
        }
    }
    if (sawPattern == sawHeading) {
        error = "give --pattern or --heading, not both";
        if (!sawPattern) error = "give at least one --pattern or --heading";
        return false;
    }
    if (std::tie(o.fromYear, o.fromMonth, o.fromDay) > std::tie(o.toYear, o.toMonth, o.toDay)) {
        error = "--from must not come after --to";
        return false;
    }
    if (o.kind == Kind::Heading && o.request.view != 0 && o.request.view != 1 &&
        o.request.view != 3) {
        error = "the 忌 report is shown in the natal, decade and year views only";
        return false;
    }
    return true;
}

std::string twoDigits(int n) {
    std::string text = std::to_string(n);
    if (text.size() < 2) text.insert(text.begin(), '0');
    return text;
}

std::string dateText(int y, int m, int d) {
    return std::to_string(y) + "-" + twoDigits(m) + "-" + twoDigits(d);
}

// The orvane-cast command that shows the window the chart was read from.
std::string castCommand(const Options& o, const CastRequest& r) {
    std::string command = "orvane-cast --date " + dateText(r.year, r.month, r.day) + " --hour " +
                          std::to_string(r.hourPeriod) + " --sex " +
                          (r.sex == Sex::Male ? "male" : "female") + " --view " +
                          kViewNames[static_cast<std::size_t>(r.view)] + " --at \"" +
                          dateText(r.atYear, r.atMonth, r.atDay) + " " + twoDigits(r.atHour) + ":" +
                          twoDigits(r.atMinute) + "\"";
    if (o.kind == Kind::Heading) command += " --flying";
    return command;
}

std::string joined(const std::vector<std::string>& parts, const std::string& between) {
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : between) + p;
    return out;
}

int search(const Options& o, const CastSession& session) {
    std::map<std::string, int> found;
    std::size_t complete = 0;
    using namespace std::chrono;
    const sys_days first{year{o.fromYear} / o.fromMonth / o.fromDay};
    const sys_days last{year{o.toYear} / o.toMonth / o.toDay};
    for (sys_days day = first; day <= last && complete < o.targets.size(); day += days{1}) {
        const year_month_day ymd{day};
        for (int hour = 1; hour <= 13 && complete < o.targets.size(); ++hour) {
            for (const Sex sex : o.sexes) {
                CastRequest r = o.request;
                r.year = static_cast<int>(ymd.year());
                r.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
                r.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
                r.hourPeriod = hour;
                r.sex = sex;
                r.flying = o.kind == Kind::Heading;
                const auto model = runCast(session, r, Clock{});
                if (!model.ok()) {
                    std::cerr << "orvane-chart-search: " << model.error() << '\n';
                    return kBadInput;
                }
                const MainWindowState& s = model.value().state();
                std::vector<std::string> shown;
                std::string described;
                if (o.kind == Kind::Pattern) {
                    const auto good = namesIn(s.Label7), bad = namesIn(s.Label8);
                    shown = good;
                    shown.insert(shown.end(), bad.begin(), bad.end());
                    described = "吉 " + joined(good, " ") + " | 凶 " + joined(bad, " ");
                } else {
                    shown = headingsIn(s.Text1);
                    described = joined(shown, " ");
                }
                const std::set<std::string> present(shown.begin(), shown.end());
                for (const std::string& target : o.targets) {
                    const bool matches =
                        target == kNothing ? present.empty() : present.contains(target);
                    if (!matches || found[target] >= o.count) continue;
                    if (++found[target] == o.count) ++complete;
                    std::cout << target << "  " << castCommand(o, r) << "\n    " << described
                              << std::endl;
                }
            }
        }
    }
    for (const std::string& target : o.targets) {
        if (found[target] == 0) std::cout << target << "  no chart\n";
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!parse(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::cerr << "orvane-chart-search: " << error << '\n';
        return kBadInput;
    }
    const fs::path folder = options.dataFolder.empty() ? programFolder() : options.dataFolder;
    const Cp950Codec codec;
    const auto namesBytes = readFileBytes(folder / kNamesFileName);
    if (!namesBytes.ok()) {
        std::cerr << "orvane-chart-search: " << namesBytes.error() << '\n';
        return kBadInput;
    }
    const Names names = parseNamesFile(namesBytes.value(), codec).names;
    return search(options, CastSession{folder, codec, names});
}
