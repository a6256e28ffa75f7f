// --rule on the command line and "rules" in a batch line: read into the request, refused with
// the choices named, and handed on to the desktop program unchanged.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "casting/RequestOptions.h"
#include "cli/BatchLine.h"
#include "cli/CommandLine.h"
#include "cli/SearchCommand.h"
#include "support/TestData.h"

namespace orv {
namespace {

using Args = std::vector<std::string>;

// The birth options come first and the extra ones after them, so a test spells out just the
// options it is about. With nothing extra the line is still a complete request, which the test of
// the default rules relies on.
Args with(Args extra) {
    Args args = {"--date", "2025-01-30", "--hour", "7", "--sex", "male"};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

TEST(RuleOption, EachRuleGivenIsInTheRequestAndTheLastOfAKeyHolds) {
    // The key leap is given twice, first as next and then as split, and Split is what the request
    // must hold. The third rule has its key and its choice in Chinese and must read as
    // LifeMaster::LifePalace.
    const auto read = parseCommandLine(with({"--rule", "year=new-year", "--rule", "leap=next",
                                             "--rule", "命主=命宮", "--rule", "leap=split"}));
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_TRUE(read.value().request.rules == (ChartRules{.year = YearBoundary::NewYear,
                                                          .leap = LeapMonth::Split,
                                                          .lifeMaster = LifeMaster::LifePalace}));
    // Without --rule the request holds a default-made ChartRules, so the rules not named in the
    // expected value above are the defaults too.
    const auto plain = parseCommandLine(with({}));
    EXPECT_TRUE(plain.value().request.rules == ChartRules{});
}

TEST(RuleOption, AnUnknownRuleOrChoiceIsRefusedNamingTheChoices) {
    struct Case {
        Args args;
        const char* named;
    };
    // The first three cases add to a complete birth. The --batch and --search cases are modes of
    // their own, so they give their whole argument list and do not go through with().
    const Case cases[] = {
        {with({"--rule", "year=lunar"}), "--rule year must be start-of-spring or new-year"},
        {with({"--rule", "school=zhongzhou"}),
         "the rules are year, late-zi, leap, life-master or branch-gods"},
        {with({"--rule", "leap"}), "--rule must be KEY=VALUE"},
        {{"--batch", "--rule", "year=new-year"}, "--rule does not go with --batch"},
        {{"--search", "--sex", "m", "--where", "命宮 有 紫微", "--rule", "year=old"},
         "--rule year must be start-of-spring or new-year"},
    };
    for (const Case& c : cases) {
        const auto read = parseCommandLine(c.args);
        ASSERT_FALSE(read.ok()) << c.named;
        // The named text has to stand somewhere in the message, not be the whole of it, so words
        // around it may change without breaking the test.
        EXPECT_NE(read.error().find(c.named), std::string::npos) << read.error();
    }
}

// The search casts every chart of its range under the rules given.
TEST(RuleOption, TheSearchTakesTheRulesGiven) {
    const auto read = parseCommandLine({"--search", "--sex", "m", "--where", "命宮 有 紫微",
                                        "--rule", "year=new-year", "--rule", "命主=命宮"});
    ASSERT_TRUE(read.ok()) << read.error();
    // The rules pass through two steps here, from the arguments to the command and from the
    // command to the search request. Losing them in either one fails the comparison below.
    const auto request = searchRequestOf(read.value(), test::shippedNames(), test::shippedRules());
    ASSERT_TRUE(request.ok()) << request.error();
    EXPECT_TRUE(request.value().rules ==
                (ChartRules{.year = YearBoundary::NewYear, .lifeMaster = LifeMaster::LifePalace}));
}

TEST(RuleOption, ABatchLinesRulesAreReadAsTheOptionIs) {
    // One object mixes an English key and choice with a Chinese pair: 晚子 with 當日 must read as
    // LateZi::SameDay. The rules the line leaves out keep their defaults.
    const auto read = parseBatchLine(
        R"({"date":"2025-01-30","hour":7,"sex":"male","rules":{"year":"new-year","晚子":"當日"}})");
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_TRUE(read.value().rules ==
                (ChartRules{.year = YearBoundary::NewYear, .lateZi = LateZi::SameDay}));

    struct Case {
        const char* line;
        const char* named;
    };
    // The four cases are a known rule with an unknown choice, an unknown rule, a choice that is a
    // number, and the option's own KEY=VALUE text where an object belongs.
    const Case cases[] = {
        {R"({"date":"2025-01-30","hour":7,"sex":"m","rules":{"leap":"half"}})",
         R"("rules" leap must be previous, split or next (閏月=前月|月中分|後月), not 'half')"},
        {R"({"date":"2025-01-30","hour":7,"sex":"m","rules":{"colour":"red"}})",
         R"("rules" has no rule 'colour')"},
        {R"({"date":"2025-01-30","hour":7,"sex":"m","rules":{"year":1}})",
         R"("rules" year must be a text)"},
        {R"({"date":"2025-01-30","hour":7,"sex":"m","rules":"year=new-year"})",
         R"("rules" must be an object)"},
    };
    for (const Case& c : cases) {
        const auto bad = parseBatchLine(c.line);
        ASSERT_FALSE(bad.ok()) << c.line;
        EXPECT_NE(bad.error().find(c.named), std::string::npos) << bad.error();
    }
}

// orvane-cast --export hands the request on as options: the rules go with it.
TEST(RuleOption, TheDesktopProgramReadsTheRulesGiven) {
    // All five rules are given at once. One that requestOptions left out would come back as its
    // default, which the comparison of whole requests shows wherever the choice given is another.
    const auto command = parseCommandLine(
        with({"--rule", "year=new-year", "--rule", "late-zi=same-day", "--rule", "leap=next",
              "--rule", "life-master=life-palace", "--rule", "branch-gods=main-qi"}));
    ASSERT_TRUE(command.ok()) << command.error();
    const auto read = parseRequestOptions(requestOptions(command.value().request));
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_TRUE(read.value() == command.value().request);
}

}  // namespace
}  // namespace orv
