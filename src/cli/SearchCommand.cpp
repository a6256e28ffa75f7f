/*
 * Stands on both sides of the date search: searchRequestOf turns a parsed command line into the
 * engine's request, and matchLine and matchJson turn a match back into text. Both printers share
 * the same small helpers for the date, the leap month and the pillars, so the two forms agree on
 * those values.
 */
#include "cli/SearchCommand.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>

namespace orv {
namespace {

// A four-digit year fills 10 characters and the terminating null; snprintf would cut a longer
// text, not overrun the array.
std::string isoDate(int y, int m, int d) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", y, m, d);
    return text;
}

std::string gregorianOf(const SearchMatch& m) {
    // chrono's month and day convert to unsigned but not to int, hence the double cast.
    return isoDate(static_cast<int>(m.date.year()),
                   static_cast<int>(static_cast<unsigned>(m.date.month())),
                   static_cast<int>(static_cast<unsigned>(m.date.day())));
}

bool leapMonth(const SearchMatch& m) {
    return m.dateState.LeapFlag == 2;
}

// "農曆 2027-02-07", "農曆 2028-閏05-01" in a leap month.
std::string lunarOf(const SearchMatch& m) {
    // 閏 takes three bytes in UTF-8, so "2028-閏05-01" needs 13 and a null.
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%s%02d-%02d", m.birth.lunarYear(),
                  leapMonth(m) ? "閏" : "", m.birth.lunarMonth(), m.birth.lunarDay());
    return text;
}

std::string pillarOf(const SearchMatch& m, const Names& names, int pillar) {
    return names.stem(m.birth.pillarStem(pillar).number()) +
           names.branch(m.birth.pillarBranch(pillar).number());
}

// The period's label without its padding: "寅(03:00-04:59)".
std::string hourLabel(int hour, const Names& names) {
    std::string label;
    for (const char c : names.HourNames(hour)) {
        if (c != ' ') label += c;
    }
    return label;
}

}  // namespace

Outcome<SearchRequest> searchRequestOf(const CommandLine& cl, const Names& names,
                                       const RuleFiles& rules) {
    auto query = parseSearchQuery(cl.where, names, rules);
    if (!query.ok()) return Outcome<SearchRequest>::failure("--where: " + query.error());
    using namespace std::chrono;
    SearchRequest r;
    // withSearch has already refused dates that do not exist and a reversed range, so neither is
    // checked again here.
    r.from = year{cl.fromYear} / cl.fromMonth / cl.fromDay;
    r.to = year{cl.toYear} / cl.toMonth / cl.toDay;
    r.hourPeriods = cl.hours;
    r.sex = cl.request.sex;
    r.rules = cl.request.rules;
    r.threads = cl.threads;
    r.query = std::move(query).value();
    return r;
}

std::string matchLine(const SearchMatch& m, const Names& names) {
    std::string line = gregorianOf(m) + "  " + std::to_string(m.hourPeriod) + " " +
                       hourLabel(m.hourPeriod, names) + "  農曆 " + lunarOf(m) + "  ";
    for (int p = 1; p <= 4; ++p) line += pillarOf(m, names, p) + (p < 4 ? " " : "");
    // Adds up the final length first, two spaces and the text for each piece of evidence, so that
    // appending needs no further allocation: "abc" and "de" add 5 + 4 = 9.
    std::size_t size = line.size();
    for (const std::string& e : m.evidence) size += 2 + e.size();
    line.reserve(size);
    for (const std::string& e : m.evidence) line.append("  ").append(e);
    return line;
}

std::string matchJson(const SearchMatch& m, const Names& names) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    // Passes the length along, so the writer need not look for a terminating null.
    const auto text = [&](const std::string& s) {
        w.String(s.data(), static_cast<rapidjson::SizeType>(s.size()));
    };
    w.StartObject();
    w.Key("date");
    text(gregorianOf(m));
    w.Key("hour");
    w.Int(m.hourPeriod);
    w.Key("lunar");
    w.StartObject();
    w.Key("year");
    w.Int(m.birth.lunarYear());
    w.Key("month");
    w.Int(m.birth.lunarMonth());
    w.Key("day");
    w.Int(m.birth.lunarDay());
    w.Key("leap");
    w.Bool(leapMonth(m));
    w.EndObject();
    w.Key("pillars");
    w.StartArray();
    for (int p = 1; p <= 4; ++p) text(pillarOf(m, names, p));
    w.EndArray();
    w.Key("evidence");
    w.StartArray();
    for (const std::string& e : m.evidence) text(e);
    w.EndArray();
    w.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

std::string progressLine(std::int64_t done, std::int64_t total) {
    // Multiplies before dividing, since done / total alone would be 0 until the end: 1234 of 54373
    // gives 123400 / 54373 = 2. An empty range counts as finished, without a division by zero.
    const long long percent = total > 0 ? done * 100 / total : 100;
    return "擇日 " + std::to_string(done) + "/" + std::to_string(total) + " 日 (" +
           std::to_string(percent) + "%)";
}

}  // namespace orv
