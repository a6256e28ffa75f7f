// orvane-cast: casts a chart with the program's own engine and prints it, as text or JSON.

#include <unistd.h>

#include <QJsonDocument>
#include <QJsonObject>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "cli/CastRequest.h"
#include "cli/CastSession.h"
#include "cli/ChartJson.h"
#include "cli/ChartText.h"
#include "cp950/TextFile.h"
#include "engine/Names.h"

namespace {
using namespace orv;
namespace fs = std::filesystem;

constexpr int kBadInput = 2;

fs::path programFolder() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::current_path() : self.parent_path();
}

std::string compact(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

QJsonObject errorJson(const std::string& message) {
    return QJsonObject{{"error", QString::fromStdString(message)}};
}

// One JSON document per input line; a bad line gives {"error": ..} and the run goes on.
int runBatch(const CastSession& session) {
    const Clock now = systemClock();
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const auto request = parseBatchLine(line);
        if (!request.ok()) {
            std::cout << compact(errorJson(request.error())) << '\n';
            continue;
        }
        const auto model = runCast(session, request.value(), now);
        std::cout << compact(model.ok() ? castJson(model.value()) : errorJson(model.error()))
                  << '\n';
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const auto commandLine = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!commandLine.ok()) {
        std::cerr << "orvane-cast: " << commandLine.error() << '\n';
        return kBadInput;
    }
    const CommandLine& cl = commandLine.value();
    const fs::path folder = cl.dataFolder.empty() ? programFolder() : cl.dataFolder;
    const Cp950Codec codec;
    const auto namesBytes = readFileBytes(folder / kNamesFileName);
    if (!namesBytes.ok()) {
        std::cerr << "orvane-cast: " << namesBytes.error() << '\n';
        return kBadInput;
    }
    const Names names = parseNamesFile(namesBytes.value(), codec).names;
    const CastSession session{folder, codec, names};

    if (cl.batch) return runBatch(session);

    const auto model = runCast(session, cl.request, systemClock());
    if (!model.ok()) {
        std::cerr << "orvane-cast: " << model.error() << '\n';
        return kBadInput;
    }
    if (cl.json) {
        std::cout
            << QJsonDocument(castJson(model.value())).toJson(QJsonDocument::Indented).toStdString();
    } else {
        std::cout << windowText(model.value());
    }
    return 0;
}
