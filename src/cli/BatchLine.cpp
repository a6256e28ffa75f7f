#include "cli/BatchLine.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <string_view>

namespace orv {
namespace {

using JsonValue = rapidjson::Value;

// The members of an object in the line's order. (By index: C++20 finds RapidJSON's iterator
// comparison ambiguous.)
template <class Visit>
void forEachMember(const JsonValue& object, Visit&& visit) {
    const auto first = object.MemberBegin();
    for (rapidjson::SizeType i = 0; i < object.MemberCount(); ++i) visit(first[i]);
}

std::string textOf(const JsonValue& value) {
    return std::string(value.GetString(), value.GetStringLength());
}

// A number as the options read it: "2", "2.5", "1e+20". A whole number that JSON wrote as one
// (an int) has the same digits as "%.17g" gives, without the detour through printf.
std::string numberText(const JsonValue& value) {
    if (value.IsInt()) return std::to_string(value.GetInt());
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.17g", value.GetDouble());
    return buffer;
}

bool isAscii(std::string_view s) {
    return std::ranges::all_of(s, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The members of a batch line by input, found in one pass over the object rather than a search
// for each key: the last one when a line repeats a key, as a JSON object means.
struct BatchMembers {
    std::array<const JsonValue*, kInputCount> values{};
    std::optional<std::string_view> unknown;  // the first unknown key in sorted order

    explicit BatchMembers(const JsonValue& object) {
        forEachMember(object, [&](const auto& m) {
            const std::string_view key(m.name.GetString(), m.name.GetStringLength());
            if (const auto input = inputOfKey(key)) {
                values[static_cast<std::size_t>(*input)] = &m.value;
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
    if (!(date || entry.lunarDate) || !(hour || entry.time) || !sex)
        return Fail::failure(birthRequiredError(kBatch));
    if (date && entry.lunarDate)
        return Fail::failure(bothGivenError(Input::Date, Input::LunarDate, kBatch));
    if (hour && entry.time) return Fail::failure(bothGivenError(Input::Hour, Input::Time, kBatch));
    if (!sex->IsString()) return Fail::failure(inputName(Input::Sex, kBatch) + " must be a text");
    if (const JsonValue* leap = members.of(Input::Leap)) {
        if (!leap->IsBool())
            return Fail::failure(inputName(Input::Leap, kBatch) + " must be true or false");
        if (leap->GetBool() && !entry.lunarDate) return Fail::failure(leapAloneError(kBatch));
        entry.leap = leap->GetBool();
    }
    Outcome<CastRequest> r = date ? withDate(CastRequest{}, *date, kBatch) : CastRequest{};
    if (r.ok() && hour) r = withHour(std::move(r).value(), *hour, kBatch);
    if (r.ok()) r = withSex(std::move(r).value(), textOf(*sex), kBatch);
    if (!r.ok() || !(entry.lunarDate || entry.time || entry.longitude || entry.zone)) return r;
    std::string steps;  // a batch prints none
    return resolvedBirth(std::move(r).value(), entry, steps, kBatch);
}

// "rules": {"year": "new-year", …}, each rule read as --rule reads it, on top of the rules the
// request already has.
Outcome<CastRequest> withRules(CastRequest request, const JsonValue& rules) {
    using Fail = Outcome<CastRequest>;
    const std::string name = inputName(Input::Rules, kBatch);
    if (!rules.IsObject())
        return Fail::failure(name + " must be an object of rules and their choices");
    std::optional<std::string> problem;
    forEachMember(rules, [&](const auto& m) {
        if (problem) return;
        const std::string_view key(m.name.GetString(), m.name.GetStringLength());
        if (!m.value.IsString()) {
            problem = name + " " + std::string(key) + " must be a text";
            return;
        }
        auto next = withRule(request.rules, key, textOf(m.value), name);
        if (!next.ok()) {
            problem = next.error();
            return;
        }
        request.rules = next.value();
    });
    if (problem) return Fail::failure(*problem);
    return request;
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
        if (!palace->IsNumber())
            return Fail::failure(inputName(Input::Palace, kBatch) + " must be a number");
        auto next = withPalace(request, numberText(*palace), kBatch);
        if (!next.ok()) return next;
        request = std::move(next).value();
    }
    if (const JsonValue* rules = members.of(Input::Rules)) {
        auto next = withRules(std::move(request), *rules);
        if (!next.ok()) return next;
        request = std::move(next).value();
    }
    if (const JsonValue* flying = members.of(Input::Flying)) {
        if (!flying->IsBool())
            return Fail::failure(inputName(Input::Flying, kBatch) + " must be true or false");
        request.flying = flying->GetBool();
    }
    return checked(std::move(request), kBatch);
}

}  // namespace

Outcome<CastRequest> parseBatchLine(const std::string& line) {
    // A batch line is small: its values and the parser's stacks fit in buffers here, and only a
    // longer line makes the allocators reach for the heap. The stack buffer holds the
    // document's stack and the reader's own (RapidJSON's 256 bytes for the texts it reads), and
    // each buffer the allocator's header too.
    constexpr std::size_t kStackCapacity = 1024;
    constexpr std::size_t kReaderStackCapacity = 256;
    alignas(std::max_align_t) char valueBuffer[4096];
    alignas(std::max_align_t) char stackBuffer[kStackCapacity + kReaderStackCapacity + 128];
    rapidjson::MemoryPoolAllocator<> values(valueBuffer, sizeof valueBuffer);
    rapidjson::MemoryPoolAllocator<> stack(stackBuffer, sizeof stackBuffer);
    rapidjson::GenericDocument<rapidjson::UTF8<>, rapidjson::MemoryPoolAllocator<>,
                               rapidjson::MemoryPoolAllocator<>>
        doc(&values, kStackCapacity, &stack);
    // A line of ASCII alone is UTF-8 as it stands; any other has RapidJSON check its encoding,
    // which it does a character at a time.
    if (isAscii(line)) {
        doc.Parse(line.data(), line.size());
    } else {
        doc.Parse<rapidjson::kParseValidateEncodingFlag>(line.data(), line.size());
    }
    if (doc.HasParseError() || !doc.IsObject()) {
        return Outcome<CastRequest>::failure("the line is not a JSON object");
    }
    // The first unknown key in sorted order is the one named.
    const BatchMembers members(doc);
    if (members.unknown) {
        return Outcome<CastRequest>::failure("unknown key \"" + std::string(*members.unknown) +
                                             "\"");
    }

    return batchRequest(members);
}

}  // namespace orv
