/*
 * Checks that a birth entered as command line options or as one JSON batch line is either read
 * into a CastRequest or refused with a message naming what was wrong. The tests are mostly tables:
 * each row goes through parseCommandLine or parseBatchLine, and the result is compared with
 * expected fields or searched for an expected piece of text. Small helpers build the input, one
 * completing a command line and two turning a command line into the equivalent batch line, so that
 * both ways in can be held to the same answers. Later tests cover births that need converting from
 * a lunar date or a clock time, control characters in names, and options that exclude each other.
 * No state is shared between tests, but some checks pick rows by position, so the order of rows
 * can matter.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/BatchLine.h"
#include "cli/CommandLine.h"
#include "shared/Utf8.h"

namespace orv {
namespace {

using Args = std::vector<std::string>;

// A complete command line with the given options after the required three.
Args with(Args extra) {
    // GoodInputIsRead checks these same values field by field (1975, 3, 5, period 7, male), so a
    // change here must be made there too.
    Args args = {"--date", "1975-03-05", "--hour", "7", "--sex", "male"};
    // The extra options go last, after a birth that is already complete. A refusal can then only
    // come from the extras or from how they combine with a plain birth.
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

// One refused command line, shared by two tests. The char pointers refer to string literals, which
// outlive the table; a pointer into a temporary string would not.
struct BadCase {
    const char* what;
    Args args;
    const char* named;  // a part of the message that names the problem
};

// The rows mark the edges of what is taken: dates from 1901-01-01 to 2049-12-31, hour periods 1 to
// 13, palaces 1 to 12. The accepted side of these edges is tested elsewhere, for example period 13
// with palace 12 on 2049-12-31 in GoodInputIsRead.
TEST(CommandLine, BadInputFailsWithAMessageNamingIt) {
    // A row that breaks the date, hour or sex spells out its whole command line, since with()
    // would supply a valid one first. When two output forms conflict, the message must mention the
    // one given later: --json then --format list names --format, while --format grid then --json
    // names --json. A missing partner is named rather than the option that needs it, so --view
    // palace alone names --palace.
    const std::vector<BadCase> cases = {
        {"unknown option", with({"--colour"}), "--colour"},
        {"date before 1901", {"--date", "1900-12-31", "--hour", "7", "--sex", "m"}, "--date"},
        {"date after 2049", {"--date", "2050-01-01", "--hour", "7", "--sex", "m"}, "--date"},
        {"29 Feb of a common year",
         {"--date", "2001-02-29", "--hour", "7", "--sex", "m"},
         "--date"},
        {"31 April", {"--date", "1975-04-31", "--hour", "7", "--sex", "m"}, "--date"},
        {"month 13", {"--date", "1975-13-01", "--hour", "7", "--sex", "m"}, "--date"},
        {"day 0", {"--date", "1975-03-00", "--hour", "7", "--sex", "m"}, "--date"},
        {"date without zeros", {"--date", "1975-3-5", "--hour", "7", "--sex", "m"}, "--date"},
        {"date as digits only", {"--date", "19750305", "--hour", "7", "--sex", "m"}, "--date"},
        {"hour 0", {"--date", "1975-03-05", "--hour", "0", "--sex", "m"}, "--hour"},
        {"hour 14", {"--date", "1975-03-05", "--hour", "14", "--sex", "m"}, "--hour"},
        {"hour not a number", {"--date", "1975-03-05", "--hour", "7a", "--sex", "m"}, "--hour"},
        {"sex neither", {"--date", "1975-03-05", "--hour", "7", "--sex", "x"}, "--sex"},
        {"--palace without --view palace", with({"--palace", "3"}), "--palace"},
        {"--view palace without --palace", with({"--view", "palace"}), "--palace"},
        {"--palace outside 1..12", with({"--view", "palace", "--palace", "13"}), "--palace"},
        {"a view with the date source", with({"--source", "date", "--view", "decade"}), "--view"},
        {"unknown view", with({"--view", "weekly"}), "--view"},
        {"unknown source", with({"--source", "list"}), "--source"},
        {"fly levels without a comma", with({"--fly-text", "natal"}), "--fly-text"},
        {"unknown fly level", with({"--fly-text", "natal,month"}), "--fly-text"},
        {"clock without a time", with({"--at", "2026-01-02"}), "--at"},
        {"clock at 24:00", with({"--at", "2026-01-02 24:00"}), "--at"},
        {"clock at negative hours and minutes", with({"--at", "2026-12-22 -9:-9"}), "--at"},
        {"clock with a sign", with({"--at", "2026-12-22 +9:00"}), "--at"},
        {"hour period with a sign",
         {"--date", "1975-03-05", "--hour", "+7", "--sex", "m"},
         "--hour"},
        {"an option missing its value", with({"--name"}), "--name"},
        {"unknown output form", with({"--format", "html"}), "--format"},
        {"output form in capitals", with({"--format", "JSON"}), "--format"},
        {"--format without its value", with({"--format"}), "--format"},
        {"--json against --format list", with({"--json", "--format", "list"}), "--format"},
        {"--format grid against --json", with({"--format", "grid", "--json"}), "--json"},
        {"two forms", with({"--format", "list", "--format", "grid"}), "--format"},
        {"the record as a list", with({"--json-record", "--format", "list"}), "--json-record"},
        {"a batch of records as grids",
         {"--batch", "--json-record", "--format", "grid"},
         "--json-record"},
        {"no sex", {"--date", "1975-03-05", "--hour", "7"}, "--sex"},
        {"nothing at all", {}, "--date"},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after one fails, and c.what in the
    // output tells which row it was.
    for (const BadCase& c : cases) {
        const auto parsed = parseCommandLine(c.args);
        EXPECT_FALSE(parsed.ok()) << c.what;
        // The search is for a substring, so a message can be reworded freely as long as it still
        // contains the named part.
        EXPECT_NE(parsed.error().find(c.named), std::string::npos)
            << c.what << ": '" << parsed.error() << "'";
    }
}

TEST(CommandLine, GoodInputIsRead) {
    const auto plain = parseCommandLine(with({}));
    ASSERT_TRUE(plain.ok()) << plain.error();
    // The reference points into plain, which is a named variable and so lives to the end of the
    // test. Binding it to a member of a temporary result could leave it dangling.
    const CastRequest& r = plain.value().request;
    EXPECT_EQ(r.year, 1975);
    EXPECT_EQ(r.month, 3);
    EXPECT_EQ(r.day, 5);
    EXPECT_EQ(r.hourPeriod, 7);
    EXPECT_EQ(r.sex, Sex::Male);
    EXPECT_EQ(r.source, 0);
    EXPECT_EQ(r.view, 0);
    EXPECT_FALSE(r.flying);
    EXPECT_FALSE(r.flyText);
    EXPECT_FALSE(r.haveClock);
    EXPECT_FALSE(plain.value().form.has_value()) << "no form given: the grid, json in a batch";
    EXPECT_TRUE(plain.value().dataFolder.empty());

    // The options come in a different order from with(), sex first and date third, so this also
    // shows that the order is free. The date, hour and palace sit at their upper limits.
    const auto full = parseCommandLine(
        {"--sex",    "女",          "--hour",      "13",     "--date",           "2049-12-31",
         "--name",   "王小明",      "--view",      "palace", "--palace",         "12",
         "--flying", "--fly-text",  "decade,year", "--at",   "2026-01-02 23:40", "--json",
         "--data",   "/some/folder"});
    ASSERT_TRUE(full.ok()) << full.error();
    const CastRequest& f = full.value().request;
    EXPECT_EQ(f.sex, Sex::Female);
    EXPECT_EQ(f.hourPeriod, 13);
    EXPECT_EQ(f.year, 2049);
    EXPECT_EQ(f.name, "王小明");
    // The views count from 0 for natal to 5 for minor-month, and palace comes after them as 6. The
    // batch test expects the same number.
    EXPECT_EQ(f.view, 6);
    EXPECT_EQ(f.palace, 12);
    EXPECT_TRUE(f.flying);
    EXPECT_TRUE(f.flyText);
    // The levels of --fly-text are numbered natal 0, decade 1, year 2, so "decade,year" reads as 1
    // and 2. The batch test covers the 0 with "natal,decade".
    EXPECT_EQ(f.flyFrom, 1);
    EXPECT_EQ(f.flyTo, 2);
    EXPECT_TRUE(f.haveClock);
    EXPECT_EQ(f.atYear, 2026);
    EXPECT_EQ(f.atMonth, 1);
    EXPECT_EQ(f.atDay, 2);
    EXPECT_EQ(f.atHour, 23);
    EXPECT_EQ(f.atMinute, 40);
    EXPECT_EQ(full.value().form, OutputForm::Json);
    EXPECT_EQ(full.value().dataFolder, "/some/folder");
}

TEST(CommandLine, EveryOutputForm) {
    // Repeating a form is accepted when both mentions agree, as in --json with --format json, or
    // --format list twice. Differing forms are refused in BadInputFailsWithAMessageNamingIt.
    const std::vector<std::pair<Args, OutputForm>> forms = {
        {{"--format", "grid"}, OutputForm::Grid},
        {{"--format", "list"}, OutputForm::List},
        {{"--format", "json"}, OutputForm::Json},
        {{"--json"}, OutputForm::Json},
        {{"--json", "--format", "json"}, OutputForm::Json},
        {{"--format", "list", "--format", "list"}, OutputForm::List},
    };
    for (const auto& [extra, form] : forms) {
        const auto parsed = parseCommandLine(with(extra));
        ASSERT_TRUE(parsed.ok()) << extra.back() << ": " << parsed.error();
        EXPECT_EQ(parsed.value().form, form) << extra.back();
    }
    // A batch needs no date, hour or sex on the command line, so with() is not used here; its
    // options would get the line refused.
    const auto batch = parseCommandLine({"--batch", "--format", "list"});
    ASSERT_TRUE(batch.ok()) << batch.error();
    EXPECT_EQ(batch.value().form, OutputForm::List);
    // The record goes together with --format json, while the table of bad input shows it refused
    // with list and grid.
    EXPECT_TRUE(parseCommandLine({"--json-record", "--format", "json", "--date", "1975-03-05",
                                  "--hour", "7", "--sex", "m"})
                    .ok());
}

TEST(CommandLine, EveryViewAndSexSpelling) {
    // The palace view is left out because it is refused without --palace; GoodInputIsRead covers
    // it.
    const std::vector<std::pair<std::string, int>> views = {
        {"natal", 0}, {"decade", 1},     {"minor", 2},
        {"year", 3},  {"year-month", 4}, {"minor-month", 5},
    };
    for (const auto& [name, index] : views) {
        const auto parsed = parseCommandLine(with({"--view", name}));
        ASSERT_TRUE(parsed.ok()) << name << ": " << parsed.error();
        EXPECT_EQ(parsed.value().request.view, index) << name;
    }
    const std::vector<std::pair<std::string, Sex>> sexes = {
        {"male", Sex::Male},     {"m", Sex::Male},   {"男", Sex::Male},
        {"female", Sex::Female}, {"f", Sex::Female}, {"女", Sex::Female},
    };
    for (const auto& [word, sex] : sexes) {
        // 1901-01-01 with period 1 is the lowest date and hour accepted, so this loop also tests
        // the lower edge, one day after the refused 1900-12-31.
        const auto parsed =
            parseCommandLine({"--date", "1901-01-01", "--hour", "1", "--sex", word});
        ASSERT_TRUE(parsed.ok()) << word << ": " << parsed.error();
        EXPECT_EQ(parsed.value().request.sex, sex) << word;
    }
    // With the date source a view may be absent or natal. Another one, such as decade, is refused
    // in the table of bad input.
    EXPECT_TRUE(parseCommandLine(with({"--source", "date"})).ok());
    EXPECT_TRUE(parseCommandLine(with({"--source", "date", "--view", "natal"})).ok());
}

// For an accepted line, named is an empty string and is not looked at. A refused line needs a real
// piece of text there, because a search for an empty string always succeeds.
struct BatchCase {
    const char* what;
    std::string line;
    bool ok;
    const char* named;  // for a failure, a part of its message
};

// Failures come in two kinds. Text that cannot be read as a JSON object, which includes a valid
// array such as [1,2,3], is reported as "JSON"; an object with a wrong key or value is reported by
// that key. The hour may be a number or text, so 7 and "7" both pass but 7.5 does not, and flying
// must be a JSON truth value, not 1.
TEST(BatchLine, EachLineIsOneRequestOrOneError) {
    // The first three rows and the last one are read again by position after the loop, so add new
    // rows between them. The rows with broken bytes use ordinary literals because a raw string
    // would keep \xff as four plain characters. In the row cut short, \xe7\x8e are the first two
    // of the three bytes that encode 王.
    const std::vector<BatchCase> cases = {
        {"good line", R"({"date":"1975-03-05","hour":7,"sex":"male","name":"王"})", true, ""},
        {"hour as text", R"({"date":"1975-03-05","hour":"7","sex":"f"})", true, ""},
        {"every key",
         R"({"date":"1975-03-05","hour":7,"sex":"m","source":"person",)"
         R"("view":"palace","palace":4,"flying":true,"flyText":"natal,decade",)"
         R"("at":"2026-01-02 10:00"})",
         true, ""},
        {"not JSON", "date=1975-03-05", false, "JSON"},
        {"a JSON array", "[1,2,3]", false, "JSON"},
        {"cut short", R"({"date":"1975-03-05","hour":7)", false, "JSON"},
        {"unknown key", R"({"date":"1975-03-05","hour":7,"sex":"m","colour":"red"})", false,
         "colour"},
        {"bad date", R"({"date":"1975-02-30","hour":7,"sex":"m"})", false, "date"},
        {"hour out of range", R"({"date":"1975-03-05","hour":0,"sex":"m"})", false, "hour"},
        {"hour with a fraction", R"({"date":"1975-03-05","hour":7.5,"sex":"m"})", false, "hour"},
        {"no sex", R"({"date":"1975-03-05","hour":7})", false, "sex"},
        {"palace without its view", R"({"date":"1975-03-05","hour":7,"sex":"m","palace":4})", false,
         "palace"},
        {"view with the date source",
         R"({"date":"1975-03-05","hour":7,"sex":"m","source":"date","view":"year"})", false,
         "view"},
        {"flying not a truth value", R"({"date":"1975-03-05","hour":7,"sex":"m","flying":1})",
         false, "flying"},
        // A line that is not all ASCII has its encoding checked: bytes that are no UTF-8, a
        // character cut short, and such bytes in a key.
        {"a name that is not UTF-8",
         "{\"date\":\"1975-03-05\",\"hour\":7,\"sex\":\"m\",\"name\":\"\xff\xfe\"}", false, "JSON"},
        {"a character cut short",
         "{\"date\":\"1975-03-05\",\"hour\":7,\"sex\":\"m\",\"name\":\"\xe7\x8e\"}", false, "JSON"},
        {"a key that is not UTF-8", "{\"date\":\"1975-03-05\",\"hour\":7,\"sex\":\"m\",\"\xc0\":1}",
         false, "JSON"},
        {"a repeated key, the last one counting",
         R"({"date":"1975-02-30","hour":7,"sex":"m","date":"1975-03-05"})", true, ""},
    };
    for (const BatchCase& c : cases) {
        const auto parsed = parseBatchLine(c.line);
        EXPECT_EQ(parsed.ok(), c.ok) << c.what << ": " << parsed.error();
        // The error text is examined only for rows meant to fail, since an accepted line has no
        // message to search.
        if (!c.ok) {
            EXPECT_NE(parsed.error().find(c.named), std::string::npos)
                << c.what << ": '" << parsed.error() << "'";
        }
    }
    // Row 2 is the one with every key. The loop above shows only that it is accepted; this part
    // checks that its values reached the right fields.
    const auto good = parseBatchLine(cases[2].line);
    ASSERT_TRUE(good.ok());
    const CastRequest& r = good.value();
    EXPECT_EQ(r.view, 6);
    EXPECT_EQ(r.palace, 4);
    EXPECT_TRUE(r.flying);
    EXPECT_TRUE(r.flyText);
    EXPECT_EQ(r.flyFrom, 0);
    EXPECT_EQ(r.flyTo, 1);
    EXPECT_TRUE(r.haveClock);
    EXPECT_EQ(r.atHour, 10);
    EXPECT_EQ(parseBatchLine(cases[0].line).value().name, "王");
    EXPECT_EQ(parseBatchLine(cases[1].line).value().sex, Sex::Female);
    const auto repeated = parseBatchLine(cases.back().line);
    ASSERT_TRUE(repeated.ok());
    // The first date in that line, 1975-02-30, does not exist and would be refused by itself. Day
    // 5 shows that the later 1975-03-05 replaced it before the date was checked.
    EXPECT_EQ(repeated.value().day, 5);
}

}  // namespace
}  // namespace orv

namespace orv {
namespace {

// A birth entered as a lunar date, a clock time or a clock time at a place becomes the
// Gregorian date and hour period cast.
TEST(CommandLine, BirthAsALunarDateAClockTimeOrTrueSolarTime) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int year, month, day, hourPeriod;
    };
    const std::vector<Case> cases = {
        {"a lunar date", {"--lunar-date", "1975-07-15", "--hour", "2"}, 1975, 8, 21, 2},
        {"a leap month", {"--lunar-date", "2001-04-10", "--leap", "--hour", "2"}, 2001, 6, 1, 2},
        {"00:59 is early 子", {"--date", "1975-08-21", "--time", "00:59"}, 1975, 8, 21, 1},
        {"01:00 is 丑", {"--date", "1975-08-21", "--time", "01:00"}, 1975, 8, 21, 2},
        {"22:59 is 亥", {"--date", "1975-08-21", "--time", "22:59"}, 1975, 8, 21, 12},
        {"23:00 is late 子", {"--date", "1975-08-21", "--time", "23:00"}, 1975, 8, 21, 13},
        // Urumqi on Beijing's clock: 00:20 is 22:03 of the day before in solar time.
        {"true solar time moves the date",
         {"--date", "2000-01-10", "--time", "00:20", "--longitude", "87.6", "--zone",
          "Asia/Shanghai"},
         2000,
         1,
         9,
         12},
        // Taipei in the summer of 1975 kept daylight saving: 08:10 is 07:09 solar, 辰.
        {"daylight saving is taken off",
         {"--date", "1975-07-26", "--time", "08:10", "--longitude", "121.5", "--zone",
          "Asia/Taipei"},
         1975,
         7,
         26,
         5},
    };
    for (const Case& c : cases) {
        // The row is const, so its options are copied before --sex is added. The sex has no
        // bearing on the date conversion and is therefore kept out of the table.
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--sex", "m"});
        const auto parsed = parseCommandLine(args);
        ASSERT_TRUE(parsed.ok()) << c.what << ": " << parsed.error();
        const CastRequest& r = parsed.value().request;
        // The extra parentheses are needed: the preprocessor does not treat braces as grouping, so
        // the commas inside would split the macro's arguments. Comparing whole arrays reports all
        // four numbers at once when one is off.
        EXPECT_EQ((std::array{r.year, r.month, r.day, r.hourPeriod}),
                  (std::array{c.year, c.month, c.day, c.hourPeriod}))
            << c.what;
    }
    const auto verbose =
        parseCommandLine({"--lunar-date", "1975-07-15", "--time", "08:10", "--longitude", "121.5",
                          "--zone", "Asia/Taipei", "--sex", "m", "--verbose"});
    ASSERT_TRUE(verbose.ok()) << verbose.error();
    // The steps must show the lunar date as it was entered, not just the Gregorian date it became,
    // and must say that daylight saving played a part.
    EXPECT_NE(verbose.value().birthSteps.find("lunar 1975-07-15"), std::string::npos);
    EXPECT_NE(verbose.value().birthSteps.find("clock 08:10, daylight saving"), std::string::npos);
}

// The text to find follows the kind of mistake. A missing partner is named itself, so a longitude
// alone yields --zone and a place without a time yields --time. An unknown zone is quoted by its
// value, and a longitude out of range is recognised by the word 經度 where one that is no number
// names its option.
TEST(CommandLine, BirthEntriesTheProgramCannotHoldAreRefused) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        const char* named;
    };
    // --leap is blamed only when it has no lunar date to act on. With a lunar date whose leap
    // month does not exist, as in 2002, the message names --lunar-date instead.
    const std::vector<Case> cases = {
        {"a lunar day the table lacks",
         {"--lunar-date", "2002-04-01", "--leap", "--hour", "2"},
         "--lunar-date"},
        {"a lunar date badly written",
         {"--lunar-date", "1975-7-15", "--hour", "2"},
         "--lunar-date"},
        {"both dates",
         {"--date", "1975-08-21", "--lunar-date", "1975-07-15", "--hour", "2"},
         "--lunar-date"},
        {"--leap alone", {"--date", "1975-08-21", "--leap", "--hour", "2"}, "--leap"},
        {"a time of 24:00", {"--date", "1975-08-21", "--time", "24:00"}, "--time"},
        {"both hours", {"--date", "1975-08-21", "--time", "08:00", "--hour", "2"}, "--time"},
        {"an unknown zone",
         {"--date", "1975-08-21", "--time", "08:00", "--longitude", "121", "--zone", "Mars/Base"},
         "Mars/Base"},
        {"a longitude past 180",
         {"--date", "1975-08-21", "--time", "08:00", "--longitude", "181", "--zone", "Asia/Taipei"},
         "經度"},
        {"a longitude that is no number",
         {"--date", "1975-08-21", "--time", "08:00", "--longitude", "east", "--zone",
          "Asia/Taipei"},
         "--longitude"},
        {"a place without a time",
         {"--date", "1975-08-21", "--hour", "2", "--longitude", "121", "--zone", "Asia/Taipei"},
         "--time"},
        {"a longitude without a zone",
         {"--date", "1975-08-21", "--time", "08:00", "--longitude", "121"},
         "--zone"},
        {"a decade without the timeline",
         {"--date", "1975-08-21", "--hour", "2", "--decade", "3"},
         "--timeline"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--sex", "m"});
        const auto parsed = parseCommandLine(args);
        // ASSERT ends the test at the first row wrongly accepted, before the next line asks for an
        // error message that would not exist.
        ASSERT_FALSE(parsed.ok()) << c.what;
        EXPECT_NE(parsed.error().find(c.named), std::string::npos)
            << c.what << ": " << parsed.error();
    }
}

}  // namespace
}  // namespace orv

namespace orv {
namespace {

// The batch key of an option: its name without the dashes, the later words capitalised.
std::string keyOf(const std::string& option) {
    std::string key;
    bool capital = false;
    for (const char c : option.substr(2)) {
        if (c == '-') {
            capital = true;
        } else {
            // The arithmetic shifts a lower-case ASCII letter to its capital, so the character
            // after a dash has to be such a letter; a digit would come out as something else.
            key += capital ? static_cast<char>(c - 'a' + 'A') : c;
            capital = false;
        }
    }
    return key;
}

// A command line's birth as one batch line: each option its key, --leap true.
std::string batchLineOf(const std::vector<std::string>& args) {
    std::string line = "{";
    for (std::size_t i = 0; i < args.size(); ++i) {
        // The line starts as a single brace, so a length above 1 means a pair has already been
        // written and a comma is due.
        if (line.size() > 1) line += ",";
        line.append("\"").append(keyOf(args[i])).append("\":");
        // Taking the value advances i past it, so the loop always resumes at an option. Only
        // --leap is known to stand alone; another option without a value, such as --flying, would
        // swallow the option after it or read past the end.
        line += args[i] == "--leap" ? "true" : "\"" + args[++i] + "\"";
    }
    return line + "}";
}

// Every birth the command line takes, a batch line takes with the same keys and casts the
// same date and hour; every birth it refuses, the line refuses naming the key.
TEST(BatchLine, TakesEveryBirthTheCommandLineTakesAndNamesItsKeysInErrors) {
    const std::vector<std::vector<std::string>> good = {
        {"--lunar-date", "1975-07-15", "--hour", "2"},
        {"--lunar-date", "2001-04-10", "--leap", "--hour", "2"},
        {"--date", "1975-08-21", "--time", "23:00"},
        {"--date", "2000-01-10", "--time", "00:20", "--longitude", "87.6", "--zone",
         "Asia/Shanghai"},
        {"--date", "1975-07-26", "--time", "08:10", "--longitude", "121.5", "--zone",
         "Asia/Taipei"},
        {"--lunar-date", "1975-07-15", "--time", "08:10", "--longitude", "121.5", "--zone",
         "Asia/Taipei"},
    };
    // Each row is taken by value, so adding the sex changes a copy and leaves the table as it is.
    for (std::vector<std::string> args : good) {
        args.insert(args.end(), {"--sex", "m"});
        const auto command = parseCommandLine(args);
        const auto line = parseBatchLine(batchLineOf(args));
        ASSERT_TRUE(command.ok()) << command.error();
        ASSERT_TRUE(line.ok()) << batchLineOf(args) << ": " << line.error();
        const CastRequest& a = command.value().request;
        const CastRequest& b = line.value();
        // The two ways in are compared with each other, not with fixed numbers. An error common to
        // both would pass here; the expected dates for the first five rows are fixed in
        // BirthAsALunarDateAClockTimeOrTrueSolarTime.
        EXPECT_EQ((std::array{a.year, a.month, a.day, a.hourPeriod}),
                  (std::array{b.year, b.month, b.day, b.hourPeriod}))
            << batchLineOf(args);
    }
    // The expected keys include their quotation marks, so a message that merely contains the word
    // time or date does not satisfy the search.
    const struct {
        std::vector<std::string> args;
        std::string named;
    } bad[] = {
        {{"--lunar-date", "2002-04-01", "--leap", "--hour", "2"}, "\"lunarDate\""},
        {{"--date", "1975-08-21", "--lunar-date", "1975-07-15", "--hour", "2"}, "\"lunarDate\""},
        {{"--date", "1975-08-21", "--leap", "--hour", "2"}, "\"leap\""},
        {{"--date", "1975-08-21", "--time", "24:00"}, "\"time\""},
        {{"--date", "1975-08-21", "--time", "08:00", "--hour", "2"}, "\"time\""},
        {{"--date", "1975-08-21", "--time", "08:00", "--longitude", "121", "--zone", "Mars/Base"},
         "Mars/Base"},
        {{"--date", "1975-08-21", "--time", "08:00", "--longitude", "east", "--zone",
          "Asia/Taipei"},
         "\"longitude\""},
        {{"--date", "1975-08-21", "--hour", "2", "--longitude", "121", "--zone", "Asia/Taipei"},
         "\"time\""},
        {{"--date", "1975-08-21", "--time", "08:00", "--longitude", "121"}, "\"zone\""},
        {{"--date", "1975-02-30", "--hour", "2"}, "\"date\""},
        {{"--date", "1975-08-21", "--hour", "2", "--view", "palace"}, "\"palace\""},
        {{"--date", "1975-08-21", "--hour", "2", "--fly-text", "natal"}, "\"flyText\""},
    };
    for (const auto& c : bad) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--sex", "m"});
        const std::string text = batchLineOf(args);
        const auto line = parseBatchLine(text);
        ASSERT_FALSE(line.ok()) << text;
        EXPECT_NE(line.error().find(c.named), std::string::npos) << text << ": " << line.error();
        // This works because no value in the table contains two dashes in a row. A refused value
        // is quoted as written, so a row with such a value would fail here even with a correct
        // message.
        EXPECT_EQ(line.error().find("--"), std::string::npos)
            << text << ": names an option, '" << line.error() << "'";
        EXPECT_EQ(line.error().find("falls outside"), std::string::npos) << line.error();
    }
}

// A refused value is quoted as the line wrote it, even one that looks like an option: only the
// input it was given for is named by its key.
TEST(BatchLine, ARefusedValueIsQuotedAsWritten) {
    // These messages are compared whole, unlike in the other tables, so any change of wording must
    // be made here as well. In the name row the raw string holds a backslash and an n, which the
    // JSON reader turns into a real line break; the message then has to show it as <U+000A>.
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {R"({"date":"--hour","hour":2,"sex":"m"})",
         R"("date" must be an existing date YYYY-MM-DD from 1901-01-01 to 2049-12-31, not '--hour')"},
        {R"({"date":"1975-08-21","hour":2,"sex":"--name"})",
         R"("sex" must be male or female, not '--name')"},
        {R"({"date":"1975-08-21","hour":2,"sex":"m","name":"--date\n"})",
         R"("name" cannot hold a control character, and '--date<U+000A>' holds U+000A)"},
        {R"({"date":"1975-08-21","hour":2,"sex":"m","flyText":"--at,year"})",
         R"("flyText" must be FROM,TO with each natal, decade or year, not '--at,year')"},
        {R"({"date":"1975-08-21","time":"--zone","sex":"m"})",
         R"("time" must be HH:MM, 00:00 to 23:59, not '--zone')"},
        {R"({"date":"1975-08-21","time":"08:00","sex":"m","longitude":"--sex","zone":"Asia/Taipei"})",
         R"("longitude" must be degrees, not '--sex')"},
    };
    for (const auto& c : cases) {
        const auto parsed = parseBatchLine(c.line);
        ASSERT_FALSE(parsed.ok()) << c.line;
        EXPECT_EQ(parsed.error(), c.error) << c.line;
    }
}

// A name with a control character (C0, DEL or C1) is refused on the command line and in a
// batch line, the message naming the character and holding none raw.
TEST(CastRequest, ANameWithAControlCharacterIsRefused) {
    const struct {
        std::string name;
        const char* code;
    } cases[] = {
        {"王\n小明", "U+000A"}, {"\x1b[2J王", "U+001B"},  {std::string("王\0明", 7), "U+0000"},
        {"王\x7f", "U+007F"},   {"王\u0085明", "U+0085"}, {"\u009b31m王", "U+009B"},
        {"王\t明", "U+0009"},
    };
    for (const auto& c : cases) {
        const auto command = parseCommandLine(with({"--name", c.name}));
        ASSERT_FALSE(command.ok()) << c.code;
        EXPECT_NE(command.error().find(c.code), std::string::npos) << command.error();
        // A message that repeated the name unchanged would carry the control character to wherever
        // the message is printed, so the whole text is searched for one.
        EXPECT_FALSE(utf8::firstControlCharacter(command.error())) << c.code;

        std::string escaped;  // the name as a JSON text writes it
        for (const char ch : c.name) {
            char u[8];
            std::snprintf(u, sizeof u, "\\u%04x", static_cast<unsigned char>(ch));
            // JSON does not allow raw characters below 0x20 inside a string, so without the escape
            // the line would fail as bad JSON and the name would never be examined. The cast
            // matters where char is signed: the bytes of 王 would be negative, count as below 0x20
            // and be escaped one by one. DEL and the C1 characters may stand raw in JSON.
            escaped += static_cast<unsigned char>(ch) < 0x20 ? std::string(u) : std::string(1, ch);
        }
        const auto line =
            parseBatchLine(R"({"date":"1975-03-05","hour":7,"sex":"m","name":")" + escaped + "\"}");
        ASSERT_FALSE(line.ok()) << c.code;
        EXPECT_NE(line.error().find(c.code), std::string::npos) << line.error();
        EXPECT_NE(line.error().find("\"name\""), std::string::npos) << line.error();
        EXPECT_FALSE(utf8::firstControlCharacter(line.error())) << c.code;
    }
    // Chinese text, Latin letters and a space are all accepted, so the check does not turn away
    // ordinary names.
    EXPECT_TRUE(parseCommandLine(with({"--name", "王小明 Wang"})).ok());
}

// Each combination whose options cannot all act is refused, saying which.
TEST(CommandLine, OptionsThatCannotActTogetherAreRefused) {
    // The timeline and picture rows carry a full birth from with(), so a missing date cannot be
    // the reason they fail. The batch rows have none, because a batch takes its births from its
    // lines and an option describing one birth is itself the mistake.
    const std::vector<BadCase> cases = {
        {"timeline as JSON", with({"--timeline", "--json"}), "--json"},
        {"timeline as a list", with({"--timeline", "--format", "list"}), "--format list"},
        {"timeline as the record", with({"--timeline", "--json-record"}), "--json-record"},
        {"timeline as a picture", with({"--timeline", "--export", "a.png"}), "--export"},
        {"timeline of a batch", {"--batch", "--timeline"}, "--batch"},
        {"a count as JSON",
         {"--search", "--sex", "m", "--where", "命宮 有 紫微", "--count", "--json"},
         "--count"},
        {"a picture in a text form", with({"--export", "a.png", "--format", "grid"}), "--format"},
        {"a batch with a date", {"--batch", "--date", "1975-03-05"}, "--date"},
        {"a batch with a sex", {"--batch", "--sex", "m"}, "--sex"},
        {"a batch with a name", {"--batch", "--name", "王"}, "--name"},
        {"a batch with a view", {"--batch", "--view", "year"}, "--view"},
        {"a batch with a clock", {"--batch", "--at", "2026-01-02 10:00"}, "--at"},
        {"a batch with a time", {"--batch", "--time", "08:00"}, "--time"},
        {"a batch with flying", {"--batch", "--flying"}, "--flying"},
        {"a batch with verbose", {"--batch", "--verbose"}, "--verbose"},
    };
    for (const BadCase& c : cases) {
        const auto parsed = parseCommandLine(c.args);
        ASSERT_FALSE(parsed.ok()) << c.what;
        EXPECT_NE(parsed.error().find(c.named), std::string::npos)
            << c.what << ": " << parsed.error();
    }
    // These are close neighbours of the refused rows: the timeline is allowed as a grid though not
    // as a list, and a count is allowed without --json. The search passes with a sex and a
    // condition but no date or hour.
    for (const Args& fine : {Args{"--batch", "--json-record"}, Args{"--batch", "--format", "list"},
                             with({"--timeline", "--format", "grid"}),
                             Args{"--search", "--sex", "m", "--where", "局 水二局", "--count"}}) {
        const auto parsed = parseCommandLine(fine);
        EXPECT_TRUE(parsed.ok()) << fine.front() << ": " << parsed.error();
    }
}

// --verbose says when the true solar time moved the birth to another day.
TEST(CommandLine, VerboseSaysWhenSolarTimeMovesTheDate) {
    // None of the command lines in this test passes --verbose, so birthSteps has to be filled
    // whether or not that option is given.
    const auto moved = parseCommandLine({"--date", "2000-01-10", "--time", "00:20", "--longitude",
                                         "87.6", "--zone", "Asia/Shanghai", "--sex", "m"});
    ASSERT_TRUE(moved.ok()) << moved.error();
    EXPECT_NE(moved.value().birthSteps.find("moves the birth to the day before, 2000-01-09"),
              std::string::npos)
        << moved.value().birthSteps;
    // Far east of its zone's meridian, a late evening passes midnight.
    const auto later = parseCommandLine({"--date", "2000-01-10", "--time", "23:40", "--longitude",
                                         "134.9", "--zone", "Asia/Shanghai", "--sex", "m"});
    ASSERT_TRUE(later.ok()) << later.error();
    EXPECT_NE(later.value().birthSteps.find("moves the birth to the day after, 2000-01-11"),
              std::string::npos)
        << later.value().birthSteps;
    // Here 08:10 becomes 07:09 on the same day, so the steps must not speak of a move although the
    // time itself was corrected.
    const auto same = parseCommandLine({"--date", "1975-07-26", "--time", "08:10", "--longitude",
                                        "121.5", "--zone", "Asia/Taipei", "--sex", "m"});
    ASSERT_TRUE(same.ok()) << same.error();
    EXPECT_EQ(same.value().birthSteps.find("moves the birth"), std::string::npos)
        << same.value().birthSteps;
}

}  // namespace
}  // namespace orv
