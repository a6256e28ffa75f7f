#include "mainwin/DateSearch.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <iterator>
#include <map>
#include <mutex>
#include <new>
#include <optional>
#include <thread>

#include "calendar/LunarCalendar.h"
#include "engine/Casting.h"
#include "flying/JiReport.h"
#include "patterns/Patterns.h"
#include "shared/HourPeriod.h"
#include "shared/Utf8.h"

namespace orv {
namespace {
using namespace std::chrono;

constexpr std::string_view kIdeographicSpace = "\u3000";

// The words of a condition, split at ASCII spaces and ideographic spaces.
std::vector<std::string> wordsOf(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    // Ends the current word. An empty one is dropped, so runs of spaces and spaces at either end
    // give no empty words.
    const auto flush = [&] {
        if (!word.empty()) words.push_back(std::move(word));
        // A moved-from string has an unspecified value, so it is emptied before the next word is
        // gathered.
        word.clear();
    };
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == ' ' || text[i] == '\t') {
            flush();
            ++i;
        } else if (text.substr(i, kIdeographicSpace.size()) == kIdeographicSpace) {
            flush();
            i += kIdeographicSpace.size();
        } else {
            // Copying byte by byte cannot split a character wrongly: the ideographic space begins
            // with a UTF-8 lead byte, which is never found in the middle of another character.
            word += text[i++];
        }
    }
    flush();
    return words;
}

// The names a word may be, each with what it stands for.
struct Choice {
    std::string name;
    int value = 0;
};
using Choices = std::vector<Choice>;

// Up to three names nearest the word, nearest first, in the order given among equals.
std::string nearestNames(std::string_view word, const Choices& choices) {
    // Pairs of distance and place in choices; the place leads back to the name after sorting.
    std::vector<std::pair<int, std::size_t>> ranked;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        ranked.emplace_back(characterDistance(word, choices[i].name), i);
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> offered;
    for (const auto& [distance, i] : ranked) {
        if (offered.size() == 3) break;
        // A list may hold one name under several values, so a repeated name is passed over and
        // does not use up one of the three offers.
        if (std::ranges::find(offered, choices[i].name) == offered.end())
            offered.push_back(choices[i].name);
    }
    std::string text;
    for (const std::string& name : offered) text += (text.empty() ? "" : "、") + name;
    return text;
}

// The failure for a word that is none of the names of its kind.
Outcome<SearchCondition> unknownWord(std::string_view kind, std::string_view word,
                                     std::string_view condition, const Choices& choices) {
    std::string message = "unknown " + std::string(kind) + " '" + std::string(word) +
                          "' in the condition '" + std::string(condition) + "'";
    if (!choices.empty()) message += "; the nearest: " + nearestNames(word, choices);
    return Outcome<SearchCondition>::failure(message);
}

// Every value whose name is the word.
std::vector<int> valuesNamed(std::string_view word, const Choices& choices) {
    // Several values can share a name. An empty result means the word is unknown; callers that
    // need one value take the first, in list order.
    std::vector<int> values;
    for (const Choice& c : choices) {
        if (c.name == word) values.push_back(c.value);
    }
    return values;
}

// The words a condition may use, gathered from the names and rules so that parsing and suggestions
// work from the same lists. Building it walks every table, so parseSearchQuery makes one for all
// its conditions.
struct Vocabulary {
    Choices palaces;      // 命宮 .. 父母
    Choices starPalaces;  // the same and 身宮 (the body row)
    Choices stars;
    Choices levels;
    Choices transformations;
    Choices patterns;  // the value is unused: the name is the pattern
    Choices branches;
    Choices bureaus;
    Choices headings;

