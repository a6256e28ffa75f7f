#include "cli/CastRequest.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <charconv>
#include <chrono>

#include "calendar/LunarTable.h"

namespace orv {
namespace {

bool readNumber(std::string_view text, int& out) {
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc{} && end == text.data() + text.size();
}

}  // namespace

Outcome<CastRequest> withDate(CastRequest r, const std::string& text) {
    const auto fail = [&] {
        return Outcome<CastRequest>::failure("--date must be an existing date YYYY-MM-DD from 1901-01-01 to 2049-12-31, not '" + text + "'");
    };
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return fail();
    if (!readNumber(std::string_view(text).substr(0, 4), r.year) ||
        !readNumber(std::string_view(text).substr(5, 2), r.month) ||
        !readNumber(std::string_view(text).substr(8, 2), r.day)) {
        return fail();
    }
    using namespace std::chrono;
    const year_month_day date{year{r.year}, month{static_cast<unsigned>(r.month)},
                              day{static_cast<unsigned>(r.day)}};
    if (r.month < 1 || r.day < 1 || !date.ok() || r.year < kFirstChartYear || r.year > kLastChartYear) {
        return fail();
    }
    return r;
}

Outcome<CastRequest> withHour(CastRequest r, const std::string& text) {
    if (!readNumber(text, r.hourPeriod) || r.hourPeriod < 1 || r.hourPeriod > 13) {
        return Outcome<CastRequest>::failure("--hour must be an hour period from 1 to 13, not '" + text + "'");
    }
    return r;
}

Outcome<CastRequest> withSex(CastRequest r, const std::string& text) {
    if (text == "male" || text == "m" || text == "男") {
        r.sex = 1;
    } else if (text == "female" || text == "f" || text == "女") {
        r.sex = 0;
    } else {
        return Outcome<CastRequest>::failure("--sex must be male or female, not '" + text + "'");
    }
    return r;
}

Outcome<CommandLine> parseCommandLine(const std::vector<std::string>& args) {
    CommandLine cl;
    bool haveDate = false, haveHour = false, haveSex = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        const auto value = [&]() -> const std::string* {
            return i + 1 < args.size() ? &args[++i] : nullptr;
        };
        if (option == "--json") {
            cl.json = true;
            continue;
        }
        if (option == "--batch") {
            cl.batch = true;
            continue;
        }
        const bool takesValue = option == "--date" || option == "--hour" || option == "--sex" ||
                                option == "--name" || option == "--data";
        if (!takesValue) return Outcome<CommandLine>::failure("unknown option '" + option + "'");
        const std::string* text = value();
        if (!text) return Outcome<CommandLine>::failure(option + " needs a value");
        Outcome<CastRequest> next = cl.request;
        if (option == "--date") {
            next = withDate(cl.request, *text);
            haveDate = true;
        } else if (option == "--hour") {
            next = withHour(cl.request, *text);
            haveHour = true;
        } else if (option == "--sex") {
            next = withSex(cl.request, *text);
            haveSex = true;
        } else if (option == "--name") {
            cl.request.name = *text;
            continue;
        } else {
            cl.dataFolder = *text;
            continue;
        }
        if (!next.ok()) return Outcome<CommandLine>::failure(next.error());
        cl.request = std::move(next).value();
    }
    if (!cl.batch && !(haveDate && haveHour && haveSex)) {
        return Outcome<CommandLine>::failure("--date, --hour and --sex are required");
    }
    return cl;
}

Outcome<CastRequest> parseBatchLine(const std::string& line) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(line), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        return Outcome<CastRequest>::failure("the line is not a JSON object");
    }
    const QJsonObject object = doc.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString key = it.key();
        if (key != "date" && key != "hour" && key != "sex" && key != "name") {
            return Outcome<CastRequest>::failure("unknown key \"" + key.toStdString() + "\"");
        }
    }
    if (!object.value("date").isString() || !object.value("sex").isString() ||
        !(object.value("hour").isDouble() || object.value("hour").isString())) {
        return Outcome<CastRequest>::failure("\"date\", \"hour\" and \"sex\" are required");
    }
    const QJsonValue hour = object.value("hour");
    const std::string hourText = hour.isString() ? hour.toString().toStdString()
                                                 : QString::number(hour.toDouble(), 'g', 17).toStdString();
    Outcome<CastRequest> r = withDate(CastRequest{}, object.value("date").toString().toStdString());
    if (r.ok()) r = withHour(std::move(r).value(), hourText);
    if (r.ok()) r = withSex(std::move(r).value(), object.value("sex").toString().toStdString());
    if (!r.ok()) return r;
    CastRequest request = std::move(r).value();
    if (object.contains("name")) {
        if (!object.value("name").isString()) return Outcome<CastRequest>::failure("\"name\" must be a text");
        request.name = object.value("name").toString().toStdString();
    }
    return request;
}

}  // namespace orv
