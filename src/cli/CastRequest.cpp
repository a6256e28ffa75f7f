#include "cli/CastRequest.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>

#include "calendar/LunarTable.h"
#include "shared/NumberText.h"

namespace orv {
namespace {

bool readNumber(std::string_view text, int& out) {
    const auto n = parseNumber(text);
    if (n) out = *n;
    return n.has_value();
}

}  // namespace

Outcome<CastRequest> withDate(CastRequest r, const std::string& text) {
    const auto fail = [&] {
        return Outcome<CastRequest>::failure(
            "--date must be an existing date YYYY-MM-DD from 1901-01-01 to 2049-12-31, not '" +
            text + "'");
    };
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return fail();
    if (!readNumber(std::string_view(text).substr(0, 4), r.year) ||
        !readNumber(std::string_view(text).substr(5, 2), r.month) ||
        !readNumber(std::string_view(text).substr(8, 2), r.day)) {
        return fail();
    }
    using namespace std::chrono;
    const year_month_day date{year{r.year}, month{static_cast<unsigned>(r.month)},
                              day{static_cast<unsigned>(r.day)}};
    if (r.month < 1 || r.day < 1 || !date.ok() || r.year < kFirstChartYear ||
        r.year > kLastChartYear) {
        return fail();
    }
    return r;
}

Outcome<CastRequest> withHour(CastRequest r, const std::string& text) {
    if (!readNumber(text, r.hourPeriod) || r.hourPeriod < 1 || r.hourPeriod > 13) {
        return Outcome<CastRequest>::failure("--hour must be an hour period from 1 to 13, not '" +
                                             text + "'");
    }
    return r;
}

Outcome<CastRequest> withSex(CastRequest r, const std::string& text) {
    if (text == "male" || text == "m" || text == "男") {
        r.sex = Sex::Male;
    } else if (text == "female" || text == "f" || text == "女") {
        r.sex = Sex::Female;
    } else {
        return Outcome<CastRequest>::failure("--sex must be male or female, not '" + text + "'");
    }
    return r;
}

Outcome<CastRequest> withSource(CastRequest r, const std::string& text) {
    if (text == "person") {
        r.source = 0;
    } else if (text == "date") {
        r.source = 1;
    } else {
        return Outcome<CastRequest>::failure("--source must be person or date, not '" + text + "'");
    }
    return r;
}

namespace {
constexpr const char* kViewNames[] = {"natal",      "decade",      "minor", "year",
                                      "year-month", "minor-month", "palace"};
constexpr const char* kLevelNames[] = {"natal", "decade", "year"};

int indexOf(const std::string& text, const char* const* names, int count) {
    for (int i = 0; i < count; ++i) {
        if (text == names[i]) return i;
    }
    return -1;
}
}  // namespace

Outcome<CastRequest> withView(CastRequest r, const std::string& text) {
    r.view = indexOf(text, kViewNames, 7);
    if (r.view < 0) {
        return Outcome<CastRequest>::failure(
            "--view must be natal, decade, minor, year, year-month, minor-month or palace, not '" +
            text + "'");
    }
    return r;
}

Outcome<CastRequest> withPalace(CastRequest r, const std::string& text) {
    if (!readNumber(text, r.palace) || r.palace < 1 || r.palace > 12) {
        return Outcome<CastRequest>::failure("--palace must be a branch from 1 to 12, not '" +
                                             text + "'");
    }
    return r;
}

Outcome<CastRequest> withFlyText(CastRequest r, const std::string& text) {
    const std::size_t comma = text.find(',');
    const int from =
        comma == std::string::npos ? -1 : indexOf(text.substr(0, comma), kLevelNames, 3);
    const int to =
        comma == std::string::npos ? -1 : indexOf(text.substr(comma + 1), kLevelNames, 3);
    if (from < 0 || to < 0) {
        return Outcome<CastRequest>::failure(
            "--fly-text must be FROM,TO with each natal, decade or year, not '" + text + "'");
    }
    r.flyText = true;
    r.flyFrom = from;
    r.flyTo = to;
    return r;
}

Outcome<CastRequest> withClock(CastRequest r, const std::string& text) {
    const auto fail = [&] {
        return Outcome<CastRequest>::failure(
            "--at must be \"YYYY-MM-DD HH:MM\" from 1901 to 2049, not '" + text + "'");
    };
    if (text.size() != 16 || text[10] != ' ' || text[13] != ':') return fail();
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

Outcome<CastRequest> checked(CastRequest r) {
    if (r.palace != 0 && r.view != 6)
        return Outcome<CastRequest>::failure("--palace needs --view palace");
    if (r.view == 6 && r.palace == 0)
        return Outcome<CastRequest>::failure("--view palace needs --palace");
    if (r.source == 1 && r.view != 0) {
        return Outcome<CastRequest>::failure(
            "--view other than natal needs --source person: the date source has no views");
    }
    return r;
}

namespace {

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
    if (cl.batch || cl.json || cl.jsonRecord) {
        return "--export writes one chart's picture: not with --batch, --json or --json-record";
    }
    if (!isPictureFile(cl.exportFile)) {
        return "--export must name a .png, .svg or .pdf file, not '" + cl.exportFile.string() + "'";
    }
    if (haveScale && lowerSuffix(cl.exportFile) != ".png") {
        return "--scale is for a PNG picture, not a " + lowerSuffix(cl.exportFile) + " file";
    }
    return std::nullopt;
}

}  // namespace

bool isPictureFile(const std::filesystem::path& file) {
    const std::string suffix = lowerSuffix(file);
    return suffix == ".png" || suffix == ".svg" || suffix == ".pdf";
}

Outcome<CommandLine> parseCommandLine(const std::vector<std::string>& args) {
    CommandLine cl;
    bool haveScale = false;
    bool haveDate = false, haveHour = false, haveSex = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        const auto value = [&]() -> const std::string* {
            return i + 1 < args.size() ? &args[++i] : nullptr;
        };
        if (option == "--export" || option == "--scale") {
            const std::string* text = value();
            if (!text) return Outcome<CommandLine>::failure(option + " needs a value");
            if (option == "--export") {
                if (text->empty()) return Outcome<CommandLine>::failure("--export needs a file");
                cl.exportFile = *text;
                continue;
            }
            const auto scale = parseNumber(*text);
            if (!scale || *scale < 1 || *scale > 3) {
                return Outcome<CommandLine>::failure("--scale must be 1, 2 or 3, not '" + *text +
                                                     "'");
            }
            cl.scale = *scale;
            haveScale = true;
            continue;
        }
        cl.castArguments.push_back(option);
        if (option == "--json") {
            cl.json = true;
            continue;
        }
        if (option == "--json-record") {
            cl.jsonRecord = true;
            continue;
        }
        if (option == "--batch") {
            cl.batch = true;
            continue;
        }
        if (option == "--flying") {
            cl.request.flying = true;
            continue;
        }
        const bool takesValue = option == "--date" || option == "--hour" || option == "--sex" ||
                                option == "--name" || option == "--data" || option == "--source" ||
                                option == "--view" || option == "--palace" ||
                                option == "--fly-text" || option == "--at";
        if (!takesValue) return Outcome<CommandLine>::failure("unknown option '" + option + "'");
        const std::string* text = value();
        if (!text) return Outcome<CommandLine>::failure(option + " needs a value");
        cl.castArguments.push_back(*text);
        Outcome<CastRequest> next = cl.request;
        if (option == "--date") {
            next = withDate(cl.request, *text);
            haveDate = true;
        } else if (option == "--hour") {
            next = withHour(cl.request, *text);
            haveHour = true;
        } else if (option == "--sex") {
            next = withSex(cl.request, *text);
            haveSex = true;
        } else if (option == "--source") {
            next = withSource(cl.request, *text);
        } else if (option == "--view") {
            next = withView(cl.request, *text);
        } else if (option == "--palace") {
            next = withPalace(cl.request, *text);
        } else if (option == "--fly-text") {
            next = withFlyText(cl.request, *text);
        } else if (option == "--at") {
            next = withClock(cl.request, *text);
        } else if (option == "--name") {
            cl.request.name = *text;
            continue;
        } else {
            cl.dataFolder = *text;
            continue;
        }
        if (!next.ok()) return Outcome<CommandLine>::failure(next.error());
        cl.request = std::move(next).value();
    }
    if (!cl.batch && !(haveDate && haveHour && haveSex)) {
        return Outcome<CommandLine>::failure("--date, --hour and --sex are required");
    }
    auto request = checked(cl.request);
    if (!request.ok()) return Outcome<CommandLine>::failure(request.error());
    if (const auto problem = exportProblem(cl, haveScale)) {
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

// The member of that name; the last one when a line repeats a key, as a JSON object means.
const JsonValue* member(const JsonValue& object, std::string_view name) {
    const JsonValue* found = nullptr;
    forEachMember(object, [&](const auto& m) {
        if (std::string_view(m.name.GetString(), m.name.GetStringLength()) == name)
            found = &m.value;
    });
    return found;
}

std::string textOf(const JsonValue& value) {
    return std::string(value.GetString(), value.GetStringLength());
}

// A number as the options read it: "2", "2.5", "1e+20".
std::string numberText(const JsonValue& value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.17g", value.GetDouble());
    return buffer;
}

constexpr std::string_view kBatchKeys[] = {"date", "hour",   "sex",    "name",    "source",
                                           "view", "palace", "flying", "flyText", "at"};

}  // namespace

Outcome<CastRequest> parseBatchLine(const std::string& line) {
    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseValidateEncodingFlag>(line.data(), line.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        return Outcome<CastRequest>::failure("the line is not a JSON object");
    }
    // The first unknown key in sorted order is the one named.
    std::optional<std::string> unknown;
    forEachMember(doc, [&](const auto& m) {
        const std::string key = textOf(m.name);
        if (std::ranges::find(kBatchKeys, key) != std::end(kBatchKeys)) return;
        if (!unknown || key < *unknown) unknown = key;
    });
    if (unknown) return Outcome<CastRequest>::failure("unknown key \"" + *unknown + "\"");

    const JsonValue* date = member(doc, "date");
    const JsonValue* sex = member(doc, "sex");
    const JsonValue* hour = member(doc, "hour");
    if (!date || !date->IsString() || !sex || !sex->IsString() || !hour ||
        !(hour->IsNumber() || hour->IsString())) {
        return Outcome<CastRequest>::failure("\"date\", \"hour\" and \"sex\" are required");
    }
    Outcome<CastRequest> r = withDate(CastRequest{}, textOf(*date));
    if (r.ok())
        r = withHour(std::move(r).value(), hour->IsString() ? textOf(*hour) : numberText(*hour));
    if (r.ok()) r = withSex(std::move(r).value(), textOf(*sex));
    if (!r.ok()) return r;
    CastRequest request = std::move(r).value();
    if (const JsonValue* name = member(doc, "name")) {
        if (!name->IsString()) return Outcome<CastRequest>::failure("\"name\" must be a text");
        request.name = textOf(*name);
    }
    // The options that take a text, each read as on the command line.
    const std::pair<const char*, Outcome<CastRequest> (*)(CastRequest, const std::string&)>
        texts[] = {{"source", withSource},
                   {"view", withView},
                   {"flyText", withFlyText},
                   {"at", withClock}};
    for (const auto& [key, apply] : texts) {
        const JsonValue* value = member(doc, key);
        if (!value) continue;
        if (!value->IsString()) {
            return Outcome<CastRequest>::failure(std::string("\"") + key + "\" must be a text");
        }
        auto next = apply(request, textOf(*value));
        if (!next.ok()) return next;
        request = std::move(next).value();
    }
    if (const JsonValue* palace = member(doc, "palace")) {
        if (!palace->IsNumber())
            return Outcome<CastRequest>::failure("\"palace\" must be a number");
        auto next = withPalace(request, numberText(*palace));
        if (!next.ok()) return next;
        request = std::move(next).value();
    }
    if (const JsonValue* flying = member(doc, "flying")) {
        if (!flying->IsBool())
            return Outcome<CastRequest>::failure("\"flying\" must be true or false");
        request.flying = flying->GetBool();
    }
    return checked(std::move(request));
}

}  // namespace orv