    Vocabulary(const Names& names, const RuleFiles& rules) {
        for (int p = 1; p <= 12; ++p) {
            palaces.push_back({names.palace(p), p});
            starPalaces.push_back({names.palace(p), p});
        }
        starPalaces.push_back({"身宮", PalaceGrid::kBodyRow});
        // A second name for the body row. Should it equal the one just added, nothing changes:
        // both carry the same value and suggestions drop repeats.
        if (!names.palace(13).empty())
            starPalaces.push_back({names.palace(13), PalaceGrid::kBodyRow});
        for (int k = 1; k <= StarTable::rows; ++k) {
            // Numbers without a name are left out. An empty name is only as far from a word as the
            // word is long, so it would otherwise be offered as near to a short word.
            if (!names.star(k).empty()) stars.push_back({names.star(k), k});
        }
        for (int level = 1; level <= kHighestLevel; ++level) {
            if (!rules.mia.words(level).empty()) levels.push_back({rules.mia.words(level), level});
        }
        for (int t = 1; t <= 4; ++t) transformations.push_back({names.field(10, t), t});
        for (int row = 1; row <= kLastPatternRow; ++row) {
            patterns.push_back({std::string(patternRowText(row)), row});
        }
        for (int b = 1; b <= 12; ++b) branches.push_back({names.branch(b), b});
        for (int e = 1; e <= 5; ++e) bureaus.push_back({names.field(11, e), e});
        for (int rule = 1; rule <= kJiRuleCount; ++rule) {
            std::string_view heading = jiHeading(rule);
            // Two bytes are cut from each end, so a condition names the heading without them.
            // evidenceOf makes the same cut, while jiRuleSet looks for the whole heading in the
            // report.
            heading.remove_prefix(2);
            heading.remove_suffix(2);
            headings.push_back({std::string(heading), rule});
        }
    }
};

bool isOneOf(std::string_view word, std::initializer_list<std::string_view> keywords) {
    return std::ranges::find(keywords, word) != keywords.end();
}

Outcome<SearchCondition> parseWords(std::vector<std::string> words, std::string_view text,
                                    const Vocabulary& v) {
    SearchCondition c;
    c.text = std::string(text);
    const auto failure = [&](const std::string& why) {
        return Outcome<SearchCondition>::failure(why + " in the condition '" + c.text + "'");
    };
    if (words.empty()) return failure("no words");
    if (isOneOf(words[0], {"非", "not"})) {
        c.negated = true;
        words.erase(words.begin());
        if (words.empty()) return failure("nothing after 非");
    }
    const std::string& head = words[0];

    if (words.size() >= 2 && isOneOf(words[1], {"有", "has"})) {
        c.kind = ConditionKind::StarInPalace;
        const auto palace = valuesNamed(head, v.starPalaces);
        if (palace.empty()) return unknownWord("palace", head, text, v.starPalaces);
        c.palace = palace[0];
        if (words.size() < 3) return failure("no star after 有");
        c.stars = valuesNamed(words[2], v.stars);
        if (c.stars.empty()) return unknownWord("star", words[2], text, v.stars);
        for (std::size_t i = 3; i < words.size(); ++i) {
            const std::string& word = words[i];
            const auto level = valuesNamed(word, v.levels);
            const auto t = valuesNamed(word, v.transformations);
            // A known word in the wrong place is said to be so, not called unknown.
            if (!level.empty() && c.level != 0) {
                return failure("a second brightness '" + word + "' (a star has one brightness)");
            }
            if (!t.empty() && c.transformation != 0) {
                return failure("a second transformation '" + word +
                               "' (the birth year gives a star one transformation)");
            }
            if (!level.empty()) {
                c.level = level[0];
            } else if (!t.empty()) {
                c.transformation = t[0];
            } else {
                Choices both = v.levels;
                both.insert(both.end(), v.transformations.begin(), v.transformations.end());
                return unknownWord("brightness or transformation", word, text, both);
            }
        }
        return c;
    }
    if (isOneOf(head, {"格局", "pattern"})) {
        c.kind = ConditionKind::Pattern;
        if (words.size() != 2) return failure("格局 takes one pattern name");
        if (valuesNamed(words[1], v.patterns).empty())
            return unknownWord("pattern", words[1], text, v.patterns);
        c.pattern = words[1];
        return c;
    }
    // The keywords followed by one name of a list, whose number the condition holds.
    const struct {
        std::string_view keyword, english;
        ConditionKind kind;
        std::string_view what;
        const Choices& names;
        int SearchCondition::*value;
    } oneNameConditions[] = {
        {"命宮在", "life", ConditionKind::LifeBranch, "branch", v.branches,
         &SearchCondition::branch},
        {"身宮在", "body", ConditionKind::BodyPalace, "palace", v.palaces,
         &SearchCondition::palace},
        {"局", "bureau", ConditionKind::Bureau, "bureau", v.bureaus, &SearchCondition::bureau},
    };
    for (const auto& one : oneNameConditions) {
        if (head != one.keyword && head != one.english) continue;
        c.kind = one.kind;
        if (words.size() != 2) {
            return failure(std::string(one.keyword) + " takes one " + std::string(one.what));
        }
        const auto values = valuesNamed(words[1], one.names);
        if (values.empty()) return unknownWord(one.what, words[1], text, one.names);
        c.*one.value = values[0];
        return c;
    }
    if (words.size() == 1) {
        if (const auto e = valuesNamed(head, v.bureaus); !e.empty()) {
            c.kind = ConditionKind::Bureau;
            c.bureau = e[0];
            return c;
        }
        if (const auto rule = valuesNamed(head, v.headings); !rule.empty()) {
            c.kind = ConditionKind::JiHeading;
            c.rule = rule[0];
            return c;
        }
        if (!valuesNamed(head, v.patterns).empty()) {
            c.kind = ConditionKind::Pattern;
            c.pattern = head;
            return c;
        }
        Choices any = v.headings;
        any.insert(any.end(), v.bureaus.begin(), v.bureaus.end());
        any.insert(any.end(), v.patterns.begin(), v.patterns.end());
        return unknownWord("word", head, text, any);
    }
    return failure("'" + head +
                   "' begins no condition (<palace> 有 <star>, 格局, 命宮在, 身宮在, 局, a 忌 "
                   "heading)");
}

