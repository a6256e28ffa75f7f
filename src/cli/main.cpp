// orvane-cast: casts a chart with the program's own engine and prints it, as text or JSON.

#include <unistd.h>

#include <QJsonDocument>
#include <QJsonObject>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "calendar/LunarCalendar.h"
#include "cli/CastRequest.h"
#include "cli/ChartJson.h"
#include "cli/ChartText.h"
#include "cp950/TextFile.h"
#include "engine/Casting.h"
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

struct Session {
    fs::path folder;
    Cp950Codec codec;
    Names names;
};

Outcome<ChartRecord> cast(const Session& session, const CastRequest& request) {
    ChartRecord chart;
    chart.DateState.SolarYear = request.year;
    chart.DateState.SolarMonth = request.month;
    chart.DateState.SolarDay = request.day;
    chart.DateState.Hour = hourOfPeriod(request.hourPeriod);
    DateConvert(chart.DateState, chart.Pillars);
    chart.BirthInfo(5, 2) = request.sex;
    chart.PersonName = request.name;
    auto done = castChartFromFolder(chart, session.folder, session.codec);
    if (!done.ok()) return Outcome<ChartRecord>::failure(done.error());
    return chart;
}

std::string compact(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

int runBatch(const Session& session) {
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        auto request = parseBatchLine(line);
        Outcome<ChartRecord> chart = request.ok() ? cast(session, request.value())
                                                  : Outcome<ChartRecord>::failure(request.error());
        std::cout << (chart.ok() ? compact(chartJson(chart.value()))
                                 : compact(QJsonObject{{"error", QString::fromStdString(chart.error())}}))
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
    Session session{cl.dataFolder.empty() ? programFolder() : cl.dataFolder, {}, {}};
    const auto namesBytes = readFileBytes(session.folder / kNamesFileName);
    if (!namesBytes.ok()) {
        std::cerr << "orvane-cast: " << namesBytes.error() << '\n';
        return kBadInput;
    }
    session.names = LoadProperN(namesBytes.value(), session.codec).names;

    if (cl.batch) return runBatch(session);

    const auto chart = cast(session, cl.request);
    if (!chart.ok()) {
        std::cerr << "orvane-cast: " << chart.error() << '\n';
        return kBadInput;
    }
    if (cl.json) {
        std::cout << QJsonDocument(chartJson(chart.value())).toJson(QJsonDocument::Indented).toStdString();
    } else {
        std::cout << chartText(chart.value(), session.names);
    }
    return 0;
}
