/*
 * Supplies the tests with shipped data, cast charts and throwaway folders. The codec, names and
 * rules are function-local statics, built on first use and then shared by reference; reading the
 * names or the rules builds the codec first, as both need it. A chart goes through date conversion
 * and then casting, and a failed read or cast is thrown, so a test stops before it works on
 * half-made data.
 */
#include "support/TestData.h"

#include <fstream>
#include <random>
#include <stdexcept>

#include "calendar/LunarCalendar.h"
#include "cp950/TextFile.h"
#include "engine/Casting.h"
#include "shared/HourPeriod.h"

namespace orv::test {
namespace fs = std::filesystem;

fs::path dataFolder() {
    return ORVANE_DATA_DIR;
}

const Cp950Codec& codec() {
    static const Cp950Codec instance;
    return instance;
}

const Names& shippedNames() {
    // If the lambda throws, the static stays unset and the next call reads the file again.
    static const Names names = [] {
        auto bytes = readFileBytes(dataFolder() / kNamesFileName);
        if (!bytes.ok()) throw std::runtime_error(bytes.error());
        return parseNamesFile(bytes.value(), codec()).names;
    }();
    return names;
}

const RuleFiles& shippedRules() {
    static const RuleFiles rules = [] {
        auto read = readRuleFiles(dataFolder(), codec());
        if (!read.ok()) throw std::runtime_error(read.error());
        return std::move(read).value();
    }();
    return rules;
}

ChartRecord convertedChart(int year, int month, int day, int hourPeriod, int sex) {
    ChartRecord chart;
    chart.DateState.SolarYear = year;
    chart.DateState.SolarMonth = month;
    chart.DateState.SolarDay = day;
    chart.DateState.Hour = HourPeriod::fromNumber(hourPeriod).clockHour();
    // Must follow the four lines above, as the date and clock hour are its input.
    convertDate(chart.DateState, chart.Pillars);
    chart.BirthInfo(5, 2) = sex;
    return chart;
}

ChartRecord castOf(int year, int month, int day, int hourPeriod, int sex) {
    ChartRecord chart = convertedChart(year, month, day, hourPeriod, sex);
    if (!castChart(chart, shippedRules())) throw std::runtime_error("date outside the calendar");
    return chart;
}

TempFolder::TempFolder() {
    std::random_device seed;
    path_ = fs::temp_directory_path() /
            ("orvane-test-" + std::to_string(seed()) + std::to_string(seed()));
    fs::create_directories(path_);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(path_, ignored);
}

void TempFolder::write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path_ / name, std::ios::binary) << bytes;
}

void TempFolder::copyShippedData() const {
    for (const char* name : {kNamesFileName, kMiaFileName, kFourFileName}) {
        fs::copy_file(dataFolder() / name, path_ / name, fs::copy_options::overwrite_existing);
    }
}

}  // namespace orv::test