// ---- Reading a chart ----------------------------------------------------------------------

// The birth year's marks (birthYearMarkBranches) as the pattern rules take them: branch
// numbers, 0 where the transformation names no star or the star stands nowhere.
OneBased<int, 4> natalMarkBranches(const ChartRecord& chart) {
    OneBased<int, 4> branches;
    const std::array<Branch, 4> marks = birthYearMarkBranches(chart);
    for (int t = 1; t <= 4; ++t) {
        const Branch b = marks[static_cast<std::size_t>(t - 1)];
        branches(t) = b.ok() ? b.number() : 0;
    }
    return branches;
}

// Which of the natal 忌 report's rules the date source's chart forms, on the natal 祿 and 忌
// of the chart itself, as the window's report of the same date reads them.
JiRuleSet natalJiRules(const ChartRecord& chart, const Names& names) {
    const std::array<Branch, 4> natal = birthYearMarkBranches(chart);
    JiInputs in{.flights = chart.FlyTable,
                .names = names,
                .natalLu = natal[0],
                .natalJi = natal[3],
                .view = View::Natal,
                .decadeBranch = Branch()};
    // As palaceOn gives them, without searching the twelve for every branch: the palaces are
    // written from the last, so the first on a branch stays.
    for (int p = 12; p >= 1; --p) {
        const Branch b = chart.PalaceTable.branch(p);
        if (b.ok()) in.natalPalaces(b.number()) = p;
    }
    return firedJiRules(in);
}

// What one chart gives the conditions, each part read when first asked for.
class ChartReading {
  public:
    // Keeps references and cached results, so the chart must outlive the reading and stay
    // unchanged. A chart cast anew needs a new reading, or the answers would be those of the chart
    // before.
    ChartReading(const ChartRecord& chart, const Names& names) : chart_(chart), names_(names) {}

    const std::vector<int>& patternRows() {
        if (!haveRows_) {
            const Branch life = chart_.PalaceTable.lifeBranch();
            rows_ = firedPatternRows(chart_, life.number(), natalMarkBranches(chart_));
            haveRows_ = true;
        }
        return rows_;
    }
    JiRuleSet jiRules() {
        if (!haveJi_) {
            ji_ = natalJiRules(chart_, names_);
            haveJi_ = true;
        }
        return ji_;
    }

  private:
    const ChartRecord& chart_;
    const Names& names_;
    bool haveRows_ = false;
    bool haveJi_ = false;
    std::vector<int> rows_;
    JiRuleSet ji_;
};

// The conditions read from the palaces alone, before any star is placed.
bool readsPalacesOnly(const SearchCondition& c) {
    // These kinds must be the ones palaceConditionHolds has a case for. One listed here without a
    // case there would count as not holding, and its negation would then pass for every chart.
    return c.kind == ConditionKind::LifeBranch || c.kind == ConditionKind::BodyPalace ||
           c.kind == ConditionKind::Bureau;
}

bool palaceConditionHolds(const SearchCondition& c, const ChartRecord& chart) {
    const PalaceGrid& palaces = chart.PalaceTable;
    switch (c.kind) {
        case ConditionKind::LifeBranch:
            return palaces.lifeBranch().number() == c.branch;
        case ConditionKind::BodyPalace:
            // Asks which palace stands on the body's branch, so the condition holds the number of
            // that palace and not a branch.
            return palaces.palaceOn(palaces.bodyBranch()) == c.palace;
        case ConditionKind::Bureau:
            return chart.BureauElement == c.bureau;
        default:
            return false;
    }
}

