#pragma once
// orvane-cast --search: the calendar searched with the date-search engine, the matches printed
// one a line (or one JSON object a line, or only their number).

#include <atomic>
#include <cstdint>
#include <ostream>
#include <string>

#include "cli/CommandLine.h"
#include "engine/Names.h"
#include "engine/RuleFiles.h"
#include "mainwin/DateSearch.h"
#include "shared/Outcome.h"

namespace orv {

// The engine's request of a command line with --search, its conditions read against the names
// and the brightness words; an unknown name fails.
Outcome<SearchRequest> searchRequestOf(const CommandLine& cl, const Names& names,
                                       const RuleFiles& rules);

// One match as a line: the Gregorian date, the hour period, the lunar date, the four pillars
// and what each condition found, separated by two spaces; no line break.
std::string matchLine(const SearchMatch& m, const Names& names);
// The same as one JSON object.
std::string matchJson(const SearchMatch& m, const Names& names);

// The progress line written over itself on a terminal: "擇日 1234/54373 日 (2%)".
std::string progressLine(std::int64_t done, std::int64_t total);

}  // namespace orv
