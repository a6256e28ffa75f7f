/*
 * Supplies the two fixed texts with which the command-line program describes itself. When the
 * parsed command line asks for help or version, run() in main.cpp writes one of them to standard
 * output and returns before it looks for the data folders, so both work without data files; help
 * wins when both are asked for. One text is a literal that lives as long as the program, the other
 * is put together at each call from the shared version constant. The functions share no state, can
 * be called in any order, and leave writing and the check for a failed write to the caller.
 */
#include "cli/Usage.h"

#include "shared/Version.h"

namespace orv {

// The raw literal is printed exactly as it stands: line breaks, indentation and quotes are output,
// and a backslash would not start an escape. It ends at the first closing parenthesis directly
// followed by a double quote, so text holding that pair needs a delimiter on both ends of the
// literal. The text starts right after the opening parenthesis to avoid an empty first line, and
// the break before the closing one gives the final newline. Its facts are copies kept by hand:
// exit statuses 1 and 2 repeat kFailure and kBadInput in main.cpp, and the years 1901 to 2049 of
// --at repeat the range in clockOption(), so they must change together.
const char* castUsageText() {
    return R"(Usage: orvane-cast --date YYYY-MM-DD --hour N --sex male|female [OPTION]...
       orvane-cast --batch [--json-record] [--data DIR]
       orvane-cast --search --sex SEX --where CONDITION... [--from D] [--to D] [--hours N,N]
Casts a Zi Wei Dou Shu chart with Orvane's engine and prints the main window's text or JSON.

Birth:
  --date YYYY-MM-DD   the birth date, 1901-01-01 to 2049-12-31 (this or --lunar-date)
  --lunar-date YYYY-MM-DD
                      the birth as a lunar date (the lunar year, month and day), converted
                      through the program's lunar table
  --leap              with --lunar-date: the month is the leap month of that number
  --hour N            the hour period, 1 early 子 (00:00) to 12 亥, 13 late 子 (23:00) (this or
                      --time)
  --time HH:MM        the clock time of the birth, which chooses the hour period
  --longitude DEG     with --time and --zone: the birth place's longitude, east positive; the
                      clock time becomes true solar time (the date may move)
  --zone NAME         the time zone of the clock, an IANA name such as Asia/Taipei
  --verbose           print on standard error each step from the birth as entered to the date
                      and hour cast
  --sex SEX           male, m or 男; female, f or 女 (required)
  --name NAME         the person's name, shown in the chart
  --source SOURCE     person (the person list, the default) or date (a chosen date, natal only)

The rules (each also by its Chinese name, 年界=正月初一):
  --rule KEY=VALUE    cast under a school's rule instead of today's, once for each rule:
                        year        start-of-spring (立春, the default) or new-year (正月初一)
                        late-zi     next-day (次日, the default) or same-day (當日)
                        leap        previous (前月, the default), split (月中分: days 1-15
                                    the month before, 16 on the month after) or next (後月)
                        life-master year-branch (年支, the default) or life-palace (命宮)
                        branch-gods position (陰陽位, the default) or main-qi (本氣), the
                                    BaZi chart's branch ten gods
                      every JSON document has "rules", every key and its choice;
                      the grid and the list a line of those not today's (流派：年界=正月初一)

The window:
  --view VIEW         natal, decade, minor, year, year-month, minor-month or palace
  --palace N          the branch 1 (子) to 12 (亥) whose stem's transformations show; only and
                      always with --view palace
  --flying            the flying-star view of the stars
  --fly-text FROM,TO  the flying text from one level to another, each natal, decade or year
  --at "YYYY-MM-DD HH:MM"
                      the clock the cast runs at, 1901 to 2049 (the machine's clock otherwise)

Output:
  --format FORM       grid (the window as text, the default), list (palace by palace, for a
                      person or a language model to read) or json (as --json)
  --json              the chart record, the window's state and the BaZi chart as JSON
  --json-record       the chart record alone, cast without the window
  --export FILE       the main window's picture of the chart instead, PNG, SVG or PDF by the
                      file's suffix (drawn by the desktop program beside orvane-cast, offscreen)
  --scale N           with --export to a PNG: its size, 1, 2 (the default) or 3 times
  --timeline          the life's timeline instead of the chart: the twelve decades, and the
                      years of the decade that holds the clock's date
  --decade N          with --timeline: the years of decade N (1 to 12) instead
  --batch             read one JSON object a line from standard input, write one document a
                      line; keys date, hour, sex, name, source, view, palace, flying, flyText,
                      at, lunarDate, leap, time, longitude, zone, rules ({"year": "new-year"});
                      a line over 1 MiB is refused
  --data DIR          the one folder of ProperN, Mia and Four (found as orvane finds them otherwise)

The search (擇日):
  --search            search the calendar for the date source's charts (natal view) that meet
                      every --where, instead of casting one chart; needs --sex. One line a
                      match: date, hour period, lunar date, four pillars, what each condition
                      found (--json: one JSON object a line)
  --where CONDITION   one condition, given once for each; the words, separated by spaces:
                        <palace> 有 <star> [<brightness>] [<化X>]   e.g. 命宮 有 紫微 廟 化權
                        格局 <pattern>     命宮在 <branch>     身宮在 <palace>
                        局 <bureau> (or the bureau alone)      <忌 heading>, e.g. 自化忌
                      palaces 命宮 .. 父母 and 身宮; a leading 非 negates; has, pattern, life,
                      body, bureau and not stand for 有, 格局, 命宮在, 身宮在, 局 and 非
  --from YYYY-MM-DD   the first day searched (1901-01-01 by default)
  --to YYYY-MM-DD     the last day searched (2049-12-31 by default)
  --hours N,N,...     the hour periods searched, 1 to 13 (all by default)
  --count             print only the number of matches
  --threads N         the workers of the search (every core by default)
  --rule KEY=VALUE    every chart searched is cast under the rule (see The rules)

  --help              print this text and exit
  --version           print the version and exit

Exit status: 0 done, 1 a write or internal error, 2 bad input or an unusable data file.
)";
}

// The first piece is made a std::string so that each + appends to it from left to right; a plain
// literal there would be a pointer, and adding a character to a pointer moves it instead of
// joining text. With version 3.1 the 12 characters of the name and its space, then 3, then the
// newline give 16 bytes. The line is complete, so the caller adds no newline of its own.
std::string castVersionText() {
    return std::string("orvane-cast ") + kOrvaneVersion + '\n';
}

}  // namespace orv
