/*
 * Turns a cast request into a flat list of options and reads such a list back, so that a request
 * can travel as plain arguments. Writing picks forms the readers accept; reading sends the values
 * through the same with… functions the command line uses, moving one request from reader to
 * reader. Date, hour and sex must all be there, and checked() then judges how the inputs fit
 * together.
 */
#include "casting/RequestOptions.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <optional>

namespace orv {
namespace {

constexpr InputNaming kOptions = InputNaming::CommandLine;

std::string option(Input input) {
    return inputName(input, kOptions);
}

// The remainders keep the numbers within a bounded width, so the text fits the buffer whatever the
// fields hold. 1990, 5 and 2 give "1990-05-02", the ten characters withDate asks for.
std::string dateText(int year, int month, int day) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year % 10000, month % 100, day % 100);
    return text;
}

// Gives the 16 characters withClock asks for, such as "1990-05-02 07:05".
std::string clockText(const CastRequest& r) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", r.atHour % 100, r.atMinute % 100);
    return dateText(r.atYear, r.atMonth, r.atDay) + " " + text;
}

using Reader = Outcome<CastRequest> (*)(CastRequest, const std::string&, InputNaming);

struct OptionReader {
    Input input;
    Reader read;
};

// The options that carry a value. --flying has no row because it stands alone, and an option
// without a row, such as --lunar-date, is refused as unknown.
constexpr OptionReader kReaders[] = {{Input::Date, withDate},     {Input::Hour, withHour},
                                     {Input::Sex, withSex},       {Input::Name, withName},
                                     {Input::Source, withSource}, {Input::View, withView},
                                     {Input::Palace, withPalace}, {Input::FlyText, withFlyText},
                                     {Input::At, withClock},      {Input::Rules, withRule}};

std::optional<OptionReader> readerOf(const std::string& name) {
    const auto found = std::ranges::find_if(
        kReaders, [&](const OptionReader& reader) { return option(reader.input) == name; });
    if (found == std::end(kReaders)) return std::nullopt;
    return *found;
}

}  // namespace

std::vector<std::string> requestOptions(const CastRequest& r) {
    std::vector<std::string> options{
        option(Input::Date),   dateText(r.year, r.month, r.day),
        option(Input::Hour),   std::to_string(r.hourPeriod),
        option(Input::Sex),    r.sex == Sex::Male ? "male" : "female",
        option(Input::Name),   r.name,
        option(Input::Source), r.source == 1 ? "date" : "person",
        option(Input::View),   kViewNames.at(static_cast<std::size_t>(r.view))};
    // Zero stands for no palace, and withPalace refuses it, so it is left out rather than written.
    if (r.palace != 0)
        options.insert(options.end(), {option(Input::Palace), std::to_string(r.palace)});
    if (r.flying) options.push_back(option(Input::Flying));
    if (r.flyText) {
        options.insert(options.end(),
                       {option(Input::FlyText),
                        std::string(kLevelNames.at(static_cast<std::size_t>(r.flyFrom))) + "," +
                            kLevelNames.at(static_cast<std::size_t>(r.flyTo))});
    }
    if (r.haveClock) options.insert(options.end(), {option(Input::At), clockText(r)});
    // Each rule that is not today's, as KEY=VALUE.
    for (std::size_t i = 0; i < kRuleCount; ++i) {
        const int choice = choiceOf(r.rules, static_cast<Rule>(i));
        if (choice == 0) continue;
        const RuleName& rule = ruleNames()[i];
        options.insert(options.end(),
                       {option(Input::Rules),
                        std::string(rule.key) + "=" +
                            std::string(rule.choices[static_cast<std::size_t>(choice)].key)});
    }
    return options;
}

Outcome<CastRequest> parseRequestOptions(const std::vector<std::string>& options) {
    using Fail = Outcome<CastRequest>;
    CastRequest request;
    bool haveDate = false, haveHour = false, haveSex = false;
    for (std::size_t i = 0; i < options.size(); ++i) {
        const std::string& name = options[i];
        if (name == option(Input::Flying)) {
            request.flying = true;
            continue;
        }
        const auto reader = readerOf(name);
        if (!reader) return Fail::failure("unknown option '" + name + "'");
        // The value is taken whatever it looks like: in "--name --flying" the second word is the
        // name, since ++i below steps over it.
        if (i + 1 >= options.size()) return Fail::failure(name + " needs a value");
        auto next = reader->read(std::move(request), options[++i], kOptions);
        if (!next.ok()) return next;
        request = std::move(next).value();
        // Notes which birth inputs came, in whatever order, for the test after the loop.
        haveDate = haveDate || reader->input == Input::Date;
        haveHour = haveHour || reader->input == Input::Hour;
        haveSex = haveSex || reader->input == Input::Sex;
    }
    if (!(haveDate && haveHour && haveSex)) return Fail::failure(birthRequiredError(kOptions));
    // Runs only after the whole list is read, since --palace may stand before the --view it needs.
    return checked(std::move(request), kOptions);
}

}  // namespace orv
