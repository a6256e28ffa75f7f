/*
 * Casts known births and compares the results with fixed values, first inside the test process and
 * then by running the orvane-cast program. In process, argument lists go through the real command
 * line parser into a cast request, and the resulting model is read directly, as JSON or as text.
 * For the program, helpers start it as a child process and collect its exit status, output and
 * error text. The two halves meet where the program's output must equal what the in-process cast
 * gives for the same arguments, so the shared argument lists have to mean the same to both. Tests
 * of damaged or edited rule files work on a temporary copy of the data folder, which leaves the
 * shipped files unchanged.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "casting/CastSession.h"
#include "cli/ChartJson.h"
#include "cli/CommandLine.h"
#include "cp950/TextFile.h"
#include "mainwin/ChartText.h"
#include "shared/Utf8.h"
#include "support/BadDataFiles.h"
#include "support/TestData.h"

namespace orv {
namespace {
namespace fs = std::filesystem;

// The document orvane-cast writes for a model, read back by Qt's own JSON parser: a second
// reader that the written text must satisfy.
QJsonObject castJson(const MainWindowModel& model) {
    // The writer stays in scope while its text is used as a view, and QByteArray makes its own
    // copy before the parse. A parse error is recorded without stopping, and the caller then gets
    // an empty object, so its own checks fail too.
    ChartJsonWriter writer;
    const std::string_view text = writer.document(model, JsonLayout::Compact);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(
        QByteArray(text.data(), static_cast<qsizetype>(text.size())), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return doc.object();
}

// The folder is a macro set by the build. The Program fixture below skips its tests when nothing
// exists at this path.
const fs::path kProgram = fs::path(ORVANE_BIN_DIR) / "orvane-cast";
constexpr Clock kSystemNow{2030, 7, 7, 7, 7};  // stands for the machine's clock

// Uses the same parser as the command line, so tests spell requests as a user would. Arguments
// that do not parse mark the test as failed and yield a default request, which lets the caller run
// on without touching a missing value.
CastRequest requestOf(const std::vector<std::string>& args) {
    auto parsed = parseCommandLine(args);
    if (!parsed.ok()) ADD_FAILURE() << parsed.error();
    return parsed.ok() ? parsed.value().request : CastRequest{};
}

// Casts in process with the shipped data. kSystemNow is passed as the clock, so a request without
// --at gives the same chart on any day. A failed cast marks the test as failed and returns a model
// with no chart, because a model must be returned in any case.
MainWindowModel cast(const std::vector<std::string>& args) {
    const CastSession session{test::dataFolder(), test::codec(), test::shippedNames()};
    auto model = runCast(session, requestOf(args), kSystemNow);
    if (model.ok()) return std::move(model).value();
    ADD_FAILURE() << model.error();
    return MainWindowModel(test::shippedNames(), ruleFilesIn(test::dataFolder(), test::codec()));
}

// Keep --at and its moment as the last two entries: the first test drops exactly two from the end
// to get a request without a clock.
const std::vector<std::string> kWang = {
    "--date", "1975-03-05", "--hour", "7",    "--sex",
    "male",   "--name",     "王小明", "--at", "2026-01-02 10:00"};

// The extras go after the base arguments, so an option given twice has its later value last. The
// date source test relies on this: it adds --sex f to a list that already says male and expects a
// woman's chart.
std::vector<std::string> wangWith(std::vector<std::string> extra) {
    std::vector<std::string> args = kWang;
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

// ---- The steps on the model -----------------------------------------------------------------

TEST(CastSession, PersonSourceCastsTheBirthAndShowsTheClock) {
    const MainWindowModel model = cast(kWang);
    EXPECT_EQ(model.values().personChartCast, true);
    EXPECT_EQ(model.view(), View::Natal);
    EXPECT_EQ(model.chart().BirthInfo(1, 1), 1975);
    EXPECT_EQ(model.chart().PersonName, "王小明");
    EXPECT_EQ(model.chart().DateState.SolarYear, 2026) << "the date bar is at --at";
    EXPECT_EQ(model.state().Label3[2], "2");
    EXPECT_EQ(model.state().Label6[0], "【本命命盤】   命主 王小明    (陰男)   虛歲");
    // The nominal age agrees with a count in lunar years: 2026-01-02 still lies in lunar 2025, and
    // 2025 - 1975 + 1 = 51.
    EXPECT_EQ(model.state().Label6[1], "51");
    EXPECT_EQ(model.state().dialog, Dialog::None);
    EXPECT_TRUE(model.state().formEnabled);

    // Without --at the clock is the machine's.
    std::vector<std::string> noClock(kWang.begin(), kWang.end() - 2);
    const MainWindowModel now = cast(noClock);
    EXPECT_EQ(now.chart().DateState.SolarYear, 2030);
    // Counting 子 as 1, 辰 is the fifth double hour, so the scroll bar holds 5 and not the clock
    // hour 7.
    EXPECT_EQ(now.state().VScroll1[3].value, 5);  // 07:07 is 辰
}

TEST(CastSession, DateSourceCastsTheDateWithoutAName) {
    // The list now holds --sex twice, male and then f; the 陰女 expected below shows that the later
    // one counts.
    const MainWindowModel model = cast(wangWith({"--source", "date", "--sex", "f"}));
    EXPECT_EQ(model.state().Option1, 1);
    EXPECT_EQ(model.values().personChartCast, false);
    EXPECT_EQ(model.chart().BirthInfo(1, 1), 1975);
    EXPECT_EQ(model.chart().BirthInfo(2, 1), 3);
    EXPECT_EQ(model.chart().BirthInfo(3, 1), 5);
    EXPECT_EQ(model.chart().BirthInfo(5, 2), 0);
    // --hour takes the number of a double hour, not a clock hour. 7 is 午, 11:00 to 12:59, and the
    // date bar shows it as hour 12. In a date chart the bar stands at the date that was cast and
    // not at --at.
    EXPECT_EQ(model.chart().DateState.Hour, 12);
    EXPECT_EQ(model.chart().PersonName, "") << "a date chart has no name";
    EXPECT_EQ(model.state().Label6[0], "【本命命盤】   命主     (陰女)   虛歲");
    EXPECT_EQ(model.state().Label3[0], "1975");
    // A date chart lets the date bar go back to 1901. For a person's chart the lower limit is the
    // birth date, as the JSON test of the same birth checks.
    EXPECT_EQ(static_cast<int>(model.values().dateLower.year()), 1901);
}

// A leap-month birth's lunar line says 閏 under every leap rule, and names the month as the
// calendar does even where the rule counts the month after. 2023 has a leap second month.
TEST(CastSession, TheLunarLineOfALeapMonthBirthSaysSo) {
    // The three values cover a leap month counted as the month before, split, or counted as the
    // month after. The expected line is the same for all three, since the rule may change the
    // chart but not the date as written.
    for (const char* rule : {"leap=previous", "leap=split", "leap=next"}) {
        const MainWindowModel model =
            cast({"--lunar-date", "2023-02-20", "--leap", "--hour", "5", "--sex", "m", "--rule",
                  rule, "--at", "2026-01-02 10:00"});
        EXPECT_EQ(model.state().Label6[3],
                  "陰曆 生辰 ：  西元  2023  年  閏   2  月   20  日   辰時")
            << rule;
        EXPECT_NE(
            chartText(model, TextForm::List).find("陰曆生辰：西元 2023 年 閏 2 月 20 日 辰時"),
            std::string::npos)
            << rule;
    }
    // The same numbers without --leap mean the ordinary second month of 2023, so 閏 must be absent.
    // This shows that the mark comes from the option and not just from the year having a leap
    // month.
    const MainWindowModel plain = cast(
        {"--lunar-date", "2023-02-20", "--hour", "5", "--sex", "m", "--at", "2026-01-02 10:00"});
    EXPECT_EQ(plain.state().Label6[3], "陰曆 生辰 ：  西元  2023  年   2  月   20  日   辰時");
}

TEST(CastSession, ViewsFlyingAndPalaceClick) {
    const MainWindowModel year = cast(wangWith({"--view", "year"}));
    EXPECT_EQ(year.view(), View::Year);
    // 2026-01-02 is still in the lunar year 乙巳: 乙 is the second stem and 巳 the sixth branch, which
    // gives the 2 here and the 6 below.
    EXPECT_EQ(year.values().marks.stem.number(), 2);
    EXPECT_EQ(year.values().viewLifeBranch.number(), 6);

    const MainWindowModel palace = cast(wangWith({"--view", "palace", "--palace", "11"}));
    EXPECT_EQ(palace.view(), View::PalaceStem);
    EXPECT_TRUE(palace.state().Shape1Visible);
    // Palaces are numbered from 1 on the command line and cells from 0 in the window, so palace 11
    // is cell 10.
    EXPECT_EQ(palace.state().Shape1Cell, 10);
    // In a 乙 year the palace stems start with 戊 on 寅 and go up by one a branch, so 戌, the eleventh
    // branch, carries 丙, the third stem.
    EXPECT_EQ(palace.values().marks.stem.number(), 3);
    EXPECT_EQ(palace.values().viewLifeBranch.number(), 11);

    const MainWindowModel flying = cast(wangWith({"--flying", "--fly-text", "decade,year"}));
    EXPECT_EQ(flying.flyingStarView(), true);
    EXPECT_TRUE(flying.state().Check1);
    // The pair after --fly-text gives the level the flying starts from and the level it goes to;
    // decade is 1 and year is 2.
    EXPECT_EQ(flying.flyFromLevel(), 1);
    EXPECT_EQ(flying.flyToLevel(), 2);
}

// A batch casts every line on one model, started again for each: what one chart painted (the
// flying marks, a clicked palace, the flying text, a person's name) must not reach the next.
TEST(CastSession, ABatchModelCastsEachLineAsAFreshModelWould) {
    const CastSession session{test::dataFolder(), test::codec(), test::shippedNames()};
    const std::vector<std::vector<std::string>> casts = {
        wangWith({"--view", "palace", "--palace", "11", "--flying"}),
        {"--date", "1990-02-28", "--hour", "13", "--sex", "female", "--at", "2026-01-02 10:00"},
        wangWith({"--flying", "--fly-text", "decade,year", "--view", "year"}),
        {"--date", "2001-09-11", "--hour", "1", "--sex", "male", "--source", "date", "--flying",
         "--at", "2049-12-31 23:59"},
        wangWith({"--view", "minor-month", "--fly-text", "natal,decade"}),
        wangWith({"--view", "decade"}),
        {"--date", "1901-01-01", "--hour", "5", "--sex", "female", "--at", "1901-01-01 00:00"},
        wangWith({}),
    };
    // One caster serves the whole loop, which is the point of the test. The order of the list
    // matters as well: charts with marks, a clicked palace or a name are followed by charts
    // without them, so anything left over would show as a difference from the fresh model.
    BatchCaster caster(session);
    ChartJsonWriter freshJson, batchJson;
    for (const auto& args : casts) {
        const CastRequest request = requestOf(args);
        const auto fresh = runCast(session, request, kSystemNow);
        const auto batch = caster.cast(request, kSystemNow);
        // Both results have to hold a model before value() is called on them. An ASSERT is used
        // because the comparisons below have no meaning without both.
        ASSERT_TRUE(fresh.ok() && batch.ok());
        const MainWindowModel& model = batch.value();
        // State, chart and values are compared separately so that a failure tells which part kept
        // something. args[1] is the birth date, which labels the failing line.
        EXPECT_TRUE(model.state() == fresh.value().state()) << args[1];
        EXPECT_EQ(model.chart(), fresh.value().chart()) << args[1];
        EXPECT_TRUE(model.values() == fresh.value().values()) << args[1];
        EXPECT_EQ(batchJson.document(model, JsonLayout::Compact),
                  freshJson.document(fresh.value(), JsonLayout::Compact))
            << args[1];
        EXPECT_EQ(chartText(model, TextForm::List), chartText(fresh.value(), TextForm::List));
    }
}

TEST(CastSession, AMissingRuleFileFails) {
    test::TempFolder folder;
    folder.copyShippedData();
    // The folder is complete except for this one file, so the failure can be traced to it; the
    // error text must name Mia.
    fs::remove(folder.path() / kMiaFileName);
    const CastSession session{folder.path(), test::codec(), test::shippedNames()};
    const auto model = runCast(session, requestOf(kWang), kSystemNow);
    ASSERT_FALSE(model.ok());
    EXPECT_NE(model.error().find("Mia"), std::string::npos) << model.error();
}

TEST(CastSession, TextChartShowsTheCellsCentreAndDateLine) {
    const MainWindowModel model = cast(kWang);
    const std::string text = windowText(model);
    for (const std::string& part : {std::string("命宮 (身)"), std::string("甲申"),
                                    std::string("王小明"), model.state().Label2}) {
        // The parts come from different places of the window: the palace name and 甲申 from a cell,
        // the person's name from the centre, and Label2 is the date line, taken from the model
        // itself.
        EXPECT_NE(text.find(part), std::string::npos) << part;
    }
}

// ---- The JSON document --------------------------------------------------------------------

void expectRows(const QJsonValue& value, int rows, int columns, const char* what) {
    // An ASSERT in a helper returns from the helper alone. The calling test goes on, so each
    // helper passes `what` along to tell which field failed.
    ASSERT_TRUE(value.isArray()) << what;
    const QJsonArray table = value.toArray();
    EXPECT_EQ(table.size(), rows) << what;
    for (const QJsonValue& row : table) {
        ASSERT_TRUE(row.isArray()) << what;
        EXPECT_EQ(row.toArray().size(), columns) << what;
        // Qt's JSON values have a single number type, double, so isDouble() accepts whole numbers
        // too and turns down strings, booleans and null.
        for (const QJsonValue& cell : row.toArray()) EXPECT_TRUE(cell.isDouble()) << what;
    }
}

// Checks the count and that each entry is a string, but not what the strings say; an empty label
// passes.
void expectTexts(const QJsonValue& value, int count, const char* what) {
    ASSERT_TRUE(value.isArray()) << what;
    EXPECT_EQ(value.toArray().size(), count) << what;
    for (const QJsonValue& text : value.toArray()) EXPECT_TRUE(text.isString()) << what;
}

// The two checks together demand exactly these keys: each listed one must be there, and the equal
// count rules out extra ones. This holds as long as `keys` has no duplicates. A field added to the
// document therefore fails here until it is listed.
void expectKeys(const QJsonObject& object, const std::vector<const char*>& keys, const char* what) {
    for (const char* key : keys) EXPECT_TRUE(object.contains(key)) << what << " lacks " << key;
    EXPECT_EQ(object.size(), static_cast<qsizetype>(keys.size())) << what;
}

// Checks the form of a whole document and none of a chart's values, so it serves both the model's
// document and the program's output. It needs a chart that has been cast, since L4F must be an
// array here and is null before that.
void expectDocumentShape(const QJsonObject& doc) {
    expectKeys(doc,
               {"DateState", "Pillars", "BirthInfo", "PalaceTable", "BureauElement", "StarPos",
                "BranchStarList", "BrightnessWords", "FourTable", "StemsByBranch", "FlyTable",
                "PersonName", "window", "bazi", "rules"},
               "document");
    expectKeys(doc["rules"].toObject(), {"year", "late-zi", "leap", "life-master", "branch-gods"},
               "rules");
    expectKeys(doc["DateState"].toObject(),
               {"SolarYear", "SolarMonth", "SolarDay", "Hour", "LunarYear", "LunarMonth",
                "LunarDay", "HourBranch", "LeapFlag", "TermDays"},
               "DateState");
    expectRows(doc["Pillars"], 4, 2, "Pillars");
    expectRows(doc["BirthInfo"], 6, 4, "BirthInfo");
    expectRows(doc["PalaceTable"], 13, 2, "PalaceTable");
    EXPECT_TRUE(doc["BureauElement"].isDouble());
    expectRows(doc["StarPos"], 110, 2, "StarPos");
    expectTexts(doc["BranchStarList"], 12, "BranchStarList");
    expectTexts(doc["BrightnessWords"], 7, "BrightnessWords");
    expectTexts(doc["FourTable"], 10, "FourTable");
    // QString::size() counts UTF-16 units, so a Chinese character of the common range counts as 1
    // here, where a UTF-8 std::string would count 3.
    EXPECT_EQ(doc["StemsByBranch"].toString().size(), 24);
    expectRows(doc["FlyTable"], 12, 4, "FlyTable");
    EXPECT_TRUE(doc["PersonName"].isString());

    const QJsonObject window = doc["window"].toObject();
    expectKeys(
        window,
        {"ViewMode",       "FlyView",      "FlyFromLevel", "FlyToLevel",      "PersonChartCast",
         "FourStem",       "FourStars",    "FourPalace",   "NatalFourPalace", "LevelPalace",
         "ViewLifeBranch", "BureauNumber", "NominalAge",   "YinYangText",     "SexText",
         "DateLower",      "DateUpper",    "Label2",       "Label6",          "Label7",
         "Label8",         "Text1",        "Form7Text1",   "Line4",           "L4F",
         "cells"},
        "window");
    EXPECT_EQ(window["FourStars"].toArray().size(), 4);
    EXPECT_EQ(window["FourPalace"].toArray().size(), 4);
    EXPECT_EQ(window["NatalFourPalace"].toArray().size(), 4);
    EXPECT_EQ(window["LevelPalace"].toArray().size(), 6);
    expectTexts(window["Label6"], 6, "Label6");
    expectRows(window["Line4"], 4, 2, "Line4");
    ASSERT_TRUE(window["L4F"].isArray());
    EXPECT_EQ(window["L4F"].toArray().size(), 4);
    const QJsonArray cells = window["cells"].toArray();
    // An ASSERT, because the loop below would pass without a word over an empty or missing list.
    ASSERT_EQ(cells.size(), 12);
    for (const QJsonValue& cell : cells) {
        const QJsonObject c = cell.toObject();
        expectKeys(c,
                   {"Lab01", "Lab01Colour", "Lab02", "Lab02Visible", "Lab03", "Lab04", "Lab05",
                    "Lab06", "Lab07", "Lab08", "Lab08Background", "Lab09", "Lab10", "LZ"},
                   "cell");
        EXPECT_TRUE(c["Lab02Visible"].isBool());
        EXPECT_EQ(c["LZ"].toArray().size(), 4);
    }

    const QJsonObject bazi = doc["bazi"].toObject();
    expectKeys(bazi,
               {"caption", "PillarCells", "L402", "L403", "L404", "L405", "L406", "L407", "L408",
                "L409", "L410", "Label1"},
               "bazi");
    // Ten rows with one entry for each of the four pillars. The L4 lists below have four entries
    // as well.
    ASSERT_EQ(bazi["PillarCells"].toArray().size(), 10);
    for (const QJsonValue& row : bazi["PillarCells"].toArray()) {
        expectTexts(row, 4, "PillarCells");
    }
    for (const char* key : {"L402", "L403", "L405", "L406", "L408", "L409", "L410"}) {
        expectTexts(bazi[key], 4, key);
    }
    // For L404 and L407 just the count is checked; unlike their neighbours they are not required
    // to hold strings.
    EXPECT_EQ(bazi["L404"].toArray().size(), 4);
    EXPECT_EQ(bazi["L407"].toArray().size(), 4);
}

TEST(ChartJson, DocumentOfOneCast) {
    // Follows known values of one birth into the document. JSON arrays count from 0 while the
    // model's tables count from 1, so BirthInfo[0][0] here is BirthInfo(1, 1) in the tests above.
    const MainWindowModel model = cast(kWang);
    const QJsonObject doc = castJson(model);
    expectDocumentShape(doc);
    // The date bar's moment in DateState, the birth in BirthInfo.
    EXPECT_EQ(doc["DateState"]["SolarYear"].toInt(), 2026);
    EXPECT_EQ(doc["DateState"]["SolarMonth"].toInt(), 1);
    // Here the hour is the clock hour of --at, 10:00, and has nothing to do with the birth's
    // --hour 7.
    EXPECT_EQ(doc["DateState"]["Hour"].toInt(), 10);
    EXPECT_EQ(doc["BirthInfo"][0][0].toInt(), 1975);
    EXPECT_EQ(doc["PersonName"].toString().toStdString(), "王小明");
    const QJsonObject window = doc["window"].toObject();
    // The birth date is the lower limit for a person's chart, so the date bar cannot go back
    // before the birth.
    EXPECT_EQ(window["DateLower"].toString(), "1975-03-05");
    EXPECT_EQ(window["DateUpper"].toString(), "2049-12-31");
    EXPECT_EQ(window["NominalAge"].toInt(), 51);
    EXPECT_EQ(window["YinYangText"].toString().toStdString(), "陰");
    EXPECT_EQ(window["SexText"].toString().toStdString(), "男");
    // 天機 祿 on 亥, in the main-star label.
    EXPECT_EQ(window["L4F"][0][0].toInt(), 12);
    // An entry of L4F is a pair: the number of the cell, counted from 1 with 亥 as 12, and the name
    // of the label in it that carries the mark.
    EXPECT_EQ(window["L4F"][0][1].toString(), "Lab04");
    // Cells are listed from 子 at index 0, so index 8 is 申, the ninth branch. By the same count,
    // index 2 further down is 寅.
    const QJsonObject shen = window["cells"][8].toObject();
    EXPECT_EQ(shen["Lab01"].toString().toStdString(), "命宮 (身)");
    EXPECT_EQ(shen["Lab01Colour"].toString(), "#FF0000");
    EXPECT_FALSE(shen["Lab02Visible"].toBool());
    EXPECT_EQ(shen["Lab08Background"].toString(), "#FFFFFF");
    // Line breaks are kept as CR LF.
    const QJsonObject other = castJson(
        cast({"--date", "2009-08-22", "--hour", "10", "--sex", "m", "--at", "2026-01-02 10:00"}));
    const QJsonObject yin = other["window"]["cells"][2].toObject();
    EXPECT_NE(yin["Lab07"].toString().toStdString().find("\r\n"), std::string::npos);
}

TEST(ChartJson, ModelBeforeAnyChartHasNoMarks) {
    // The model is started but nothing is cast on it. The document must still be valid JSON, with
    // null for the missing marks, an empty name and zeros in the birth table.
    MainWindowModel model(test::shippedNames(), ruleFilesIn(test::dataFolder(), test::codec()));
    model.startUp({2026, 1, 2, 10, 0}, false);
    const QJsonObject doc = castJson(model);
    EXPECT_TRUE(doc["window"]["L4F"].isNull());
    EXPECT_EQ(doc["PersonName"].toString(), "");
    EXPECT_EQ(doc["BirthInfo"][0][0].toInt(), 0);
}

// ---- The program itself ---------------------------------------------------------------------

struct ProgramRun {
    // -1 stands for a run that could not be started or did not end by a normal exit. No exit
    // status can equal it, so a test that expects 0, 1 or 2 fails on it.
    int status = -1;
    std::string out;
    std::string err;
};

// Makes one shell word of any argument. Within single quotes the shell takes everything literally
// except the single quote, so that one is written by closing the quotes, adding an escaped quote
// and opening them again: it's becomes 'it'\''s'.
std::string quoted(const std::string& arg) {
    std::string out = "'";
    for (const char c : arg) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Binary mode keeps the bytes as they are, line ends included, since the callers compare whole
// texts. A file that cannot be opened gives an empty string.
std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs orvane-cast with the arguments and the text on its standard input; its standard output
// goes to `outputTo` when one is given.
ProgramRun runProgram(const std::vector<std::string>& args, const std::string& input = "",
                      const std::string& outputTo = "") {
    // Input and error text go through files in this folder, so output is the one stream read while
    // the program runs and neither side can wait on the other. The folder has to last until the
    // error file has been read at the end.
    test::TempFolder io;
    io.write("in", input);
    std::string command = quoted(kProgram.string());
    // Each argument is quoted on its own, so spaces, Chinese text, newlines and quotes in a test's
    // arguments reach the program unchanged through the shell.
    for (const std::string& arg : args) (command += ' ') += quoted(arg);
    command +=
        " <" + quoted((io.path() / "in").string()) + " 2>" + quoted((io.path() / "err").string());
    if (!outputTo.empty()) command += " >" + quoted(outputTo);
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    // Reads up to the end of the output before pclose(). Closing earlier would cut off a program
    // that is still writing.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.out.append(buffer, n);
    const int status = pclose(pipe);
    // pclose() returns a wait status, not an exit code. WEXITSTATUS has a meaning only if
    // WIFEXITED holds, hence the -1 for other endings.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Read after pclose(), when the program has ended and its error text is complete.
    run.err = readAll(io.path() / "err");
    return run;
}

// The base of the tests that need the built program. A skip in SetUp() keeps the test body from
// running, so a build without orvane-cast reports skipped tests instead of failures.
class Program : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!fs::exists(kProgram)) GTEST_SKIP() << kProgram << " is not built";
    }
};

TEST_F(Program, BadInputExitsWithStatusTwoAndPrintsNothing) {
    test::TempFolder empty;
    // One mistake a case, with the rest valid: a 29 February in a year without one, an hour past
    // 13, --palace without the palace view, an unknown option, and a data folder with nothing in
    // it. The last argument labels the case in a failure.
    const std::vector<std::vector<std::string>> cases = {
        {"--date", "2001-02-29", "--hour", "1", "--sex", "m"},
        {"--date", "2001-02-28", "--hour", "14", "--sex", "m"},
        {"--date", "2001-02-28", "--hour", "1", "--sex", "m", "--palace", "2"},
        {"--date", "2001-02-28", "--hour", "1", "--sex", "m", "--frobnicate"},
        {"--date", "2001-02-28", "--hour", "1", "--sex", "m", "--data", empty.path().string()},
    };
    for (const auto& args : cases) {
        const ProgramRun run = runProgram(args);
        const std::string what = args.back();
        EXPECT_EQ(run.status, 2) << what;
        EXPECT_EQ(run.out, "") << what;
        EXPECT_FALSE(run.err.empty()) << what;
        // The first newline must also be the last character, which means exactly one line with its
        // line end.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1)
            << what << ": one line, '" << run.err << "'";
    }
    // Names there but no Mia: the cast cannot read its rule file.
    test::TempFolder noMia;
    noMia.copyShippedData();
    fs::remove(noMia.path() / kMiaFileName);
    const ProgramRun run = runProgram(
        {"--date", "2001-02-28", "--hour", "1", "--sex", "m", "--data", noMia.path().string()});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("Mia"), std::string::npos) << run.err;
}

// A rule given changes the chart and is named in the document's "rules"; the rules not given
// stay today's. 2025-01-30 is lunar 正月初二 of 乙巳, before the 立春 of 甲辰's end.
TEST_F(Program, ARuleGivenIsCastAndNamedInTheDocument) {
    // The data folder is given openly, so the program reads the same files as the in-process
    // tests.
    const std::string data = test::dataFolder().string();
    const ProgramRun run = runProgram({"--date", "2025-01-30", "--hour", "7", "--sex", "m",
                                       "--rule", "year=new-year", "--json-record", "--data", data});
    ASSERT_EQ(run.status, 0) << run.err;
    const QJsonObject record = QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
    // The chart's year is 乙巳, a yin year; the year pillar stays 甲辰, begun at 立春.
    EXPECT_EQ(record["BirthInfo"][4][0].toInt(), 0);
    // 甲 is the first stem and 辰 the fifth branch, so the pillar reads 1 and 5. Had the rule moved
    // the pillar along with the chart's year, 乙巳 would give 2 and 6.
    EXPECT_EQ(record["BirthInfo"][0][2].toInt(), 1);
    EXPECT_EQ(record["BirthInfo"][0][3].toInt(), 5);
    const QJsonObject rules = record["rules"].toObject();
    EXPECT_EQ(rules["year"].toString(), "new-year");
    // Names of the values that hold when no --rule is given. A change of a default shows here.
    EXPECT_EQ(rules["late-zi"].toString(), "next-day");
    EXPECT_EQ(rules["leap"].toString(), "previous");
    EXPECT_EQ(rules["life-master"].toString(), "year-branch");
    EXPECT_EQ(rules["branch-gods"].toString(), "position");

    // The value is unknown, not the rule, and the message must list the values that the rule does
    // take.
    const ProgramRun bad =
        runProgram({"--date", "2025-01-30", "--hour", "7", "--sex", "m", "--rule", "year=lunar"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.out, "");
    EXPECT_NE(bad.err.find("start-of-spring or new-year"), std::string::npos) << bad.err;

    const ProgramRun batch = runProgram(
        {"--batch", "--data", data},
        R"({"date":"2025-01-30","hour":7,"sex":"m","rules":{"life-master":"life-palace"}})"
        "\n"
        R"({"date":"2025-01-30","hour":7,"sex":"m","rules":{"leap":"half"}})"
        "\n");
    // Status 0 although the second line holds an unknown leap rule: in a batch a bad line is
    // answered with an error and does not end the run.
    ASSERT_EQ(batch.status, 0) << batch.err;
    const auto lines = QByteArray::fromStdString(batch.out).split('\n');
    // At least 2 and not exactly 2, because splitting a text that ends in a newline adds an empty
    // last piece.
    ASSERT_GE(lines.size(), 2);
    const QJsonObject first = QJsonDocument::fromJson(lines[0]).object();
    EXPECT_EQ(first["rules"]["life-master"].toString(), "life-palace");
    // The first line sets one rule; the others keep their defaults, as with --rule on the command
    // line.
    EXPECT_EQ(first["rules"]["year"].toString(), "start-of-spring");
    EXPECT_TRUE(QJsonDocument::fromJson(lines[1]).object()["error"].toString().contains("閏月"));
}

// The check for an empty text is needed, not just a courtesy: for an empty string size() - 1 wraps
// round to npos, which is also what find() returns, so the second check alone would pass.
void expectOneLine(const std::string& err) {
    EXPECT_FALSE(err.empty());
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line, '" << err << "'";
}

// A data file that cannot give the chart what it reads stops the program before any output,
// batch or not, with one line naming the file and the line.
TEST_F(Program, ABrokenDataFileExitsWithStatusTwoNamingTheFileAndLine) {
    // The newline stands in a string of its own, since within a raw string \n would be a backslash
    // and an n.
    const std::string batchLine = R"({"date":"1975-03-05","hour":7,"sex":"male"})"
                                  "\n";
    for (const test::BrokenFile& broken : test::filesWithAnError()) {
        SCOPED_TRACE(std::string(broken.file) + ": " + broken.what);
        // A new folder for each broken file, so just one file at a time differs from the shipped
        // data and the message can be tied to it.
        test::TempFolder folder;
        folder.copyShippedData();
        folder.write(broken.file, broken.bytes);
        const std::string data = folder.path().string();
        // Both runs are made before the loop body starts, one for a single chart and one for a
        // batch with a valid line. The empty output expected below thus shows that the batch stops
        // before it answers even that line.
        for (const ProgramRun& run : {runProgram(wangWith({"--data", data})),
                                      runProgram({"--batch", "--data", data}, batchLine)}) {
            EXPECT_EQ(run.status, 2);
            EXPECT_EQ(run.out, "");
            expectOneLine(run.err);
            // rfind() with position 0 can match at the very start and nowhere else, so this asks
            // whether the text begins with the prefix. The same form is used in the tests below.
            EXPECT_EQ(run.err.rfind("orvane-cast: ", 0), 0u) << run.err;
            EXPECT_NE(run.err.find((folder.path() / broken.file).string()), std::string::npos)
                << run.err;
            EXPECT_NE(run.err.find("第 " + std::to_string(broken.line) + " 行"), std::string::npos)
                << run.err;
        }
    }
}

TEST_F(Program, AWarningIsPrintedAndTheChartStillCast) {
    test::TempFolder folder;
    folder.copyShippedData();
    const test::BrokenFile extraStem = test::filesWithAWarning().front();
    ASSERT_EQ(std::string(extraStem.file), "ProperN");
    folder.write(extraStem.file, extraStem.bytes);
    const ProgramRun run = runProgram(wangWith({"--data", folder.path().string()}));
    EXPECT_EQ(run.status, 0) << run.err;
    // The expected text is cast from the shipped files, so the warning must leave the chart
    // exactly as it was.
    EXPECT_EQ(run.out, windowText(cast(kWang)));
    expectOneLine(run.err);
    EXPECT_EQ(run.err.rfind("orvane-cast: warning: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find("ProperN 第 1 行"), std::string::npos) << run.err;

    const ProgramRun shipped = runProgram(wangWith({"--data", test::dataFolder().string()}));
    EXPECT_EQ(shipped.err, "") << "the shipped files give no warning";
}

// Standard output that fails every write, made for this run alone: a pipe whose reading end is
// closed before the program starts (SIGPIPE ignored, so a write fails with EPIPE), or a file
// the program may not grow (a file size limit of 0, SIGXFSZ ignored: EFBIG). A shared device
// such as /dev/full would do as well until something replaces it with a regular file, which
// a test running beside this one may do.
enum class BrokenOutput { ClosedPipe, FileAtItsLimit };

// Forks by hand because the output must be broken for the child and not for the tests. Ignored
// signals and resource limits both survive execv(), so what the child sets up before it holds for
// the program. A status of -1 means that the pipes could not be made or the program did not exit
// normally.
ProgramRun runWithBrokenOutput(const std::vector<std::string>& args, const std::string& input,
                               BrokenOutput broken) {
    test::TempFolder io;
    io.write("in", input);
    ProgramRun run;
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0) return run;
    // Closed before fork(), or the child would inherit a copy of the reading end and the pipe
    // would still have a reader.
    close(out[0]);  // no reader, ever
    const std::string outFile = (io.path() / "out").string();
    const std::string inFile = (io.path() / "in").string();
    const pid_t pid = fork();
    if (pid == 0) {
        const int in = open(inFile.c_str(), O_RDONLY);
        dup2(in, STDIN_FILENO);
        if (broken == BrokenOutput::ClosedPipe) {
            // Left at its default, SIGPIPE would end the program at the first write, and there
            // would be no error message to check.
            signal(SIGPIPE, SIG_IGN);
            dup2(out[1], STDOUT_FILENO);
        } else {
            signal(SIGXFSZ, SIG_IGN);
            // With a limit of 0 the file can still be created and opened, but writing a first byte
            // to it fails. The limit is for files, so the error text, which goes to a pipe, still
            // gets through.
            const rlimit none{0, 0};
            setrlimit(RLIMIT_FSIZE, &none);
            dup2(open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDOUT_FILENO);
        }
        dup2(err[1], STDERR_FILENO);
        // execv() wants an array of non-const pointers that ends with a null pointer, and it does
        // not change the strings. The pointers lead into kProgram and args, which both live on
        // until the call.
        std::vector<char*> argv{const_cast<char*>(kProgram.c_str())};
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(kProgram.c_str(), argv.data());
        // Reached if execv() fails. _exit() leaves without running exit handlers or flushing
        // stream buffers copied from the test process, and 127 differs from every status the tests
        // expect.
        _exit(127);
    }
    // The parent gives up its copies of the writing ends. While it held err[1], the read loop
    // below would not see the end of the error text and would wait forever.
    close(out[1]);
    close(err[1]);
    char buffer[4096];
    // The error text is read to its end before waitpid(), so a program with much to say cannot be
    // stuck on a full pipe while the parent waits for it to end.
    for (ssize_t n; (n = read(err[0], buffer, sizeof buffer)) > 0;)
        run.err.append(buffer, static_cast<std::size_t>(n));
    close(err[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST_F(Program, AFailedWriteIsAWriteErrorWithStatusOne) {
    const std::string data = test::dataFolder().string();
    const std::string batch =
        R"({"date":"1975-03-05","hour":7,"sex":"male","at":"2026-01-02 10:00"})"
        "\n";
    // One case for each way of producing output: the text chart, the JSON document, the batch and
    // the search. The search covers a month that is known to have matches, so it does have lines
    // to write.
    const struct {
        std::vector<std::string> args;
        std::string input;
    } cases[] = {
        {wangWith({"--data", data}), ""},
        {wangWith({"--json", "--data", data}), ""},
        {{"--batch", "--data", data}, batch},
        {{"--search", "--sex", "f", "--where", "命宮 有 紫微", "--from", "2027-01-01", "--to",
          "2027-01-31", "--data", data},
         ""},
    };
    // Each way of breaking the output goes with the errno it causes, whose text must appear in the
    // message. Status 1 sets a failed write apart from bad input, which gives 2.
    const std::pair<BrokenOutput, int> outputs[] = {{BrokenOutput::ClosedPipe, EPIPE},
                                                    {BrokenOutput::FileAtItsLimit, EFBIG}};
    for (const auto& [output, error] : outputs) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.args.front() +
                         (error == EPIPE ? " to a closed pipe" : " to a full file"));
            const ProgramRun run = runWithBrokenOutput(c.args, c.input, output);
            EXPECT_EQ(run.status, 1);
            expectOneLine(run.err);
            EXPECT_EQ(run.err.rfind("orvane-cast: write error", 0), 0u) << run.err;
            EXPECT_NE(run.err.find(std::strerror(error)), std::string::npos) << run.err;
        }
    }
}

// orvane-cast --batch driven a line at a time, as another program talks to it: each line is
// written and its answer read before the next is sent.
class BatchConversation {
  public:
    // Makes one pipe for each direction and starts the program between them. If a pipe or the fork
    // fails, pid_ stays or becomes -1, so started() is false; tests check it before they send
    // anything.
    explicit BatchConversation(const std::vector<std::string>& args) {
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(toChild[0], STDIN_FILENO);
            dup2(fromChild[1], STDOUT_FILENO);
            // Once copied to standard input and output, the originals have to go, above all
            // toChild[1]: a program holding the writing end of its own input would not see that
            // input end.
            for (const int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) close(fd);
            std::vector<char*> argv{const_cast<char*>(kProgram.c_str())};
            for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
            argv.push_back(nullptr);
            execv(kProgram.c_str(), argv.data());
            _exit(127);
        }
        // The parent drops the child's ends, so that reading the answers reports the end once the
        // program has closed its output.
        close(toChild[0]);
        close(fromChild[1]);
        in_ = toChild[1];
        out_ = fromChild[0];
    }
    // The order matters. Ending the input first lets the batch finish, closing the output frees a
    // program still trying to write, and the wait comes last so that it has something that will
    // end to wait for.
    ~BatchConversation() {
        endInput();
        if (out_ >= 0) close(out_);
        if (pid_ > 0) waitpid(pid_, nullptr, 0);
    }
    // A copy would close the same descriptors and wait for the same process a second time.
    BatchConversation(const BatchConversation&) = delete;
    BatchConversation& operator=(const BatchConversation&) = delete;

    bool started() const { return pid_ > 0 && in_ >= 0 && out_ >= 0; }
    // Adds the newline and sends all in one write; a shorter write counts as a failure. The text
    // may itself hold a newline, which sends two lines at once.
    bool send(const std::string& line) {
        const std::string text = line + "\n";
        return write(in_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    }
    // The next line of the answer; empty when none comes within a generous wait, which only a
    // program that holds its answers back (or hangs) runs out.
    std::string answer() {
        // Reads until a whole line is held. One read may bring part of an answer or several of
        // them, so the bytes collect in pending_ and a line already there is returned without
        // reading.
        while (pending_.find('\n') == std::string::npos) {
            pollfd ready{out_, POLLIN, 0};
            // The wait is one minute for each read. Zero means that nothing came and a negative
            // value that poll() failed; both are reported as no answer.
            if (poll(&ready, 1, 60'000) <= 0) return {};
            char buffer[65536];
            const ssize_t n = read(out_, buffer, sizeof buffer);
            // 0 is the end of the program's output and a negative value a failed read. A last line
            // without its newline is not returned.
            if (n <= 0) return {};
            pending_.append(buffer, static_cast<std::size_t>(n));
        }
        const std::size_t end = pending_.find('\n');
        std::string line = pending_.substr(0, end);
        // Takes the line and its newline away and leaves later answers for the next call.
        pending_.erase(0, end + 1);
        return line;
    }
    // Can be called more than once: the -1 marks the descriptor as closed, so the destructor does
    // not close it again after a test has done so.
    void endInput() {
        if (in_ >= 0) close(in_);
        in_ = -1;
    }

  private:
    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    // Bytes already read from the program but not yet returned as a line.
    std::string pending_;
};

TEST_F(Program, ABatchAnswersEachLineBeforeTheNextIsSent) {
    BatchConversation batch({"--batch", "--data", test::dataFolder().string()});
    ASSERT_TRUE(batch.started());
    for (const char* date : {"1975-03-05", "1988-02-29", "2001-02-30"}) {
        // The first raw string ends with the quote that opens the date's value, and the next
        // begins with the one that closes it.
        ASSERT_TRUE(batch.send(std::string(R"({"date":")") + date +
                               R"(","hour":7,"sex":"male","at":"2026-01-02 10:00"})"));
        const std::string answer = batch.answer();
        ASSERT_FALSE(answer.empty()) << "no answer to " << date;
        // February has no 30th, so this line must be answered by an error, at once and in its turn
        // like a chart.
        const bool bad = std::string_view(date) == "2001-02-30";
        EXPECT_EQ(answer.rfind(bad ? R"({"error")" : R"({"BirthInfo")", 0), 0u) << answer;
    }
    batch.endInput();
    // With its input closed the program ends, and the empty answer comes from the end of its
    // output and not from the wait running out.
    EXPECT_EQ(batch.answer(), "") << "nothing more once the input ends";
}

// A batch looks at the rule files again after each read of its input: a line sent after an
// editor's save is cast with the save, and lines read together share the files.
TEST_F(Program, ABatchLineSentAfterAnEditOfMiaIsCastWithIt) {
    test::TempFolder folder;
    folder.copyShippedData();
    BatchConversation batch({"--batch", "--json-record", "--data", folder.path().string()});
    ASSERT_TRUE(batch.started());
    const std::string line =
        R"({"date":"1975-03-05","hour":7,"sex":"male","at":"2026-01-02 10:00"})";
    // Takes the first brightness word from an answer. It is read from the Mia file, so it tells
    // which version of the file the chart was cast with.
    const auto firstWord = [](const std::string& answer) {
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(answer));
        EXPECT_TRUE(doc.isObject()) << answer;
        return doc.object()["BrightnessWords"].toArray().at(0).toString().toStdString();
    };
    ASSERT_TRUE(batch.send(line));
    EXPECT_EQ(firstWord(batch.answer()), test::shippedRules().mia.words(1));

    // The edit is made on the file's bytes, which are in the codec's encoding and not UTF-8. The
    // word is therefore encoded first, so that its length in bytes is the length to replace at the
    // start of the file.
    std::string mia = readFileBytes(folder.path() / kMiaFileName).value();
    const std::string shippedWord = test::codec().encode(test::shippedRules().mia.words(1)).value();
    mia.replace(0, shippedWord.size(), test::codec().encode("弱").value());
    // The save must have succeeded before the next line is sent, as the test is about a line that
    // follows an edit.
    ASSERT_TRUE(writeFileAtomically(folder.path() / kMiaFileName, mia).ok());
    // Sends two requests in a single write, and both answers must show the new word.
    ASSERT_TRUE(batch.send(line + "\n" + line));
    EXPECT_EQ(firstWord(batch.answer()), "弱");
    EXPECT_EQ(firstWord(batch.answer()), "弱");
}

TEST_F(Program, JsonOutputIsTheModelsDocument) {
    std::vector<std::string> args = wangWith({"--json", "--data", test::dataFolder().string()});
    const ProgramRun run = runProgram(args);
    ASSERT_EQ(run.status, 0) << run.err;
    QJsonParseError error;
    const QJsonDocument printed =
        QJsonDocument::fromJson(QByteArray::fromStdString(run.out), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    expectDocumentShape(printed.object());
    // Parsed documents are compared, not texts, so spacing and the order of keys make no
    // difference.
    EXPECT_EQ(printed.object(), castJson(cast(kWang)));

    const ProgramRun text = runProgram(wangWith({"--data", test::dataFolder().string()}));
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out, windowText(cast(kWang)));
}

TEST_F(Program, BatchAnswersEveryLineAndGoesOn) {
    // The first and last lines are good. Between them stand a text that is not JSON, a field the
    // program does not know and a date that does not exist.
    const std::vector<std::string> lines = {
        R"({"date":"1975-03-05","hour":7,"sex":"male","name":"王小明","at":"2026-01-02 10:00"})",
        "this is not JSON",
        R"({"date":"1975-03-05","hour":7,"sex":"male","colour":"red"})",
        R"({"date":"1975-02-30","hour":7,"sex":"male"})",
        R"({"date":"1990-12-31","hour":13,"sex":"female","source":"date","at":"2026-01-02 10:00"})",
    };
    std::string input;
    for (const auto& line : lines) input += line + "\n";
    const ProgramRun run = runProgram({"--batch", "--data", test::dataFolder().string()}, input);
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<QJsonObject> answers;
    std::istringstream out(run.out);
    for (std::string line; std::getline(out, line);) {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(line), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << line;
        answers.push_back(doc.object());
    }
    // One answer a line, in the order sent. The checks below find an answer by the index of its
    // line, so the counts have to agree first.
    ASSERT_EQ(answers.size(), lines.size()) << run.out;
    for (const std::size_t bad : {1, 2, 3}) {
        const QJsonObject& answer = answers[bad];
        // An error answer holds the error and nothing else, with no half-made chart beside it.
        EXPECT_EQ(answer.size(), 1) << bad;
        EXPECT_TRUE(answer["error"].isString()) << bad;
    }
    // as_const picks the operator[] that just looks a key up; the one for a changeable object
    // would add a missing key.
    EXPECT_NE(std::as_const(answers[2])["error"].toString().toStdString().find("colour"),
              std::string::npos);
    EXPECT_EQ(answers[0], castJson(cast(kWang)));
    const QJsonObject& dateChart = answers[4];
    EXPECT_EQ(dateChart["BirthInfo"][0][0].toInt(), 1990);
    EXPECT_EQ(dateChart["PersonName"].toString(), "");
    EXPECT_EQ(dateChart["window"]["DateLower"].toString(), "1901-01-01");
}

// ---- The text forms of one known chart ------------------------------------------------------

// The README's sample person, whose texts are kept in tests/cli/texts: natal, and the year view
// of the date bar's 2026 with the flying stars.
const std::vector<std::string> kSample = {
    "--date", "1975-08-21", "--hour", "2",    "--sex",
    "male",   "--name",     "王小明", "--at", "2026-12-22 10:00"};

// Appends to a copy of the sample, as wangWith does. The format test depends on the extras being
// last.
std::vector<std::string> sampleWith(std::vector<std::string> extra) {
    std::vector<std::string> args = kSample;
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

// One stored text, the options that are added to the sample to get it, and the form it is written
// in.
struct KnownText {
    const char* file;
    std::vector<std::string> options;
    TextForm form;
};

// Used by the in-process test and by the program's, so both are held to the same stored files.
const KnownText kKnownTexts[] = {
    {"natal.grid.txt", {}, TextForm::Grid},
    {"natal.list.txt", {}, TextForm::List},
    {"year-flying.grid.txt", {"--view", "year", "--flying"}, TextForm::Grid},
    {"year-flying.list.txt", {"--view", "year", "--flying"}, TextForm::List},
};

// A missing file is recorded as a failure of its own, so that it is not taken for a chart with an
// empty text.
std::string knownText(const char* file) {
    const fs::path path = fs::path(ORVANE_TESTS_DIR) / "cli" / "texts" / file;
    EXPECT_TRUE(fs::exists(path)) << path;
    return readAll(path);
}

TEST(TextForms, TheSampleChartInBothForms) {
    for (const KnownText& known : kKnownTexts) {
        SCOPED_TRACE(known.file);
        const MainWindowModel model = cast(sampleWith(known.options));
        EXPECT_EQ(chartText(model, known.form), knownText(known.file));
        // The window's text and the grid must be one and the same, because other tests compare the
        // program's default output with windowText().
        if (known.form == TextForm::Grid) {
            EXPECT_EQ(chartText(model, known.form), windowText(model));
        }
    }
}

TEST_F(Program, EveryFormatPrintsItsForm) {
    const std::string data = test::dataFolder().string();
    for (const KnownText& known : kKnownTexts) {
        SCOPED_TRACE(known.file);
        std::vector<std::string> args = sampleWith(known.options);
        args.insert(args.end(), {"--data", data});
        // `args` is kept without --format so that the default can be run beside the named format.
        std::vector<std::string> formatted = args;
        formatted.insert(formatted.end(),
                         {"--format", known.form == TextForm::List ? "list" : "grid"});
        const ProgramRun run = runProgram(formatted);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, knownText(known.file));
        if (known.form == TextForm::Grid) {
            EXPECT_EQ(runProgram(args).out, run.out) << "the grid is the default";
        }
    }
    std::vector<std::string> json = sampleWith({"--data", data, "--format", "json"});
    const ProgramRun formatJson = runProgram(json);
    // Drops the last two entries, --format and json, and puts --json in their place; the two
    // requests then differ in the spelling alone.
    json.resize(json.size() - 2);
    json.push_back("--json");
    const ProgramRun plainJson = runProgram(json);
    EXPECT_EQ(formatJson.status, 0) << formatJson.err;
    EXPECT_EQ(formatJson.out, plainJson.out);
    EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(formatJson.out)).object(),
              castJson(cast(kSample)));
}

TEST_F(Program, ABadFormatIsBadInput) {
    const std::string data = test::dataFolder().string();
    // An unknown format, a format without its value, --format beside each of the two JSON options,
    // and an unknown format for a batch.
    const std::vector<std::vector<std::string>> cases = {
        sampleWith({"--data", data, "--format", "yaml"}),
        sampleWith({"--data", data, "--format"}),
        sampleWith({"--data", data, "--json", "--format", "list"}),
        sampleWith({"--data", data, "--json-record", "--format", "grid"}),
        {"--batch", "--data", data, "--format", "xml"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args.back());
        // A valid batch line is on the input in each run, so the empty output of the batch case is
        // due to the bad option and not to a lack of work.
        const ProgramRun run = runProgram(args, R"({"date":"1975-08-21","hour":2,"sex":"m"})"
                                                "\n");
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        expectOneLine(run.err);
        EXPECT_NE(run.err.find("--format"), std::string::npos) << run.err;
    }
}

// In a batch the grid and the list of each chart are one JSON string a line; a bad line is
// still an error object.
TEST_F(Program, ABatchWritesEachTextAsOneJsonString) {
    // Three requests: the sample as it is, one without a name or a moment, and the sample with the
    // year view and flying stars. The last is written as two raw strings with no newline between
    // them, so it is still one line.
    const std::string input =
        R"({"date":"1975-08-21","hour":2,"sex":"male","name":"王小明","at":"2026-12-22 10:00"})"
        "\n"
        R"({"date":"1975-08-21","hour":2,"sex":"male"})"
        "\n"
        R"({"date":"1975-08-21","hour":2,"sex":"male","name":"王小明","at":"2026-12-22 10:00",)"
        R"("view":"year","flying":true})"
        "\n";
    for (const auto& [format, natal, year] :
         {std::tuple{"list", "natal.list.txt", "year-flying.list.txt"},
          std::tuple{"grid", "natal.grid.txt", "year-flying.grid.txt"}}) {
        SCOPED_TRACE(format);
        const ProgramRun run = runProgram(
            {"--batch", "--format", format, "--data", test::dataFolder().string()}, input);
        ASSERT_EQ(run.status, 0) << run.err;
        std::vector<QJsonValue> answers;
        std::istringstream out(run.out);
        for (std::string line; std::getline(out, line);) {
            QJsonParseError error;
            // QJsonDocument holds an array or an object at its top, not a bare string, so each
            // line is wrapped in brackets and taken out again as the array's first entry.
            const QByteArray wrapped = QByteArray::fromStdString("[" + line + "]");
            const QJsonDocument doc = QJsonDocument::fromJson(wrapped, &error);
            EXPECT_EQ(error.error, QJsonParseError::NoError) << line;
            answers.push_back(doc.array().at(0));
        }
        ASSERT_EQ(answers.size(), 3u) << run.out;
        EXPECT_EQ(answers[0].toString().toStdString(), knownText(natal));
        EXPECT_TRUE(answers[1].isString()) << "a chart without --at is cast at the machine's now";
        EXPECT_EQ(answers[2].toString().toStdString(), knownText(year));
    }
}

}  // namespace
}  // namespace orv

namespace orv {
namespace {

// January 2027, a woman: the life palace holds 紫微 and 天府 on 2027-01-05 period 5 (甲申 day,
// 戊辰 hour, lunar 2026-11-28), 01-10 and 01-12 period 12 and 01-21 period 6 (tests/mainwin's
// table, read off the charts' records).
TEST_F(Program, SearchListsTheMatchesALine) {
    const std::vector<std::string> base = {"--search",     "--sex",   "female",      "--from",
                                           "2027-01-01",   "--to",    "2027-01-31",  "--where",
                                           "命宮 有 紫微", "--where", "命宮 有 天府"};
    const ProgramRun lines = runProgram(base);
    ASSERT_EQ(lines.status, 0) << lines.err;
    // The whole first line is compared, spaces included. Its year pillar is 丙午, the year that
    // began in 2026, because January 2027 comes before 立春.
    EXPECT_EQ(lines.out.substr(0, lines.out.find('\n')),
              "2027-01-05  5 辰(07:00-08:59)  農曆 2026-11-28  丙午 辛丑 甲申 戊辰  命宮 紫微(旺)  "
              "命宮 天府(利)");
    EXPECT_EQ(std::count(lines.out.begin(), lines.out.end(), '\n'), 4);

    std::vector<std::string> counted = base;
    counted.push_back("--count");
    EXPECT_EQ(runProgram(counted).out, "4\n");
    // Keeps two of the four matches: 01-05 in period 5 and 01-21 in period 6. The two in period 12
    // fall away.
    counted.insert(counted.end(), {"--hours", "5,6"});
    EXPECT_EQ(runProgram(counted).out, "2\n");

    // Starts again from `base`, because --count and --json are refused together.
    std::vector<std::string> json = base;
    json.push_back("--json");
    const ProgramRun objects = runProgram(json);
    // Compared as text and not parsed, so the order of the keys and the lack of spaces are part of
    // what is checked.
    const std::string first =
        "{\"date\":\"2027-01-05\",\"hour\":5,\"lunar\":{\"year\":2026,\"month\":11,"
        "\"day\":28,\"leap\":false},\"pillars\":[\"丙午\",\"辛丑\",\"甲申\",\"戊辰\"],"
        "\"evidence\":[\"命宮 紫微(旺)\",\"命宮 天府(利)\"]}";
    EXPECT_EQ(objects.out.substr(0, objects.out.find('\n')), first);
}

TEST_F(Program, SearchRefusesAnUnknownNameAndStrayOptions) {
    // 紫薇 is a likely slip for the star 紫微. The message must quote the name as given and also
    // contain the real one.
    const ProgramRun star = runProgram({"--search", "--sex", "f", "--where", "命宮 有 紫薇"});
    EXPECT_EQ(star.status, 2);
    EXPECT_EQ(star.out, "");
    EXPECT_NE(star.err.find("unknown star '紫薇'"), std::string::npos) << star.err;
    EXPECT_NE(star.err.find("紫微"), std::string::npos) << star.err;
    // A search needs both a condition and a sex; this run lacks the first and the next one the
    // second.
    EXPECT_EQ(runProgram({"--search", "--sex", "f"}).status, 2);
    EXPECT_EQ(runProgram({"--search", "--where", "自化忌"}).status, 2);
    // The other way round, --where has no place in a cast of a single date.
    EXPECT_EQ(runProgram({"--date", "2001-01-01", "--hour", "1", "--sex", "m", "--where", "自化忌"})
                  .status,
              2);
    // Periods are counted from 1, so 0 is out of range.
    EXPECT_EQ(runProgram({"--search", "--sex", "f", "--where", "自化忌", "--hours", "0"}).status,
              2);
    // A search takes its days from a range, so a single --date does not go with it.
    EXPECT_EQ(
        runProgram({"--search", "--sex", "f", "--where", "自化忌", "--date", "2001-01-01"}).status,
        2);
}

// ---- --export over what is not a regular file ------------------------------------------------

// A FIFO at the picture's path is refused in one line with status 1, and stays a FIFO: no
// chart replaces it, and no reader at its other end is handed a picture.
TEST_F(Program, AnExportOverAFifoIsRefusedWithStatusOne) {
    // The export also needs the orvane program, so the fixture's check for orvane-cast is not
    // enough here.
    if (!fs::exists(fs::path(ORVANE_BIN_DIR) / "orvane")) GTEST_SKIP() << "orvane is not built";
    test::TempFolder out;
    const fs::path fifo = out.path() / "chart.png";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // Nothing reads the FIFO. A plain open for writing would wait for a reader, so a program that
    // did not look at the path first would hang here instead of failing.
    const ProgramRun run = runProgram(wangWith({"--export", fifo.string()}));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    expectOneLine(run.err);
    EXPECT_EQ(run.err.rfind("orvane-cast: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(fifo.string()), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("FIFO"), std::string::npos) << run.err;
    EXPECT_TRUE(fs::is_fifo(fifo));
    // The FIFO is still the folder's one entry, so no picture or temporary file was left beside
    // it.
    EXPECT_EQ(std::distance(fs::directory_iterator(out.path()), fs::directory_iterator()), 1);
}

// ---- Batch lines and names that the program refuses ---------------------------------------

// A line over the batch's limit gets its error document, and the lines after it their charts.
TEST_F(Program, ABatchLineOverTheLimitGetsAnErrorAndTheBatchGoesOn) {
    const std::string good =
        R"({"date":"1975-03-05","hour":7,"sex":"male","at":"2026-01-02 10:00"})";
    // The name alone is 3 * 1024 * 1024 / 2 = 1572864 bytes, well over the limit of 1048576 that
    // the message states.
    const std::string huge = R"({"date":"1975-03-05","hour":7,"sex":"male","name":")" +
                             std::string(3 * 1024 * 1024 / 2, 'x') + "\"}";
    const ProgramRun run =
        runProgram({"--batch", "--json-record", "--data", test::dataFolder().string()},
                   good + "\n" + huge + "\n" + good + "\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    std::vector<std::string> documents;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) documents.push_back(line);
    // Shows just the start of the output on a failure, as the whole of it would swamp the report.
    ASSERT_EQ(documents.size(), 3u) << run.out.substr(0, 300);
    EXPECT_EQ(documents[1].rfind("{\"error\":", 0), 0u) << documents[1];
    EXPECT_NE(documents[1].find("longer than 1048576 bytes"), std::string::npos) << documents[1];
    // The same request before and after the long line must give the same document, so nothing of
    // the refused line carries over.
    EXPECT_EQ(documents[0], documents[2]);
    EXPECT_EQ(documents[0].find("error"), std::string::npos) << documents[0];
}

// A name that would forge lines or reach the terminal as a command is refused on the command
// line (status 2, one line, no control character in it) and in a batch line.
TEST_F(Program, ANameWithAControlCharacterIsRefusedEverywhere) {
    const std::string data = test::dataFolder().string();
    // A newline, which would start a line of its own in the list; an escape sequence that sets a
    // terminal's title; and U+009B, the single-character form of ESC [. The last is two bytes in
    // UTF-8, neither of them below 0x20, so looking for low byte values would not find it.
    for (const std::string name : {"王\n命宮 紫微", "\x1b]0;owned\x07王", "王\u009b2J"}) {
        const ProgramRun run = runProgram({"--date", "1975-03-05", "--hour", "7", "--sex", "m",
                                           "--name", name, "--format", "list", "--data", data});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        expectOneLine(run.err);
        EXPECT_NE(run.err.find("control character"), std::string::npos) << run.err;
        // The final newline is left out of the check because it is a control character itself.
        EXPECT_FALSE(utf8::firstControlCharacter(run.err.substr(0, run.err.size() - 1))) << run.err;
    }
    const ProgramRun batch =
        runProgram({"--batch", "--data", data},
                   R"({"date":"1975-03-05","hour":7,"sex":"m","name":"王\u001b[2J"})"
                   "\n");
    EXPECT_EQ(batch.status, 0);
    EXPECT_EQ(batch.out.rfind("{\"error\":", 0), 0u) << batch.out;
    EXPECT_NE(batch.out.find("U+001B"), std::string::npos) << batch.out;
}

// Options that cannot act together stop the program before anything is cast.
TEST_F(Program, OptionsThatCannotActTogetherExitWithStatusTwo) {
    const std::string data = test::dataFolder().string();
    // The third and fourth lists name their type so that all four have the same one, which the
    // loop's braces need. Each list ends with --data and its folder.
    for (const auto& args :
         {wangWith({"--timeline", "--json", "--data", data}),
          wangWith({"--export", "chart.png", "--format", "list", "--data", data}),
          std::vector<std::string>{"--batch", "--sex", "m", "--data", data},
          std::vector<std::string>{"--search", "--sex", "m", "--where", "自化忌", "--count",
                                   "--json", "--data", data}}) {
        const ProgramRun run = runProgram(args, "{}\n");
        // The third entry from the end is the one just before --data, which tells the cases apart
        // better than the folder would.
        EXPECT_EQ(run.status, 2) << args[args.size() - 3];
        EXPECT_EQ(run.out, "");
        expectOneLine(run.err);
    }
}

}  // namespace
}  // namespace orv
