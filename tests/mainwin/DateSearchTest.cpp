#include "mainwin/DateSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <new>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "MainWinFixtures.h"
#include "flying/JiReport.h"

namespace orv {
namespace {
using namespace std::chrono;

// The window's pattern captions split into names.
std::vector<std::string> splitNames(const std::string& text) {
    std::vector<std::string> names;
    const std::string space = "\u3000";
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(space, from)) != std::string::npos;) {
        // Two separators in a row give at == from, so no empty name is stored; a caption that
        // begins with a separator is handled the same way.
        if (at > from) names.push_back(text.substr(from, at - from));
        from = at + space.size();
    }
    // The last name has no separator after it, so the loop leaves it for this line.
    if (from < text.size()) names.push_back(text.substr(from));
    return names;
}

// The "<<…>>" headings of the window's text pane, as rule numbers.
std::vector<int> headingRules(const std::string& text) {
    std::vector<int> rules;
    for (std::size_t at = 0; (at = text.find("<<", at)) != std::string::npos;) {
        const std::size_t end = text.find(">>", at);
        // The length takes in both pairs of marks: with "<<" at 0 and ">>" at 4 it is 4 + 2 - 0 =
        // 6 bytes, the form jiHeading is compared in.
        const std::string heading = text.substr(at, end + 2 - at);
        // Stays 0 when no rule has this heading. The check below then reports the text, and the 0
        // still goes into the list, so the caller's comparison fails too.
        int rule = 0;
        for (int n = 1; n <= kJiRuleCount; ++n) {
            if (jiHeading(n) == heading) rule = n;
        }
        EXPECT_NE(rule, 0) << heading;
        rules.push_back(rule);
        at = end + 2;
    }
    return rules;
}

TEST(DateSearch, ReadsTheNatalViewAsTheWindowShowsIt) {
    // The fixed seed repeats the same draws from run to run, so a failing date can be looked at
    // again.
    std::mt19937 random(20270101);
    const sys_days first{year{1901} / 1 / 1};
    const sys_days last{year{2049} / 12 / 31};
    // The distribution includes both its ends, so the largest offset lands on the last day itself.
    std::uniform_int_distribution<int> day(0, static_cast<int>((last - first).count()));
    std::uniform_int_distribution<int> hour(1, 13);
    int withPatterns = 0, withHeadings = 0;
    for (int i = 0; i < 300; ++i) {
        const year_month_day d{first + days{day(random)}};
        const int y = static_cast<int>(d.year());
        const int m = static_cast<int>(static_cast<unsigned>(d.month()));
        const int dd = static_cast<int>(static_cast<unsigned>(d.day()));
        const int h = hour(random);
        const int sex = i % 2;
        // The model gets its chart through clicks and the date bar, the record below from a direct
        // cast. Both must receive the same five values or the comparison is meaningless.
        const MainWindowModel model = test::dateChart(y, m, dd, h, sex);
        const ChartRecord chart = test::castOf(y, m, dd, h, sex);
        const NatalReading reading = readNatalView(chart, test::shippedNames());
        // The names of Label7 come before those of Label8, and the comparison below depends on
        // that order, not only on the set of names.
        std::vector<std::string> shown = splitNames(model.state().Label7);
        for (std::string& name : splitNames(model.state().Label8)) shown.push_back(name);
        const std::string where = std::to_string(y) + "-" + std::to_string(m) + "-" +
                                  std::to_string(dd) + " hour " + std::to_string(h);
        EXPECT_EQ(reading.patterns, shown) << where;
        EXPECT_EQ(reading.jiRules, headingRules(model.state().Text1)) << where;
        withPatterns += shown.empty() ? 0 : 1;
        withHeadings += reading.jiRules.empty() ? 0 : 1;
    }
    // The comparison means something only when the charts show patterns and headings.
    EXPECT_GT(withPatterns, 100);
    EXPECT_GT(withHeadings, 100);
}

}  // namespace
}  // namespace orv

