// The date search (擇日): charts a second over one year on one thread and on every core, held
// against a bare cast from memory, and the whole calendar on every core.
//   one thread: each chart within 1.5 bare casts plus what its conditions read;
//   every core: at least 0.7 × N times one thread's speed;
//   the whole range (1901 .. 2049, 13 periods): about a second;
//   two 忌 conditions over the whole range on one thread: near a search whose conditions read
//   the cast chart alone, as they read which rules fired and write no report.

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <thread>

#include "Floor.h"
#include "calendar/LunarCalendar.h"
#include "casting/StartUp.h"
#include "cli/SearchCommand.h"
#include "engine/Casting.h"
#include "flying/JiFindings.h"
#include "mainwin/DateSearch.h"
#include "shared/HourPeriod.h"

namespace {
using namespace orv;
using namespace std::chrono;

const std::filesystem::path kData = ORVANE_DATA_DIR;

struct Data {
    Cp950Codec codec;
    Names names = loadDataFiles(kData, codec).value().names;
    RuleFiles rules = readRuleFiles(kData, codec).value();
};
const Data& data() {
    static const Data d;
    return d;
}

SearchRequest yearRequest(unsigned threads) {
    SearchRequest r;
    r.from = year{2027} / 1 / 1;
    r.to = year{2027} / 12 / 31;
    r.sex = Sex::Female;
    r.threads = threads;
    r.query = parseSearchQuery({"命宮 有 紫微", "非 自化忌"}, data().names, data().rules).value();
    return r;
}

template <class F>
double secondsPer(int n, F&& f) {
    const auto start = steady_clock::now();
    for (int i = 0; i < n; ++i) f(i);
    return duration<double>(steady_clock::now() - start).count() / n;
}

// One cast as the search casts: a day of 2027 and an hour period converted into the record
// and cast from the parsed rule files.
void castInto(ChartRecord& chart, int day, int hourPeriod) {
    const year_month_day d{sys_days{year{2027} / 1 / 1} + days{day}};
    chart.DateState = DateRecord{};
    chart.DateState.SolarYear = static_cast<int>(d.year());
    chart.DateState.SolarMonth = static_cast<int>(static_cast<unsigned>(d.month()));
    chart.DateState.SolarDay = static_cast<int>(static_cast<unsigned>(d.day()));
    chart.DateState.Hour = HourPeriod::fromNumber(hourPeriod).clockHour();
    convertDate(chart.DateState, chart.Pillars);
    castChart(chart, data().rules);
}

double bareCastSeconds() {
    static const double seconds = [] {
        ChartRecord chart;
        return secondsPer(20000, [&](int i) {
            castInto(chart, i / 13 % 365, 1 + i % 13);
            benchmark::DoNotOptimize(chart);
        });
    }();
    return seconds;
}

// What the two conditions read of a cast chart: the star's place, and the natal 忌 report.
double conditionSeconds() {
    static const double seconds = [] {
        std::vector<ChartRecord> charts;
        for (int i = 0; i < 365; ++i) {
            ChartRecord chart;
            castInto(chart, i, 1 + i % 13);
            charts.push_back(chart);
        }
        return secondsPer(20000, [&](int i) {
            const ChartRecord& c = charts[static_cast<std::size_t>(i) % charts.size()];
            JiInputs in{.flights = c.FlyTable,
                        .names = data().names,
                        .natalLu = Branch(),
                        .natalJi = Branch(),
                        .view = View::Natal,
                        .decadeBranch = Branch()};
            for (int b = 1; b <= 12; ++b)
                in.natalPalaces(b) = c.PalaceTable.palaceOn(Branch::of(b));
            benchmark::DoNotOptimize(c.StarPos.branch(1) == c.PalaceTable.lifeBranch());
            benchmark::DoNotOptimize(firedJiRules(in));
        });
    }();
    return seconds;
}

constexpr double kChartsAYear = 365.0 * 13;

void BareCastFromMemory(benchmark::State& state) {
    ChartRecord chart;
    long i = 0;
    // Held to itself as measured before the run: x_floor near 1 says the measure is steady.
    bench::runAgainstFloor(state, bareCastSeconds(), [&] {
        const year_month_day d{sys_days{year{2027} / 1 / 1} + days{i / 13 % 365}};
        chart.DateState = DateRecord{};
        chart.DateState.SolarYear = static_cast<int>(d.year());
        chart.DateState.SolarMonth = static_cast<int>(static_cast<unsigned>(d.month()));
        chart.DateState.SolarDay = static_cast<int>(static_cast<unsigned>(d.day()));
        chart.DateState.Hour = HourPeriod::fromNumber(1 + static_cast<int>(i++ % 13)).clockHour();
        convertDate(chart.DateState, chart.Pillars);
        castChart(chart, data().rules);
        benchmark::DoNotOptimize(chart);
    });
    state.counters["charts_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BareCastFromMemory);

double oneThreadYearSeconds = 0;

void SearchOneYearOneThread(benchmark::State& state) {
    const SearchRequest r = yearRequest(1);
    const double floor = kChartsAYear * (1.5 * bareCastSeconds() + conditionSeconds());
    const auto start = steady_clock::now();
    bench::runAgainstFloor(state, floor, [&] {
        benchmark::DoNotOptimize(searchDates(r, data().names, data().rules));
    });
    oneThreadYearSeconds = duration<double>(steady_clock::now() - start).count() /
                           static_cast<double>(state.iterations());
    state.counters["charts_per_s"] = kChartsAYear / oneThreadYearSeconds;
}
BENCHMARK(SearchOneYearOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();

void SearchOneYearAllCores(benchmark::State& state) {
    const unsigned n = std::max(1u, std::thread::hardware_concurrency());
    const SearchRequest r = yearRequest(n);
    if (oneThreadYearSeconds == 0) {
        oneThreadYearSeconds =
            secondsPer(3, [&](int) { searchDates(yearRequest(1), data().names, data().rules); });
    }
    const auto start = steady_clock::now();
    bench::runAgainstFloor(state, oneThreadYearSeconds / (0.7 * n), [&] {
        benchmark::DoNotOptimize(searchDates(r, data().names, data().rules));
    });
    const double seconds = duration<double>(steady_clock::now() - start).count() /
                           static_cast<double>(state.iterations());
    state.counters["charts_per_s"] = kChartsAYear / seconds;
    state.counters["speed_up"] = oneThreadYearSeconds / seconds;
    state.counters["cores"] = n;
}
BENCHMARK(SearchOneYearAllCores)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole calendar, both conditions, on every core; floor one second.
void SearchWholeRangeAllCores(benchmark::State& state) {
    SearchRequest r = yearRequest(0);
    r.from = year{1901} / 1 / 1;
    r.to = year{2049} / 12 / 31;
    bench::runAgainstFloor(
        state, 1.0, [&] { benchmark::DoNotOptimize(searchDates(r, data().names, data().rules)); });
}
BENCHMARK(SearchWholeRangeAllCores)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The whole calendar on one thread, counted, with two conditions: two 忌 headings, held
// against two conditions that read the cast chart alone (a star in the life palace, which
// costs nothing past the cast). x_floor is then what the 忌 conditions add to each chart;
// cpu_s is the process's CPU time for one search.
std::int64_t countWholeRange(const std::vector<std::string>& where) {
    SearchRequest r = yearRequest(1);
    r.from = year{1901} / 1 / 1;
    r.to = year{2049} / 12 / 31;
    r.withEvidence = false;
    r.query = parseSearchQuery(where, data().names, data().rules).value();
    return searchDatesInOrder(r, data().names, data().rules, [](SearchMatch&&) { return true; })
        .matchCount;
}

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void SearchWholeRangeTwoJiOneThread(benchmark::State& state) {
    const double floor = secondsPer(1, [](int) {
        countWholeRange({"非 命宮 有 紫微", "非 命宮 有 天府"});
    });
    std::int64_t count = 0;
    const double cpuBefore = cpuSeconds();
    bench::runAgainstFloor(state, floor, [&] { count = countWholeRange({"自化忌", "交會忌"}); });
    state.counters["cpu_s"] = (cpuSeconds() - cpuBefore) / static_cast<double>(state.iterations());
    state.counters["matches"] = static_cast<double>(count);
}
BENCHMARK(SearchWholeRangeTwoJiOneThread)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);

// The worst search found: a hundred copies of a condition that nearly every chart meets, over
// the whole calendar on every core, each of the 707 486 matches with a hundred evidence texts.
// It once held every match before the first was printed (6.5 GB); now the matches go out as
// their turn comes. Floors: counting, the whole calendar in a second; printing, two seconds
// for the 1.3 GB of lines. peak_rss_mb is the process's peak so far (the benchmarks before it
// included): under 100 MB is the mark.
SearchRequest worstRequest() {
    SearchRequest r = yearRequest(0);
    r.from = year{1901} / 1 / 1;
    r.to = year{2049} / 12 / 31;
    const std::vector<std::string> where(100, "非 命宮 有 紫微 廟 化祿");
    r.query = parseSearchQuery(where, data().names, data().rules).value();
    return r;
}

double peakRssMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void WorstSearchCounted(benchmark::State& state) {
    SearchRequest r = worstRequest();
    r.withEvidence = false;
    std::int64_t count = 0;
    bench::runAgainstFloor(state, 1.0, [&] {
        count = searchDatesInOrder(r, data().names, data().rules, [](SearchMatch&&) {
                    return true;
                }).matchCount;
    });
    state.counters["matches"] = static_cast<double>(count);
    state.counters["peak_rss_mb"] = peakRssMegabytes();
}
BENCHMARK(WorstSearchCounted)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void WorstSearchPrinted(benchmark::State& state) {
    const SearchRequest r = worstRequest();
    std::size_t bytes = 0;
    bench::runAgainstFloor(state, 2.0, [&] {
        bytes = 0;
        // As orvane-cast prints: the lines made on the workers, handed on in order.
        searchDateTextsInOrder(
            r, data().names, data().rules,
            [](const SearchMatch& m) { return matchLine(m, data().names); },
            [&](std::string&& line) {
                benchmark::DoNotOptimize(line.data());
                bytes += line.size() + 1;
                return true;
            });
    });
    state.counters["output_mb"] = static_cast<double>(bytes) / 1e6;
    state.counters["peak_rss_mb"] = peakRssMegabytes();
}
BENCHMARK(WorstSearchPrinted)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
