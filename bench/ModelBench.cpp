// One step of the date bar in the date source, on the main window's model: the date line, the
// cast with its two rule files, the painting, the patterns and the 忌 report.

#include <benchmark/benchmark.h>

#include "cp950/TextFile.h"
#include "engine/Names.h"
#include "mainwin/MainWindowModel.h"

namespace {
using namespace orv;

const std::filesystem::path kDataFolder = ORVANE_DATA_DIR;

void DateBarStepInDateSource(benchmark::State& state) {
    const Cp950Codec codec;
    const Names names =
        parseNamesFile(readFileBytes(kDataFolder / kNamesFileName).value(), codec).names;
    MainWindowModel model(names, ruleFilesIn(kDataFolder, codec));
    model.startUp(Clock{2026, 12, 10, 10, 0}, false);
    model.clickSource(1);
    model.confirmSex(Sex::Male);
    int day = 10;
    for (auto _ : state) {
        day = day == 10 ? 11 : 10;  // one step of the day bar, back and forth
        model.scrollDateBar(2, day);
        benchmark::DoNotOptimize(model.state());
    }
}
BENCHMARK(DateBarStepInDateSource);

}  // namespace
