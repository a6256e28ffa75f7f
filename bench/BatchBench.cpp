// orvane-cast --batch a chart at a time, as the program runs it: the line parsed, the session's
// steps on the model (or the record cast alone) and the document written, the rule files looked
// at once every hundred lines, fewer than a read of the input brings. Floors: 25 µs for the
// whole document, 5 µs for the record alone.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "Floor.h"
#include "casting/CastSession.h"
#include "casting/StartUp.h"
#include "cli/BatchLine.h"
#include "cli/ChartJson.h"

namespace {
using namespace orv;

const std::filesystem::path kData = ORVANE_DATA_DIR;

// Natal charts of dates spread over the table, both sexes, every hour period.
std::vector<std::string> batchLines() {
    using namespace std::chrono;
    std::vector<std::string> lines;
    const sys_days first{year{1901} / 2 / 1};
    for (int i = 0; i < 997; ++i) {
        const year_month_day d{first + days{i * 53}};
        char line[160];
        std::snprintf(line, sizeof line,
                      R"({"date":"%04d-%02u-%02u","hour":%d,"sex":"%s","at":"2026-12-22 10:00"})",
                      static_cast<int>(d.year()), static_cast<unsigned>(d.month()),
                      static_cast<unsigned>(d.day()), 1 + i % 13, i % 2 ? "male" : "female");
        lines.emplace_back(line);
    }
    return lines;
}

void BatchLine(benchmark::State& state, bool recordOnly, double floorSeconds) {
    const Cp950Codec codec;
    const CastSession session{kData, codec, loadDataFiles(kData, codec).value().names};
    const std::vector<std::string> lines = batchLines();
    ChartJsonWriter json;
    BatchCaster caster(session);
    session.cache->setLooking(RuleFileCache::Looking::whenAsked);
    constexpr std::size_t kLinesARead = 100;
    std::size_t i = 0;
    bench::runAgainstFloor(state, floorSeconds, [&] {
        if (i % kLinesARead == 0) session.cache->lookAgain();
        const auto request = parseBatchLine(lines[i++ % lines.size()]);
        if (recordOnly) {
            benchmark::DoNotOptimize(json.record(
                castRecord(session, request.value(), Clock{}).value(), JsonLayout::Compact));
        } else {
            benchmark::DoNotOptimize(
                json.document(caster.cast(request.value(), Clock{}).value(), JsonLayout::Compact));
        }
    });
}

void BatchLineWholeDocument(benchmark::State& state) {
    BatchLine(state, false, 25e-6);
}
BENCHMARK(BatchLineWholeDocument);

void BatchLineRecordOnly(benchmark::State& state) {
    BatchLine(state, true, 5e-6);
}
BENCHMARK(BatchLineRecordOnly);

}  // namespace
