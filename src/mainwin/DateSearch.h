#pragma once
// 擇日: the calendar searched for the charts of the date source that meet a query. Every
// (day, hour period) of a range is cast as the window's date source casts it, and read in the
// natal view as the window reads it: the birth year's transformations, the patterns (格局) from
// the life palace, and the 忌 report's headings from the natal flying table.
//
// A query is a conjunction of conditions, each written as a few words separated by spaces
// (ASCII or U+3000), every name as the program shows it:
//   <palace> 有 <star> [<brightness>] [<化X>]   a star in a palace (命宮 .. 父母, or 身宮 for the
//                                               body palace), with its brightness word (from
//                                               Mia) and the birth year's transformation
//   格局 <pattern>                              a pattern of the natal view
//   命宮在 <branch>                             the life palace's branch
//   身宮在 <palace>                             the palace that holds the body palace
//   局 <bureau>  or  <bureau>                   the bureau, 木三局 ..
//   <heading>                                   a 忌 report heading, 自化忌 .., present
// A leading 非 negates a condition. English keywords stand for the Chinese ones: has (有),
// pattern (格局), life (命宮在), body (身宮在), bureau (局), not (非).

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ChartRecord.h"
#include "engine/ChartRules.h"
#include "engine/Names.h"
#include "engine/RuleFiles.h"
#include "shared/Outcome.h"
#include "shared/Sex.h"

namespace orv {

enum class ConditionKind { StarInPalace, Pattern, LifeBranch, BodyPalace, Bureau, JiHeading };

struct SearchCondition {
    ConditionKind kind = ConditionKind::Pattern;
    bool negated = false;
    std::string text;  // the condition as written
    // StarInPalace: the palace 1..12, or PalaceGrid::kBodyRow for the body palace; BodyPalace:
    // the palace 1..12 that holds the body palace.
    int palace = 0;
    std::vector<int> stars;  // StarInPalace: the star numbers of the name (some names repeat)
    int level = 0;           // StarInPalace: brightness level 1..7; 0 for any
    int transformation = 0;  // StarInPalace: the birth year's 1 祿 .. 4 忌; 0 for any
    std::string pattern;     // Pattern: the name, as patternRowText gives it
    int branch = 0;          // LifeBranch: 1..12
    int bureau = 0;          // Bureau: BureauElement 1..5
    int rule = 0;            // JiHeading: the report's rule 1..kJiRuleCount
};

struct SearchQuery {
    std::vector<SearchCondition> conditions;
};

// One condition from its words; an unknown name fails with a message that names the word and
// offers the nearest names of its kind.
Outcome<SearchCondition> parseSearchCondition(std::string_view text, const Names& names,
                                              const RuleFiles& rules);
Outcome<SearchQuery> parseSearchQuery(const std::vector<std::string>& conditions,
                                      const Names& names, const RuleFiles& rules);

// The edit distance over characters (code points) of two UTF-8 texts.
int characterDistance(std::string_view a, std::string_view b);

struct SearchRequest {
    std::chrono::year_month_day from{std::chrono::year{1901}, std::chrono::month{1},
                                     std::chrono::day{1}};
    std::chrono::year_month_day to{std::chrono::year{2049}, std::chrono::month{12},
                                   std::chrono::day{31}};
    std::vector<int> hourPeriods;  // 1..13, each cast in this order; empty for all thirteen
    Sex sex = Sex::Male;
    ChartRules rules;  // the schools' rules every chart of the range is cast under
    SearchQuery query;
    unsigned threads = 0;  // workers; 0 for every core but the one that hands matches on
    // Checked once a day by every worker: set, the search stops within a day's casts.
    const std::atomic<bool>* cancel = nullptr;
    // Days done so far, for a progress line; counted up as the days finish.
    std::atomic<std::int64_t>* daysDone = nullptr;
    // False for a search that only counts: the matches come without their evidence.
    bool withEvidence = true;
};

struct SearchMatch {
    std::chrono::year_month_day date;
    int hourPeriod = 0;
    DateRecord dateState;  // the converted date: the lunar date and its leap flag
    BirthTable birth;      // the four pillars and the lunar date as the chart reads them
    // What each condition found, in the query's order ("命宮 紫微(廟)化祿", "明珠出海",
    // "無自化忌" ..).
    std::vector<std::string> evidence;
    bool operator==(const SearchMatch&) const = default;
};

// How a search ended.
struct SearchSummary {
    std::int64_t chartsCast = 0;
    std::int64_t matchCount = 0;  // the matches handed on
    bool cancelled = false;       // by the request's flag, or by the sink's answer
    // What went wrong in a worker (out of memory, an exception): the search stopped there, the
    // matches handed on before it stand. Empty when nothing went wrong.
    std::string failure;
};

struct SearchResult {
    std::vector<SearchMatch> matches;  // in date order, the hour periods in the request's order
    std::int64_t chartsCast = 0;
    bool cancelled = false;
    std::string failure;  // as SearchSummary's
};

// Takes each match as the search hands it on; false stops the search. Called one match at a
// time, on the thread that runs the search, while the workers go on searching.
using MatchSink = std::function<bool(SearchMatch&&)>;

// Days in the range, both ends counted; 0 when `to` comes before `from`.
std::int64_t searchDayCount(const SearchRequest& request);

// Searches the range, handing the matches on in date order (the hour periods in the request's
// order) as the blocks of days before them are done; the matches are the same for any number
// of threads. The matches kept while an earlier block is still being searched stay within a
// few megabytes: a worker that gets that far ahead waits. The range is clamped to the
// calendar's 1901-01-01 .. 2049-12-31.
SearchSummary searchDatesInOrder(const SearchRequest& request, const Names& names,
                                 const RuleFiles& rules, const MatchSink& sink);

// The same search for output that is text alone: each match's text is made by `text` on the
// worker that found it (so `text` must be safe to call from several threads at once), and the
// texts are handed on to the sink in the matches' order, on the calling thread. A match's
// evidence is freed where it was made, and the workers go on while the sink writes.
using MatchText = std::function<std::string(const SearchMatch&)>;
using TextSink = std::function<bool(std::string&&)>;
SearchSummary searchDateTextsInOrder(const SearchRequest& request, const Names& names,
                                     const RuleFiles& rules, const MatchText& text,
                                     const TextSink& sink);

// searchDatesInOrder with every match gathered: for a range whose matches fit in memory.
SearchResult searchDates(const SearchRequest& request, const Names& names, const RuleFiles& rules);

// What the natal view of the date source shows of a chart cast already: the pattern names in
// the order found, and the 忌 report's rules that fire, in order.
struct NatalReading {
    std::vector<std::string> patterns;
    std::vector<int> jiRules;
};
NatalReading readNatalView(const ChartRecord& chart, const Names& names);

}  // namespace orv