// The star of the condition that stands in its palace with its brightness and
// transformation; 0 for none.
int starFound(const SearchCondition& c, const ChartRecord& chart) {
    // The palace may be the body row, which the grid turns into a branch like the others. When the
    // branch is not valid, no star is found.
    const Branch at = chart.PalaceTable.branch(c.palace);
    for (const int star : c.stars) {
        if (!at.ok() || chart.StarPos.branch(star) != at) continue;
        if (c.level != 0 && chart.StarPos.level(star) != c.level) continue;
        // The transformation belongs to the birth year's stem, so the star must be the very one
        // that stem transforms.
        if (c.transformation != 0 &&
            chart.transformations.star(chart.BirthInfo.yearStem(), c.transformation) != star)
            continue;
        // The first fitting star in the condition's order is taken. evidenceOf calls this again on
        // the same chart and so names the star that made the condition hold.
        return star;
    }
    return 0;
}

bool holds(const SearchCondition& c, const ChartRecord& chart, ChartReading& reading) {
    switch (c.kind) {
        case ConditionKind::StarInPalace:
            return starFound(c, chart) != 0;
        case ConditionKind::Pattern:
            return std::ranges::any_of(reading.patternRows(),
                                       [&](int row) { return patternRowText(row) == c.pattern; });
        case ConditionKind::JiHeading:
            return reading.jiRules().has(static_cast<JiRule>(c.rule));
        default:
            return palaceConditionHolds(c, chart);
    }
}

// What a condition that holds found, for the match's line.
std::string evidenceOf(const SearchCondition& c, const ChartRecord& chart, const Names& names) {
    // Called only for charts that matched, so a negated condition reaches here when its plain form
    // fails. Life branch, body palace and bureau then show the chart's own value: a search for a
    // life palace not on 子 may report 命宮在寅.
    const PalaceGrid& palaces = chart.PalaceTable;
    const std::string no = c.negated ? "非" : "";
    switch (c.kind) {
        case ConditionKind::StarInPalace: {
            const std::string palace =
                c.palace == PalaceGrid::kBodyRow ? "身宮" : names.palace(c.palace);
            const int star = starFound(c, chart);
            // No star fits, as happens when a negated condition matched. The first number serves
            // as well as another, since all in the list share one name.
            if (star == 0) return palace + " 無" + names.star(c.stars[0]);
            std::string text = palace + " " + names.star(star);
            const int level = chart.StarPos.level(star);
            if (level >= 1 && level <= kHighestLevel && !chart.BrightnessWords(level).empty())
                text += "(" + chart.BrightnessWords(level) + ")";
            // Lists every transformation the year gives this star, whether or not the condition
            // asked for one.
            for (int t = 1; t <= 4; ++t) {
                if (chart.transformations.star(chart.BirthInfo.yearStem(), t) == star)
                    text += names.field(10, t);
            }
            return text;
        }
        case ConditionKind::Pattern:
            return no + c.pattern;
        case ConditionKind::LifeBranch:
            return "命宮在" + names.branch(palaces.lifeBranch().number());
        case ConditionKind::BodyPalace:
            return "身宮在" + names.palace(palaces.palaceOn(palaces.bodyBranch()));
        case ConditionKind::Bureau:
            return names.field(11, chart.BureauElement);
        case ConditionKind::JiHeading: {
            std::string_view heading = jiHeading(c.rule);
            heading.remove_prefix(2);
            heading.remove_suffix(2);
            return (c.negated ? "無" : "") + std::string(heading);
        }
    }
    return {};
}

// ---- The search ---------------------------------------------------------------------------

constexpr year_month_day kFirstDay{year{1901}, month{1}, day{1}};
constexpr year_month_day kLastDay{year{2049}, month{12}, day{31}};

// The two ends are clamped separately. A request wholly outside the limits gives a last day before
// the first, which searchDayCount turns into 0 days.
sys_days firstDayOf(const SearchRequest& r) {
    return std::max(sys_days{r.from}, sys_days{kFirstDay});
}
sys_days lastDayOf(const SearchRequest& r) {
    return std::min(sys_days{r.to}, sys_days{kLastDay});
}

