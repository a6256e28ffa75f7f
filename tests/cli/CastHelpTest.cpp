/*
 * Checks that parseCommandLine answers --help and --version even when the other arguments are
 * incomplete or wrong, and that an ordinary cast sets neither flag. The version and usage texts
 * are checked apart from the parsing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/Usage.h"
#include "shared/Version.h"

namespace orv {
namespace {

using Args = std::vector<std::string>;

TEST(HelpAndVersion, AreAnsweredBeforeAnyOtherOptionIsRead) {
    // The flag counts wherever it stands: before an unknown option, after a bad date or beside
    // --batch. With --version and --help together, help must be set.
    const std::vector<Args> helps = {
        {"--help"},
        {"--date", "1975-03-05", "--hour", "7", "--sex", "m", "--help"},
        {"--date", "1900-01-01", "--help"},  // a bad date after it or before it
        {"--help", "--colour"},
        {"--batch", "--help"},
        {"--version", "--help"},
    };
    for (const Args& args : helps) {
        const auto parsed = parseCommandLine(args);
        ASSERT_TRUE(parsed.ok()) << args.front() << ": " << parsed.error();
        EXPECT_TRUE(parsed.value().help) << args.size() << " arguments";
    }
    // Hour 99 must not turn the version request into an error, and help must stay unset.
    for (const Args& args : {Args{"--version"}, Args{"--hour", "99", "--version"}}) {
        const auto parsed = parseCommandLine(args);
        ASSERT_TRUE(parsed.ok()) << parsed.error();
        EXPECT_TRUE(parsed.value().version);
        EXPECT_FALSE(parsed.value().help);
    }
}

TEST(HelpAndVersion, ACastIsNeitherHelpNorVersion) {
    const auto parsed = parseCommandLine({"--date", "1975-03-05", "--hour", "7", "--sex", "m"});
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    EXPECT_FALSE(parsed.value().help);
    EXPECT_FALSE(parsed.value().version);
    // Only the whole argument asks: a name or a longer option that starts with it does not.
    EXPECT_FALSE(parseCommandLine({"--helpful"}).ok());
    EXPECT_FALSE(parseCommandLine({"--versions"}).ok());
}

TEST(HelpAndVersion, TheVersionLineIsTheProgramAndTheProjectVersion) {
    EXPECT_EQ(castVersionText(), std::string("orvane-cast ") + kOrvaneVersion + "\n");
}

TEST(HelpAndVersion, TheUsageStartsWithHowToCallTheProgram) {
    const std::string usage = castUsageText();
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the text begins with these words.
    EXPECT_EQ(usage.rfind("Usage: orvane-cast ", 0), 0u);
    EXPECT_EQ(usage.back(), '\n');
}

}  // namespace
}  // namespace orv
