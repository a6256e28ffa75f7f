// orvane-cast: casts a chart with the program's own engine and prints it, as text or JSON.

#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/StartUp.h"
#include "cli/CastRequest.h"
#include "cli/CastSession.h"
#include "cli/ChartJson.h"
#include "cli/ChartText.h"

namespace {
using namespace orv;
namespace fs = std::filesystem;

constexpr int kBadInput = 2;

// One JSON document per input line; a bad line gives {"error": ..} and the run goes on.
int runBatch(const CastSession& session, bool recordOnly) {
    const Clock now = systemClock();
    ChartJsonWriter json;
    std::string line;
    const auto print = [](std::string_view document) { std::cout << document << '\n'; };
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const auto request = parseBatchLine(line);
        if (!request.ok()) {
            print(json.error(request.error()));
            continue;
        }
        if (recordOnly) {
            const auto chart = castRecord(session, request.value(), now);
            print(chart.ok() ? json.record(chart.value(), JsonLayout::Compact)
                             : json.error(chart.error()));
            continue;
        }
        const auto model = runCast(session, request.value(), now);
        print(model.ok() ? json.document(model.value(), JsonLayout::Compact)
                         : json.error(model.error()));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    std::cin.tie(nullptr);  // a batch writes its documents in large blocks, not one a line read
    const auto commandLine = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!commandLine.ok()) {
        std::cerr << "orvane-cast: " << commandLine.error() << '\n';
        return kBadInput;
    }
    const CommandLine& cl = commandLine.value();
    const fs::path folder = cl.dataFolder.empty() ? programFolder() : cl.dataFolder;
    const Cp950Codec codec;
    const auto names = loadNames(folder, codec);
    if (!names.ok()) {
        std::cerr << "orvane-cast: " << names.error() << '\n';
        return kBadInput;
    }
    const CastSession session{folder, codec, names.value()};

    if (cl.batch) return runBatch(session, cl.jsonRecord);
    if (cl.jsonRecord) {
        const auto chart = castRecord(session, cl.request, systemClock());
        if (!chart.ok()) {
            std::cerr << "orvane-cast: " << chart.error() << '\n';
            return kBadInput;
        }
        ChartJsonWriter json;
        std::cout << json.record(chart.value(), JsonLayout::Indented);
        return 0;
    }

    const auto model = runCast(session, cl.request, systemClock());
    if (!model.ok()) {
        std::cerr << "orvane-cast: " << model.error() << '\n';
        return kBadInput;
    }
    if (cl.json) {
        ChartJsonWriter json;
        std::cout << json.document(model.value(), JsonLayout::Indented);
    } else {
        std::cout << windowText(model.value());
    }
    return 0;
}