// What one worker keeps between casts: the chart (its texts keep their storage) and the
// query's conditions split into those read from the palaces and the rest, cheapest first.
class Searcher {
  public:
    Searcher(const SearchRequest& r, const Names& names, const RuleFiles& rules)
        : request_(r), names_(names), rules_(rules) {
        chart_.rules = r.rules;
        for (const SearchCondition& c : r.query.conditions) {
            (readsPalacesOnly(c) ? palaceConditions_ : chartConditions_).push_back(&c);
        }
        const auto cost = [](const SearchCondition* c) {
            return c->kind == ConditionKind::StarInPalace ? 0
                   : c->kind == ConditionKind::Pattern    ? 1
                                                          : 2;
        };
        std::ranges::stable_sort(chartConditions_, {}, cost);
        for (int h : r.hourPeriods) hours_.push_back(h);
        if (hours_.empty()) {
            for (int h = 1; h <= 13; ++h) hours_.push_back(h);
        }
    }

    // Casts every hour period of a day, handing each match to `found`.
    template <class Found>
    void searchDay(sys_days d, std::int64_t& cast, Found&& found) {
        const year_month_day date{d};
        for (const int hour : hours_) {
            chart_.DateState = dateRecordOf(date, HourPeriod::fromNumber(hour), chart_.Pillars);
            if (!isCastable(chart_.DateState)) continue;
            chart_.BirthInfo.setSex(request_.sex);
            fillBirthInfo(chart_);
            castPalaces(chart_);
            ++cast;
            if (!allHold(palaceConditions_, nullptr)) continue;
            castStars(chart_, rules_);
            ChartReading reading(chart_, names_);
            if (!allHold(chartConditions_, &reading)) continue;
            SearchMatch m{.date = date,
                          .hourPeriod = hour,
                          .dateState = chart_.DateState,
                          .birth = chart_.BirthInfo,
                          .evidence = {}};
            if (request_.withEvidence) {
                m.evidence.reserve(request_.query.conditions.size());
                for (const SearchCondition& c : request_.query.conditions) {
                    m.evidence.push_back(evidenceOf(c, chart_, names_));
                }
            }
            found(std::move(m));
        }
    }

  private:
    // True when each condition agrees with its negation mark: one that holds fails if negated, and
    // one that does not hold fails if plain. An empty list is true, so a query without conditions
    // matches every chart cast.
    bool allHold(const std::vector<const SearchCondition*>& conditions, ChartReading* reading) {
        for (const SearchCondition* c : conditions) {
            const bool yes =
                reading ? holds(*c, chart_, *reading) : palaceConditionHolds(*c, chart_);
            if (yes == c->negated) return false;
        }
        return true;
    }

    const SearchRequest& request_;
    const Names& names_;
    const RuleFiles& rules_;
    std::vector<const SearchCondition*> palaceConditions_;
    std::vector<const SearchCondition*> chartConditions_;
    std::vector<int> hours_;
    ChartRecord chart_;
};

// Days are handed out in blocks, each block's matches kept apart and joined in block order:
// at most a month a block, and eight blocks a worker at least, so that a short range keeps
// every worker busy to its end.
constexpr std::int64_t kLongestBlock = 32;

// What the matches kept for later blocks may take, as bytesOf counts them: past it a worker
// ahead of the block being handed on waits for that block to be done. The memory they really
// hold is a few times this (the allocator's headers, an arena a thread), and a month's block of
// a hundred conditions counts about 2 MB, so this lets a few workers run ahead and keeps the
// worst search under 50 MB.
constexpr std::size_t kKeptBytes = 2 * 1024 * 1024;

std::size_t bytesOf(const SearchMatch& m) {
    std::size_t bytes = sizeof m + m.evidence.capacity() * sizeof(std::string);
    for (const std::string& e : m.evidence) bytes += e.capacity();
    return bytes;
}

std::size_t bytesOf(const std::string& text) {
    return sizeof text + text.capacity();
}

// A worker gathers its block's matches and hands them to the join a chunk at a time: one lock
// a chunk rather than one a match, which fifteen workers finding a match in nearly every
// chart would otherwise queue on, and no more than this held by a worker between two chunks.
constexpr std::size_t kChunkBytes = 64 * 1024;

