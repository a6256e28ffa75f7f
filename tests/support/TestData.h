#pragma once
// The shipped data files and charts cast from them, for tests.

#include <filesystem>
#include <string>

#include "cp950/Cp950.h"
#include "engine/ChartRecord.h"
#include "engine/Names.h"
#include "engine/RuleFiles.h"

namespace orv::test {

std::filesystem::path dataFolder();

// One codec for a whole test program.
const Cp950Codec& codec();

// The shipped names file and rule files, read once.
const Names& shippedNames();
const RuleFiles& shippedRules();

// A chart record holding a converted Gregorian date, hour period 1..13 and sex (1 male,
// 0 female), ready to cast.
ChartRecord convertedChart(int year, int month, int day, int hourPeriod, int sex);

// The chart of a Gregorian date, an hour period 1..13 and a sex (1 male, 0 female), cast with
// the shipped rule files.
ChartRecord castOf(int year, int month, int day, int hourPeriod, int sex);

// A folder of its own under the system's temporary folder, removed when the object goes.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    // Writes bytes as they are, for fixtures of broken files.
    void write(const std::string& name, const std::string& bytes) const;
    // Copies the shipped ProperN, Mia and Four into the folder.
    void copyShippedData() const;

  private:
    std::filesystem::path path_;
};

}  // namespace orv::test
