#pragma once
// What is asked to be cast: orvane-cast's options, a line of its batch, or the request
// orvane-cast hands the desktop program to draw; and the readers of each input's text, which
// all of them share.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ChartRules.h"
#include "shared/Outcome.h"
#include "shared/Sex.h"

namespace orv {

struct CastRequest {
    int year = 0;
    int month = 0;
    int day = 0;
    int hourPeriod = 0;  // 1..13
    Sex sex = Sex::Male;
    std::string name;
    int source = 0;       // 0 the person list (使用者), 1 a chosen date (擇盤)
    int view = 0;         // ViewMode 0..6
    int palace = 0;       // branch 1..12 clicked in the 宮干四化 view
    bool flying = false;  // the 飛星 star view
    bool flyText = false;
    int flyFrom = 1;  // Option3: 0 本命, 1 大限, 2 流年
    int flyTo = 0;    // Option5
    bool haveClock = false;
    int atYear = 0, atMonth = 0, atDay = 0, atHour = 0, atMinute = 0;
    ChartRules rules;  // --rule, "rules"
    bool operator==(const CastRequest&) const = default;
};

// The views as --view and "view" name them, by CastRequest::view; the levels of --fly-text's
// FROM,TO by flyFrom and flyTo.
inline constexpr std::array<const char*, 7> kViewNames{"natal",      "decade",      "minor", "year",
                                                       "year-month", "minor-month", "palace"};
inline constexpr std::array<const char*, 3> kLevelNames{"natal", "decade", "year"};

// What a cast is read from, each input an option of the command line and a key of a batch line.
enum class Input {
    Date,
    Hour,
    Sex,
    Name,
    Source,
    View,
    Palace,
    Flying,
    FlyText,
    At,
    LunarDate,
    Leap,
    Time,
    Longitude,
    Zone,
    Rules
};

inline constexpr std::size_t kInputCount = 16;

// The input of a batch line's key ("lunarDate"); none for a key of no input.
std::optional<Input> inputOfKey(std::string_view key);

// Whose words a refusal names its inputs in: the command line's options or a batch line's keys.
enum class InputNaming { CommandLine, BatchLine };

// "--lunar-date" on the command line, "\"lunarDate\"" in a batch line.
std::string inputName(Input input, InputNaming naming);

// The readers of one input's text; a refusal names the input as `naming` does.
// "YYYY-MM-DD" of an existing date in 1901-01-01 .. 2049-12-31.
Outcome<CastRequest> withDate(CastRequest request, const std::string& text,
                              InputNaming naming = InputNaming::CommandLine);
Outcome<CastRequest> withHour(CastRequest request, const std::string& text,
                              InputNaming naming = InputNaming::CommandLine);
Outcome<CastRequest> withSex(CastRequest request, const std::string& text,
                             InputNaming naming = InputNaming::CommandLine);
Outcome<CastRequest> withName(CastRequest request, const std::string& text,
                              InputNaming naming = InputNaming::CommandLine);
Outcome<CastRequest> withSource(CastRequest request, const std::string& text,
                                InputNaming naming = InputNaming::CommandLine);
Outcome<CastRequest> withView(CastRequest request, const std::string& text,
                              InputNaming naming = InputNaming::CommandLine);
Outcome<CastRequest> withPalace(CastRequest request, const std::string& text,
                                InputNaming naming = InputNaming::CommandLine);
Outcome<CastRequest> withFlyText(CastRequest request, const std::string& text,
                                 InputNaming naming = InputNaming::CommandLine);
Outcome<CastRequest> withClock(CastRequest request, const std::string& text,
                               InputNaming naming = InputNaming::CommandLine);
// "KEY=VALUE" of one rule, on top of the rules the request has.
Outcome<CastRequest> withRule(CastRequest request, const std::string& text,
                              InputNaming naming = InputNaming::CommandLine);

// The checks that span options: --palace only with --view palace, views only for persons.
Outcome<CastRequest> checked(CastRequest request, InputNaming naming = InputNaming::CommandLine);

// The refusals of a birth left out or given twice, in the words of `naming`.
std::string bothGivenError(Input a, Input b, InputNaming naming);
std::string birthRequiredError(InputNaming naming);
std::string leapAloneError(InputNaming naming);

// The birth as entered in other forms than a Gregorian date and an hour period.
struct BirthEntry {
    std::optional<std::string> lunarDate;  // YYYY-MM-DD
    bool leap = false;                     // that month is the leap month
    std::optional<std::string> time;       // HH:MM
    std::optional<std::string> longitude;  // DEG, with the zone NAME
    std::optional<std::string> zone;
};

// A birth entered as a lunar date, a clock time, or a clock time at a place, turned into the
// Gregorian date and hour period the chart is cast from; the steps of the true solar time go
// to `steps`. A refusal names the inputs as `naming` does.
Outcome<CastRequest> resolvedBirth(CastRequest request, const BirthEntry& entry, std::string& steps,
                                   InputNaming naming);

}  // namespace orv