// The join in block order. Workers put their blocks' chunks in; the thread that runs the search
// takes them out in block order and hands them to the sink outside the lock, so that a slow
// sink (a terminal, a pipe) holds up no worker until what is kept passes kKeptBytes. Then a
// worker ahead of the first block not yet handed on (the head) waits; the head's worker never
// does, so the search always moves on.
// Item is what the workers hand on: the matches, or the texts made of them.
template <class Item>
class OrderedJoin {
  public:
    explicit OrderedJoin(std::int64_t blockCount) : blockCount_(blockCount) {}

    // A worker's chunk of block b, of `bytes` as bytesOf counts them (the worker has counted
    // them already), the last of its block when blockDone.
    void deliver(std::int64_t b, std::vector<Item>&& chunk, std::size_t bytes, bool blockDone) {
        std::unique_lock lock(mutex_);
        const auto hasRoom = [&] { return b == head_ || keptBytes_ < kKeptBytes || stopped(); };
        // Waits and wake-ups are counted so that nobody is woken who is not waiting: fifteen
        // workers woken at every chunk would spend more time in the scheduler than searching.
        if (!hasRoom()) {
            ++workersWaiting_;
            room_.wait(lock, hasRoom);
            --workersWaiting_;
        }
        if (stopped()) return;
        Kept& kept = kept_[b];
        keptBytes_ += bytes;
        kept.bytes += bytes;
        // The chunk itself is kept when nothing of its block is: no copy, no allocation
        // under the lock.
        if (kept.matches.empty()) {
            kept.matches = std::move(chunk);
        } else {
            kept.matches.insert(kept.matches.end(), std::make_move_iterator(chunk.begin()),
                                std::make_move_iterator(chunk.end()));
        }
        kept.done = blockDone;
        if (b == head_ && handerWaiting_) ready_.notify_one();
    }

    // The calling thread's part: every block's matches in order to the sink, until the last
    // block is done or the search stops. False when the sink said stop.
    template <class Sink>
    bool handOnInOrder(const Sink& sink) {
        return handOn(sink, true);
    }

    // What can go out now, without waiting: a search on the calling thread alone hands on
    // its matches so as it goes. False when the sink said stop.
    template <class Sink>
    bool handOnReady(const Sink& sink) {
        return handOn(sink, false);
    }

    void stop() {
        std::lock_guard lock(mutex_);
        stopped_.store(true, std::memory_order_relaxed);
        room_.notify_all();
        ready_.notify_all();
    }
    // Read without the lock by every worker at every day.
    bool stopped() const { return stopped_.load(std::memory_order_relaxed); }
    // Read once the search has ended.
    std::int64_t handedOn() const { return handedOn_; }

  private:
    template <class Sink>
    bool handOn(const Sink& sink, bool waitForMore) {
        std::vector<Item> out;
        for (;;) {
            if (!takeHead(out, waitForMore)) return true;
            for (Item& m : out) {
                ++handedOn_;
                if (!sink(std::move(m))) {
                    stop();
                    return false;
                }
            }
            out.clear();
        }
    }

    struct Kept {
        std::vector<Item> matches;
        std::size_t bytes = 0;  // of the matches, as their workers counted them
        bool done = false;
    };

    // Takes the head block's next matches, waiting for them when asked to; false once every
    // block is handed on or the search stopped, or when none are there and it may not wait.
    bool takeHead(std::vector<Item>& out, bool waitForMore) {
        std::unique_lock lock(mutex_);
        for (;;) {
            if (stopped() || head_ >= blockCount_) return false;
            const auto at = kept_.find(head_);
            if (at != kept_.end() && (!at->second.matches.empty() || at->second.done)) {
                out.swap(at->second.matches);
                keptBytes_ -= at->second.bytes;
                at->second.bytes = 0;
                const bool headMoved = at->second.done;
                if (headMoved) {
                    kept_.erase(at);
                    ++head_;
                }
                // The waiting workers go on when the head moves (its worker may be among them)
                // or once half the room is free, not at every chunk taken.
                if (workersWaiting_ > 0 && (headMoved || keptBytes_ < kKeptBytes / 2)) {
                    room_.notify_all();
                }
                return true;
            }
            if (!waitForMore) return false;
            handerWaiting_ = true;
            ready_.wait(lock);
            handerWaiting_ = false;
        }
    }

    const std::int64_t blockCount_;
    std::mutex mutex_;
    std::condition_variable room_;   // workers wait here for room
    std::condition_variable ready_;  // the calling thread waits here for the head's matches
    std::int64_t head_ = 0;
    std::map<std::int64_t, Kept> kept_;
    std::size_t keptBytes_ = 0;
    std::int64_t handedOn_ = 0;
    int workersWaiting_ = 0;
    bool handerWaiting_ = false;  // the calling thread waits for the head's matches
    std::atomic<bool> stopped_{false};
};

