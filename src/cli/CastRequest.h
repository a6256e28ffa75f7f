#pragma once
// What orvane-cast is asked to cast, from the command line or from one line of a batch.

#include <filesystem>
#include <string>
#include <vector>

#include "shared/Outcome.h"

namespace orv {

struct CastRequest {
    int year = 0;
    int month = 0;
    int day = 0;
    int hourPeriod = 0;  // 1..13
    int sex = 1;         // 1 male, 0 female
    std::string name;
};

struct CommandLine {
    CastRequest request;
    std::filesystem::path dataFolder;  // empty: the program's own folder
    bool json = false;
    bool batch = false;
};

Outcome<CommandLine> parseCommandLine(const std::vector<std::string>& args);

// One JSON object of a batch: {"date":"1975-08-21","hour":2,"sex":"male","name":"…"}.
Outcome<CastRequest> parseBatchLine(const std::string& line);

// "YYYY-MM-DD" of an existing date in 1901-01-01 .. 2049-12-31.
Outcome<CastRequest> withDate(CastRequest request, const std::string& text);
Outcome<CastRequest> withHour(CastRequest request, const std::string& text);
Outcome<CastRequest> withSex(CastRequest request, const std::string& text);

}  // namespace orv
