// How long the calendar and a whole cast take, and how much of a cast is reading the rule files.

#include <benchmark/benchmark.h>

#include "calendar/LunarCalendar.h"
#include "cp950/TextFile.h"
#include "engine/Casting.h"
#include "shared/HourPeriod.h"

namespace {
using namespace orv;

// Set at compile time by a macro, so the benchmarks read the same data folder whatever directory
// they are started from. The second unnamed namespace below uses it too.
const std::filesystem::path kData = ORVANE_DATA_DIR;

// A date that moves through the calendar from call to call, so no single row stays hot.
DateRecord dateNumber(long i) {
    // Each field is a remainder of the same counter. For i = 150 that gives 1902 (150 % 149 = 1),
    // month 7, day 11 and hour period 8. The whole sequence repeats after 162 708 calls.
    DateRecord d;
    // 149 years, 1901 to 2049.
    d.SolarYear = 1901 + static_cast<int>(i % 149);
    d.SolarMonth = 1 + static_cast<int>(i % 12);
    // Stops at 28 so that the day exists in every month, February included.
    d.SolarDay = 1 + static_cast<int>(i % 28);
    d.Hour = HourPeriod::fromNumber(1 + static_cast<int>(i % 13)).clockHour();
    return d;
}

// Fills a new record up to the point where castChart can take over: the date first, then the
// pillars converted from it. The benchmarks call it inside their timed loops, so building and
// converting count in their times.
ChartRecord convertedChart(long i) {
    ChartRecord chart;
    chart.DateState = dateNumber(i);
    convertDate(chart.DateState, chart.Pillars);
    // Alternates 0 and 1. As 12 is even, 0 always meets an odd month from dateNumber and 1 an even
    // one.
    chart.BirthInfo(5, 2) = static_cast<int>(i & 1);
    return chart;
}

void DateConvertPerCall(benchmark::State& state) {
    long i = 0;
    for (auto _ : state) {
        DateRecord d = dateNumber(i++);
        PillarTable p;
        convertDate(d, p);
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(DateConvertPerCall);

// The folder is handed over anew on each iteration. Set against CastFromFileContentsInMemory, the
// difference is the cost of getting at the files.
void CastReadingRuleFiles(benchmark::State& state) {
    const Cp950Codec codec;
    long i = 0;
    for (auto _ : state) {
        ChartRecord chart = convertedChart(i++);
        auto done = castChartFromFolder(chart, kData, codec);
        benchmark::DoNotOptimize(done);
    }
}
BENCHMARK(CastReadingRuleFiles);

void CastFromFileContentsInMemory(benchmark::State& state) {
    const Cp950Codec codec;
    // Read before the loop, so file access stays out of the time while both parses below stay in
    // it.
    const std::string mia = readFileBytes(kData / kMiaFileName).value();
    const std::string four = readFileBytes(kData / kFourFileName).value();
    long i = 0;
    for (auto _ : state) {
        ChartRecord chart = convertedChart(i++);
        const RuleFiles rules{parseMia(mia, codec), parseFour(four, codec)};
        castChart(chart, rules);
        benchmark::DoNotOptimize(chart);
    }
}
BENCHMARK(CastFromFileContentsInMemory);

// As the program casts: one chart record, overwritten by every cast.
void CastFromFileContentsIntoOneRecord(benchmark::State& state) {
    const Cp950Codec codec;
    const std::string mia = readFileBytes(kData / kMiaFileName).value();
    const std::string four = readFileBytes(kData / kFourFileName).value();
    // Outside the loop, unlike in the benchmark above, so no record is constructed per iteration.
    ChartRecord chart;
    long i = 0;
    for (auto _ : state) {
        chart.DateState = dateNumber(i);
        convertDate(chart.DateState, chart.Pillars);
        // The counter moves on here, at its last use, so the date and this value come from the
        // same i.
        chart.BirthInfo(5, 2) = static_cast<int>(i++ & 1);
        const RuleFiles rules{parseMia(mia, codec), parseFour(four, codec)};
        castChart(chart, rules);
        benchmark::DoNotOptimize(chart);
    }
}
BENCHMARK(CastFromFileContentsIntoOneRecord);

void CastFromParsedRuleFiles(benchmark::State& state) {
    const Cp950Codec codec;
    // Parsed once and only read by the casts, which leaves conversion and casting in the loop.
    const RuleFiles rules = readRuleFiles(kData, codec).value();
    long i = 0;
    for (auto _ : state) {
        ChartRecord chart = convertedChart(i++);
        castChart(chart, rules);
        benchmark::DoNotOptimize(chart);
    }
}
BENCHMARK(CastFromParsedRuleFiles);

// The same under every rule's other choice: a school's rules cost the cast next to nothing.
void CastFromParsedRuleFilesUnderOtherRules(benchmark::State& state) {
    const Cp950Codec codec;
    const RuleFiles rules = readRuleFiles(kData, codec).value();
    constexpr ChartRules other{YearBoundary::NewYear, LateZi::SameDay, LeapMonth::Split,
                               LifeMaster::LifePalace};
    long i = 0;
    for (auto _ : state) {
        ChartRecord chart = convertedChart(i++);
        // Set between conversion and cast: convertDate is not given the rules, so only castChart
        // can respond to them.
        chart.rules = other;
        castChart(chart, rules);
        benchmark::DoNotOptimize(chart);
    }
}
BENCHMARK(CastFromParsedRuleFilesUnderOtherRules);

// No chart is involved, so this is the share of CastReadingRuleFiles that a cast from parsed rules
// saves.
void ReadingRuleFilesAlone(benchmark::State& state) {
    const Cp950Codec codec;
    for (auto _ : state) {
        auto rules = readRuleFiles(kData, codec);
        benchmark::DoNotOptimize(rules);
    }
}
BENCHMARK(ReadingRuleFilesAlone);

}  // namespace

namespace {
void ParseMiaFromMemory(benchmark::State& state) {
    const orv::Cp950Codec codec;
    const std::string mia = orv::readFileBytes(kData / orv::kMiaFileName).value();
    for (auto _ : state) benchmark::DoNotOptimize(orv::parseMia(mia, codec));
}
BENCHMARK(ParseMiaFromMemory);

void DecodeWordsLine(benchmark::State& state) {
    const orv::Cp950Codec codec;
    // Encoded once up front; the loop times only the decoding of these five characters, two bytes
    // each in code page 950.
    const std::string words = codec.encode("陷平利旺廟").value();
    for (auto _ : state) benchmark::DoNotOptimize(codec.decode(words));
}
BENCHMARK(DecodeWordsLine);
}  // namespace
