#include "cli/Usage.h"

#include "app/Version.h"

namespace orv {

const char* castUsageText() {
    return R"(Usage: orvane-cast --date YYYY-MM-DD --hour N --sex male|female [OPTION]...
       orvane-cast --batch [--json-record] [--data DIR]
Casts a Zi Wei Dou Shu chart with Orvane's engine and prints the main window's text or JSON.

Birth:
  --date YYYY-MM-DD   the birth date, 1901-01-01 to 2049-12-31 (required)
  --hour N            the hour period, 1 early 子 (00:00) to 12 亥, 13 late 子 (23:00) (required)
  --sex SEX           male, m or 男; female, f or 女 (required)
  --name NAME         the person's name, shown in the chart
  --source SOURCE     person (the person list, the default) or date (a chosen date, natal only)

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
  --batch             read one JSON object a line from standard input, write one document a
                      line; keys date, hour, sex, name, source, view, palace, flying, flyText, at
  --data DIR          the folder of ProperN, Mia and Four (the program's own folder otherwise)

  --help              print this text and exit
  --version           print the version and exit

Exit status: 0 done, 1 a write or internal error, 2 bad input or an unusable data file.
)";
}

std::string castVersionText() {
    return std::string("orvane-cast ") + kOrvaneVersion + '\n';
}

}  // namespace orv