namespace orv {
namespace {

SearchRequest january2027(std::vector<std::string> where, unsigned threads = 1) {
    SearchRequest r;
    r.from = std::chrono::year{2027} / 1 / 1;
    // Both ends of the range are searched: the chart count expected further down is that of 31
    // full days.
    r.to = std::chrono::year{2027} / 1 / 31;
    r.sex = Sex::Female;
    r.threads = threads;
    auto query = parseSearchQuery(where, test::shippedNames(), test::shippedRules());
    // A fatal assertion cannot be used in a function that returns a value. A query that does not
    // parse is therefore reported here, and the request goes back with its default query.
    EXPECT_TRUE(query.ok()) << query.error();
    if (query.ok()) r.query = std::move(query).value();
    return r;
}

std::vector<std::string> datesOf(const SearchResult& result) {
    std::vector<std::string> out;
    for (const SearchMatch& m : result.matches) {
        // The date is padded and the hour period is not, as in "2027-01-05 5". Expected strings
        // must follow that form exactly.
        char text[32];
        std::snprintf(text, sizeof text, "%04d-%02u-%02u %d", static_cast<int>(m.date.year()),
                      static_cast<unsigned>(m.date.month()), static_cast<unsigned>(m.date.day()),
                      m.hourPeriod);
        out.emplace_back(text);
    }
    return out;
}

SearchResult run(const SearchRequest& r) {
    return searchDates(r, test::shippedNames(), test::shippedRules());
}

// Read off the charts' records: on these (day, period) of January 2027, a woman's life
// palace stands on 申 or 寅 with 紫微 (旺) and 天府 on that branch; 2027-01-05 period 5 has its
// life palace on 申, 紫微 level 4 (旺) and 天府 level 3 (利) there, the body palace on 辰 with
// 財帛, the bureau 火六局. Period 4 of the same day has 紫微 on 申 but the life palace on 酉, and
// 2027-01-06 period 5 has the life palace on 申 but 紫微 on 巳.
TEST(DateSearch, FindsTheChartsWhoseLifePalaceHoldsZiweiAndTianfu) {
    const SearchResult found = run(january2027({"命宮 有 紫微", "命宮 有 天府"}));
    EXPECT_EQ(datesOf(found), (std::vector<std::string>{"2027-01-05 5", "2027-01-10 12",
                                                        "2027-01-12 12", "2027-01-21 6"}));
    ASSERT_FALSE(found.matches.empty());
    const SearchMatch& first = found.matches[0];
    // The evidence has one entry for each condition, in the order of the query, with the
    // brightness word of the star added.
    EXPECT_EQ(first.evidence, (std::vector<std::string>{"命宮 紫微(旺)", "命宮 天府(利)"}));
    EXPECT_EQ(first.birth.lunarMonth(), 11);
    EXPECT_EQ(first.birth.lunarDay(), 28);
    // All 13 hour periods of each day are cast, 403 charts in all, although only four of them
    // match.
    EXPECT_EQ(found.chartsCast, 31 * 13);

    // The brightness words cut the four dates above to two. The conditions also stand in the
    // opposite order here, which must not matter.
    const auto withBrightness = datesOf(run(january2027({"命宮 有 天府 利", "命宮 有 紫微 旺"})));
    EXPECT_EQ(withBrightness, (std::vector<std::string>{"2027-01-05 5", "2027-01-21 6"}));
    EXPECT_TRUE(run(january2027({"命宮 有 天府 廟", "命宮在 申"})).matches.empty());
    // Only single dates are looked up from here on, since other charts of the month may meet these
    // conditions as well.
    const auto placed = datesOf(run(january2027({"命宮 有 紫微", "身宮在 財帛", "局 火六局"})));
    EXPECT_NE(std::ranges::find(placed, "2027-01-05 5"), placed.end());
    EXPECT_EQ(std::ranges::find(placed, "2027-01-21 6"), placed.end())
        << "its body palace stands on 午";
    // Only the bureau differs from the query before, so it alone can drop the date. It is also
    // written without the leading 局, and january2027 checks that this form parses.
    const auto water = datesOf(run(january2027({"命宮 有 紫微", "身宮在 財帛", "水二局"})));
    EXPECT_EQ(std::ranges::find(water, "2027-01-05 5"), water.end());
}

TEST(DateSearch, ANegatedConditionDropsTheMatch) {
    const auto both = datesOf(run(january2027({"命宮 有 紫微", "命宮 有 天府"})));
    const auto ziwei = datesOf(run(january2027({"命宮 有 紫微"})));
    const auto notTianfu = datesOf(run(january2027({"命宮 有 紫微", "非 命宮 有 天府"})));
    // The negated query must take exactly the rest: the sizes add up, and the loop below shows
    // that each date of the first list is in the second and not in the third.
    EXPECT_EQ(ziwei.size(), both.size() + notTianfu.size());
    for (const std::string& d : both) {
        EXPECT_NE(std::ranges::find(ziwei, d), ziwei.end()) << d;
        EXPECT_EQ(std::ranges::find(notTianfu, d), notTianfu.end()) << d;
    }
    // The English words has and not must give the same result as 有 and 非.
    const auto english = datesOf(run(january2027({"命宮 has 紫微", "not 命宮 has 天府"})));
    EXPECT_EQ(english, notTianfu);
}

// 2027-01-10 period 12 shows 權煞入廟 in the window; 2027-01-06 period 5 shows 機月同梁.
TEST(DateSearch, FindsAPatternOfTheNatalView) {
    const auto found = datesOf(run(january2027({"格局 權煞入廟", "命宮 有 紫微"})));
    EXPECT_NE(std::ranges::find(found, "2027-01-10 12"), found.end());
    // This date meets the 紫微 condition, as the first search shows, so only the pattern condition
    // can have removed it.
    EXPECT_EQ(std::ranges::find(found, "2027-01-05 5"), found.end());
    // Here the pattern is named without the leading 格局.
    const auto jiyue = datesOf(run(january2027({"機月同梁", "命宮在 申"})));
    EXPECT_NE(std::ranges::find(jiyue, "2027-01-06 5"), jiyue.end());
}

// Two 忌 conditions, one negated, find exactly the charts whose report in the window's text
// pane (the date source, natal view) has the one heading and not the other.
TEST(DateSearch, JiConditionsFindTheChartsWhoseReportShowsTheirHeadings) {
    SearchRequest r = january2027({"祿來忌", "非 糾纏忌"});
    r.to = std::chrono::year{2027} / 1 / 12;
    std::vector<std::string> shown;
    for (int day = 1; day <= 12; ++day) {
        for (int hour = 1; hour <= 13; ++hour) {
            const std::string text = test::dateChart(2027, 1, day, hour, 0).state().Text1;
            if (text.find(jiHeading(10)) == std::string::npos ||
                text.find(jiHeading(15)) != std::string::npos)
                continue;
            char date[32];
            std::snprintf(date, sizeof date, "2027-01-%02d %d", day, hour);
            shown.emplace_back(date);
        }
    }
    const SearchResult found = run(r);
    EXPECT_EQ(datesOf(found), shown);
    EXPECT_FALSE(shown.empty());
    ASSERT_FALSE(found.matches.empty());
    EXPECT_EQ(found.matches[0].evidence, (std::vector<std::string>{"祿來忌", "無糾纏忌"}));
}

TEST(DateSearch, OneThreadAndEightFindTheSame) {
    SearchRequest r = january2027({"命宮 有 紫微", "非 自化忌"});
    // A whole year gives the threads enough days to share; the check for more than 50 matches
    // keeps two nearly empty results from passing as agreement.
    r.to = std::chrono::year{2027} / 12 / 31;
    const SearchResult one = run(r);
    r.threads = 8;
    const SearchResult eight = run(r);
    EXPECT_GT(one.matches.size(), 50u);
    // The vectors are compared element by element, so eight threads must also deliver the matches
    // in the same order as one.
    EXPECT_EQ(one.matches, eight.matches);
    EXPECT_EQ(one.chartsCast, eight.chartsCast);
}

TEST(DateSearch, AnUnknownNameIsNamedWithTheNearest) {
    const auto star =
        parseSearchQuery({"命宮 有 紫薇"}, test::shippedNames(), test::shippedRules());
    ASSERT_FALSE(star.ok());
    EXPECT_NE(star.error().find("unknown star '紫薇'"), std::string::npos) << star.error();
    EXPECT_NE(star.error().find("nearest: 紫微"), std::string::npos) << star.error();
    const auto palace =
        parseSearchCondition("命官 有 紫微", test::shippedNames(), test::shippedRules());
    ASSERT_FALSE(palace.ok());
    EXPECT_NE(palace.error().find("nearest: 命宮"), std::string::npos) << palace.error();
    // The name stands behind a negation, and the suggestion must still be found for the name
    // alone.
    const auto heading =
        parseSearchCondition("非 自化記", test::shippedNames(), test::shippedRules());
    ASSERT_FALSE(heading.ok());
    EXPECT_NE(heading.error().find("nearest: 自化忌"), std::string::npos) << heading.error();
    EXPECT_FALSE(
        parseSearchCondition("格局 明珠出", test::shippedNames(), test::shippedRules()).ok());
    // The distance counts characters, not bytes: 薇 and 微 differ in all three of their UTF-8 bytes
    // but count as one.
    EXPECT_EQ(characterDistance("紫薇", "紫微"), 1);
    EXPECT_EQ(characterDistance("abc", ""), 3);
}

// A known word given twice is a word too many, not an unknown one.
TEST(DateSearch, AWordGivenTwiceIsSaidToBeGivenTwice) {
    const struct {
        const char* condition;
        const char* said;
    } cases[] = {
        {"命宮 有 紫微 廟 廟", "a second brightness '廟'"},
        {"命宮 有 紫微 廟 旺", "a second brightness '旺'"},
        {"命宮 有 紫微 化祿 化權", "a second transformation '化權'"},
        {"命宮 有 紫微 化科 廟 化科", "a second transformation '化科'"},
    };
    for (const auto& c : cases) {
        const auto parsed =
            parseSearchCondition(c.condition, test::shippedNames(), test::shippedRules());
        ASSERT_FALSE(parsed.ok()) << c.condition;
        EXPECT_NE(parsed.error().find(c.said), std::string::npos) << parsed.error();
        EXPECT_EQ(parsed.error().find("unknown"), std::string::npos) << parsed.error();
    }
}

// The matches handed on one at a time come in the order of one thread's search, whatever the
// number of workers and however slowly the sink takes them.
TEST(DateSearch, MatchesAreHandedOnInDateOrderAsTheyAreFound) {
    SearchRequest r = january2027({"命宮 有 紫微"});
    r.to = std::chrono::year{2027} / 6 / 30;
    const SearchResult one = run(r);
    ASSERT_GT(one.matches.size(), 30u);
    r.threads = 8;
    std::vector<SearchMatch> streamed;
    const SearchSummary summary =
        searchDatesInOrder(r, test::shippedNames(), test::shippedRules(), [&](SearchMatch&& m) {
            if (streamed.size() % 7 == 0) std::this_thread::sleep_for(milliseconds(1));
            streamed.push_back(std::move(m));
            return true;
        });
    EXPECT_EQ(streamed, one.matches);
    EXPECT_EQ(summary.matchCount, static_cast<std::int64_t>(one.matches.size()));
    EXPECT_EQ(summary.chartsCast, one.chartsCast);
    EXPECT_FALSE(summary.cancelled);
    EXPECT_TRUE(summary.failure.empty());

    r.withEvidence = false;
    std::vector<SearchMatch> bare;
    searchDatesInOrder(r, test::shippedNames(), test::shippedRules(), [&](SearchMatch&& m) {
        EXPECT_TRUE(m.evidence.empty());
        bare.push_back(std::move(m));
        return true;
    });
    ASSERT_EQ(bare.size(), one.matches.size());
    for (std::size_t i = 0; i < bare.size(); ++i) {
        EXPECT_EQ(bare[i].date, one.matches[i].date);
        EXPECT_EQ(bare[i].hourPeriod, one.matches[i].hourPeriod);
    }
}

// The texts made on the workers come out in the matches' order, on one worker or many, and a
// worker's failure in making one ends the search with its message.
TEST(DateSearch, TextsMadeOnTheWorkersComeOutInTheMatchesOrder) {
    SearchRequest r = january2027({"命宮 有 紫微"});
    r.to = std::chrono::year{2027} / 6 / 30;
    const SearchResult all = searchDates(r, test::shippedNames(), test::shippedRules());
    ASSERT_GT(all.matches.size(), 50u);
    const auto textOf = [](const SearchMatch& m) {
        return test::isoDate(m.date) + " " + std::to_string(m.hourPeriod) + " " + m.evidence[0];
    };
    for (const unsigned threads : {1u, 8u}) {
        SCOPED_TRACE(threads);
        r.threads = threads;
        std::vector<std::string> texts;
        const SearchSummary summary = searchDateTextsInOrder(
            r, test::shippedNames(), test::shippedRules(), textOf, [&](std::string&& text) {
                texts.push_back(std::move(text));
                return true;
            });
        ASSERT_EQ(texts.size(), all.matches.size());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(texts[i], textOf(all.matches[i])) << i;
        }
        EXPECT_EQ(summary.matchCount, static_cast<std::int64_t>(texts.size()));

        const SearchSummary failed = searchDateTextsInOrder(
            r, test::shippedNames(), test::shippedRules(),
            [](const SearchMatch&) -> std::string { throw std::runtime_error("no room"); },
            [](std::string&&) { return true; });
        EXPECT_EQ(failed.failure, "no room");
        EXPECT_EQ(failed.matchCount, 0);
    }
}

// A sink that says no stops the search; one that throws ends it with a message, on one
// worker or many, and nothing after the failure is handed on.
TEST(DateSearch, ASinkThatStopsOrFailsEndsTheSearch) {
    SearchRequest r = january2027({"命宮 有 紫微"});
    r.from = std::chrono::year{1901} / 1 / 1;
    r.to = std::chrono::year{2049} / 12 / 31;
    for (const unsigned threads : {1u, 8u}) {
        SCOPED_TRACE(threads);
        r.threads = threads;
        int taken = 0;
        const SearchSummary stopped =
            searchDatesInOrder(r, test::shippedNames(), test::shippedRules(),
                               [&](SearchMatch&&) { return ++taken < 5; });
        EXPECT_EQ(taken, 5);
        EXPECT_EQ(stopped.matchCount, 5);
        EXPECT_TRUE(stopped.cancelled);
        EXPECT_LT(stopped.chartsCast, searchDayCount(r) * 13 / 2);

        const struct {
            std::exception_ptr thrown;
            const char* said;
        } failures[] = {
            {std::make_exception_ptr(std::bad_alloc()), "out of memory"},
            {std::make_exception_ptr(std::runtime_error("the disk went away")),
             "the disk went away"},
        };
        for (const auto& f : failures) {
            int handed = 0;
            const SearchSummary failed = searchDatesInOrder(
                r, test::shippedNames(), test::shippedRules(), [&](SearchMatch&&) -> bool {
                    if (++handed == 3) std::rethrow_exception(f.thrown);
                    return true;
                });
            EXPECT_EQ(failed.failure, f.said);
            EXPECT_EQ(handed, 3);
            EXPECT_LT(failed.chartsCast, searchDayCount(r) * 13 / 2);
        }
    }
}

// Born 2025-01-30, after 正月初一 and before 立春: a 甲 year by today's rule, whose 化祿 is
// 廉貞, and an 乙 year from 正月初一, whose 化祿 is 天機. Each of the day's thirteen charts holds
// its 化祿 star in exactly one palace, so over the twelve palaces the one rule finds every
// chart and the other none.
TEST(DateSearch, CastsEveryChartUnderTheRulesGiven) {
    const auto foundInAnyPalace = [](const char* starWithLu, const ChartRules& rules) {
        int found = 0;
        for (int p = 1; p <= 12; ++p) {
            SearchRequest r = january2027({test::shippedNames().palace(p) + " 有 " + starWithLu});
            r.from = r.to = std::chrono::year{2025} / 1 / 30;
            r.rules = rules;
            for (const SearchMatch& m : run(r).matches) {
                EXPECT_EQ(m.birth.yearStem(),
                          rules == ChartRules{} ? Stem::fromNumber(1) : Stem::fromNumber(2));
                ++found;
            }
        }
        return found;
    };
    const ChartRules newYear{.year = YearBoundary::NewYear};
    EXPECT_EQ(foundInAnyPalace("廉貞 化祿", ChartRules{}), 13);
    EXPECT_EQ(foundInAnyPalace("天機 化祿", ChartRules{}), 0);
    EXPECT_EQ(foundInAnyPalace("廉貞 化祿", newYear), 0);
    EXPECT_EQ(foundInAnyPalace("天機 化祿", newYear), 13);
}

TEST(DateSearch, CancellingStopsEarly) {
    std::atomic<bool> cancel{false};
    std::atomic<std::int64_t> done{0};
    SearchRequest r = january2027({"命宮 有 紫微"}, 4);
    // The range covers 149 years, over 54,000 days, so the search cannot be nearly finished when
    // the cancel arrives after about 100 days.
    r.from = std::chrono::year{1901} / 1 / 1;
    r.to = std::chrono::year{2049} / 12 / 31;
    r.cancel = &cancel;
    r.daysDone = &done;
    // Declared after the two atomics it refers to, the thread is joined before they are destroyed.
    // Its loop ends only because the search counts finished days in done.
    std::jthread stopper([&] {
        while (done.load() < 100) std::this_thread::yield();
        cancel = true;
    });
    const auto start = std::chrono::steady_clock::now();
    const SearchResult result = run(r);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(result.cancelled);
    // Half the range is a loose limit on purpose, since days go on being finished between the
    // hundredth one and the moment the workers notice the flag.
    EXPECT_LT(done.load(), searchDayCount(r) / 2);
    EXPECT_LT(result.chartsCast, searchDayCount(r) * 13 / 2);
    EXPECT_LT(took, std::chrono::seconds(20));
}

}  // namespace
}  // namespace orv