// A block's matches on their way to the join, a chunk at a time.
template <class Item>
class BlockMatches {
  public:
    BlockMatches(OrderedJoin<Item>& join, std::int64_t block) : join_(join), block_(block) {
        chunk_.reserve(kChunkMatches);
    }
    void add(Item&& m) {
        bytes_ += bytesOf(m);
        chunk_.push_back(std::move(m));
        if (bytes_ >= kChunkBytes) handOn(false);
    }
    void finish() { handOn(true); }

  private:
    void handOn(bool blockDone) {
        join_.deliver(block_, std::move(chunk_), bytes_, blockDone);
        chunk_ = {};
        if (!blockDone) chunk_.reserve(kChunkMatches);
        bytes_ = 0;
    }
    // Room for a chunk of matches without evidence, made at once rather than grown.
    static constexpr std::size_t kChunkMatches = kChunkBytes / sizeof(SearchMatch);
    OrderedJoin<Item>& join_;
    std::int64_t block_;
    std::vector<Item> chunk_;
    std::size_t bytes_ = 0;
};

// What a worker's failure says: a message for a person, not a type name.
std::string failureText(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
        return "out of memory";
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an unknown error";
    }
}

}  // namespace

// Counts the fewest insertions, removals and replacements of characters that turn a into b. It
// works on characters and not bytes, so one Chinese character counts as one. A single row of the
// table is kept: from "ab" to "b" the row goes from 0 1 to 1 1 and then 2 1, and the last entry,
// 1, is the distance.
int characterDistance(std::string_view a, std::string_view b) {
    const auto x = utf8::chars(a);
    const auto y = utf8::chars(b);
    std::vector<int> row(y.size() + 1);
    for (std::size_t j = 0; j <= y.size(); ++j) row[j] = static_cast<int>(j);
    for (std::size_t i = 1; i <= x.size(); ++i) {
        int diagonal = row[0];
        row[0] = static_cast<int>(i);
        for (std::size_t j = 1; j <= y.size(); ++j) {
            // Saved before it is overwritten, as it is the diagonal neighbour of the next column.
            const int above = row[j];
            row[j] =
                std::min({row[j] + 1, row[j - 1] + 1, diagonal + (x[i - 1] == y[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[y.size()];
}

Outcome<SearchCondition> parseSearchCondition(std::string_view text, const Names& names,
                                              const RuleFiles& rules) {
    return parseWords(wordsOf(text), text, Vocabulary(names, rules));
}

Outcome<SearchQuery> parseSearchQuery(const std::vector<std::string>& conditions,
                                      const Names& names, const RuleFiles& rules) {
    // Built once and shared by all the conditions. The first condition that cannot be read ends
    // the parse with its error, and no partial query is returned.
    const Vocabulary vocabulary(names, rules);
    SearchQuery query;
    for (const std::string& text : conditions) {
        auto c = parseWords(wordsOf(text), text, vocabulary);
        if (!c.ok()) return Outcome<SearchQuery>::failure(c.error());
        query.conditions.push_back(std::move(c).value());
    }
    return query;
}

std::int64_t searchDayCount(const SearchRequest& r) {
    // Both ends count, hence the 1: a range from a day to the same day is one day.
    const auto n = (lastDayOf(r) - firstDayOf(r)).count() + 1;
    return std::max<std::int64_t>(n, 0);
}

namespace {

// The search, its workers handing on what `make` makes of each match (on the worker's thread)
// and the calling thread handing that on to the sink in order.
template <class Item, class Make, class Sink>
SearchSummary searchInOrder(const SearchRequest& r, const Names& names, const RuleFiles& rules,
                            const Make& make, const Sink& sink) {
    const sys_days first = firstDayOf(r);
    const std::int64_t dayCount = searchDayCount(r);
    // Every core but one, which the calling thread takes to hand the matches on.
    const unsigned cores = std::thread::hardware_concurrency();
    unsigned threads = r.threads != 0 ? r.threads : (cores > 1 ? cores - 1 : 1);
    const std::int64_t blockDays = std::clamp<std::int64_t>(
        dayCount / (8 * static_cast<std::int64_t>(threads)), 1, kLongestBlock);
    const std::int64_t blockCount = (dayCount + blockDays - 1) / blockDays;
    OrderedJoin<Item> join(blockCount);
    std::atomic<std::int64_t> nextBlock{0};
    std::atomic<std::int64_t> cast{0};
    std::atomic<bool> cancelled{false};
    std::mutex failureMutex;
    std::exception_ptr failure;
    const auto fail = [&](std::exception_ptr e) {
        {
            std::lock_guard lock(failureMutex);
            if (!failure) failure = std::move(e);
        }
        join.stop();
    };

    // Alone, the calling thread searches and hands on in turn, after each day and block.
    threads = static_cast<unsigned>(
        std::min<std::int64_t>(threads, std::max<std::int64_t>(blockCount, 1)));
    const bool alone = threads <= 1;
    bool stoppedBySink = false;
    const auto handOnWhenAlone = [&] {
        if (alone && !stoppedBySink) stoppedBySink = !join.handOnReady(sink);
    };

    const auto searchBlocks = [&](std::int64_t& castHere) {
        Searcher searcher(r, names, rules);
        for (;;) {
            const std::int64_t b = nextBlock.fetch_add(1, std::memory_order_relaxed);
            if (b >= blockCount) return;
            const std::int64_t end = std::min(dayCount, (b + 1) * blockDays);
            BlockMatches<Item> matches(join, b);
            for (std::int64_t i = b * blockDays; i < end; ++i) {
                if (join.stopped()) return;
                if (r.cancel && r.cancel->load(std::memory_order_relaxed)) {
                    cancelled = true;
                    join.stop();  // the workers waiting for this block's turn wait no more
                    return;
                }
                searcher.searchDay(first + days{i}, castHere,
                                   [&](SearchMatch&& m) { matches.add(make(std::move(m))); });
                if (r.daysDone) r.daysDone->fetch_add(1, std::memory_order_relaxed);
                handOnWhenAlone();
            }
            matches.finish();
            handOnWhenAlone();
        }
    };
    const auto work = [&] {
        std::int64_t castHere = 0;
        try {
            searchBlocks(castHere);
        } catch (...) {
            fail(std::current_exception());
        }
        cast += castHere;
    };

    if (alone) {
        work();  // a failure of the sink's own is caught there too
    } else {
        std::vector<std::jthread> pool;
        try {
            pool.reserve(threads);
            for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);
        } catch (...) {
            fail(std::current_exception());  // the workers started see it and end
        }
        try {
            stoppedBySink = !join.handOnInOrder(sink);
        } catch (...) {
            fail(std::current_exception());
        }
    }  // the workers are joined here, each ended by the last block or the stop

    SearchSummary summary;
    summary.chartsCast = cast.load();
    summary.matchCount = join.handedOn();
    summary.cancelled = cancelled.load() || stoppedBySink;
    if (failure) summary.failure = failureText(failure);
    return summary;
}

}  // namespace

SearchSummary searchDatesInOrder(const SearchRequest& r, const Names& names, const RuleFiles& rules,
                                 const MatchSink& sink) {
    return searchInOrder<SearchMatch>(
        r, names, rules, [](SearchMatch&& m) { return std::move(m); }, sink);
}

SearchSummary searchDateTextsInOrder(const SearchRequest& r, const Names& names,
                                     const RuleFiles& rules, const MatchText& text,
                                     const TextSink& sink) {
    return searchInOrder<std::string>(
        r, names, rules, [&](SearchMatch&& m) { return text(m); }, sink);
}

SearchResult searchDates(const SearchRequest& r, const Names& names, const RuleFiles& rules) {
    SearchResult result;
    const SearchSummary summary = searchDatesInOrder(r, names, rules, [&](SearchMatch&& m) {
        result.matches.push_back(std::move(m));
        return true;
    });
    result.chartsCast = summary.chartsCast;
    result.cancelled = summary.cancelled;
    result.failure = summary.failure;
    return result;
}

NatalReading readNatalView(const ChartRecord& chart, const Names& names) {
    NatalReading reading;
    const Branch life = chart.PalaceTable.lifeBranch();
    for (const int row : firedPatternRows(chart, life.number(), natalMarkBranches(chart))) {
        reading.patterns.emplace_back(patternRowText(row));
    }
    const JiRuleSet rules = natalJiRules(chart, names);
    for (int rule = 1; rule <= kJiRuleCount; ++rule) {
        if (rules.has(static_cast<JiRule>(rule))) reading.jiRules.push_back(rule);
    }
    return reading;
}

}  // namespace orv
