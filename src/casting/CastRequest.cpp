/*
 * Turns the text of cast inputs into the fields of a CastRequest, or into a refusal that names the
 * input in the giver's own words. Each reader takes the request by value and hands back a copy
 * with its input filled in, so readers can be chained and a refusal leaves the caller's request as
 * it was. The input names in the refusals come from one constant table indexed by Input. checked()
 * compares fields with each other, so it belongs after the readers that set them. resolvedBirth()
 * overwrites the date and hour period, and for a clock time without a lunar date it starts from
 * the Gregorian date already in the request.
 */
#include "casting/CastRequest.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string_view>

#include "calendar/LunarCalendar.h"
#include "calendar/LunarTable.h"
#include "calendar/SolarTime.h"
#include "shared/HourPeriod.h"
#include "shared/NumberText.h"
#include "shared/Utf8.h"

namespace orv {
namespace {

// Leaves `out` as it was when the text is no number, so a caller must test the result before using
// the value.
bool readNumber(std::string_view text, int& out) {
    const auto n = parseNumber(text);
    if (n) out = *n;
    return n.has_value();
}

// Each input's option and batch key, in the order of Input. A refusal takes its input's name
// from here in the words of whoever gave the input, so that no message is written in one's
// words and rewritten into the other's.
struct InputNames {
    Input input;
    std::string_view option;
    std::string_view key;
};

// The row order is the enum order, because inputName() indexes by the enum's value. A new input
// needs its enumerator, its row at the same place and a higher kInputCount.
constexpr InputNames kInputs[] = {
    {Input::Date, "--date", "date"},
    {Input::Hour, "--hour", "hour"},
    {Input::Sex, "--sex", "sex"},
    {Input::Name, "--name", "name"},
    {Input::Source, "--source", "source"},
    {Input::View, "--view", "view"},
    {Input::Palace, "--palace", "palace"},
    {Input::Flying, "--flying", "flying"},
    {Input::FlyText, "--fly-text", "flyText"},
    {Input::At, "--at", "at"},
    {Input::LunarDate, "--lunar-date", "lunarDate"},
    {Input::Leap, "--leap", "leap"},
    {Input::Time, "--time", "time"},
    {Input::Longitude, "--longitude", "longitude"},
    {Input::Zone, "--zone", "zone"},
    {Input::Rules, "--rule", "rules"},
};

// Evaluated at compile time: Input::Sex has the value 2, so it must stand in row 2. A swapped pair
// of rows stops the build instead of putting the wrong name in a refusal.
constexpr bool inInputOrder() {
    for (std::size_t i = 0; i < std::size(kInputs); ++i) {
        if (static_cast<std::size_t>(kInputs[i].input) != i) return false;
    }
    return true;
}
static_assert(inInputOrder(), "kInputs is indexed by Input");
// The order check alone would still pass with the last row left out, and inputName() would then
// read past the end of the table; comparing the sizes catches that.
static_assert(std::size(kInputs) == kInputCount);

}  // namespace

std::string inputName(Input input, InputNaming naming) {
    const InputNames& names = kInputs[static_cast<std::size_t>(input)];
    if (naming == InputNaming::CommandLine) return std::string(names.option);
    return "\"" + std::string(names.key) + "\"";
}

// An exact, case-sensitive search of the key column only: "lunarDate" is found, while "lunardate"
// and "--lunar-date" give none.
std::optional<Input> inputOfKey(std::string_view key) {
    const auto known = std::ranges::find(kInputs, key, &InputNames::key);
    if (known == std::end(kInputs)) return std::nullopt;
    return known->input;
}

// "--date and --lunar-date cannot both be given": two ways of entering one thing.
std::string bothGivenError(Input a, Input b, InputNaming naming) {
    return inputName(a, naming) + " and " + inputName(b, naming) + " cannot both be given";
}

// On the command line this reads "--date (or --lunar-date), --hour (or --time) and --sex are
// required"; each alternative stands beside the input it can replace.
std::string birthRequiredError(InputNaming naming) {
    const auto name = [naming](Input input) { return inputName(input, naming); };
    return name(Input::Date) + " (or " + name(Input::LunarDate) + "), " + name(Input::Hour) +
           " (or " + name(Input::Time) + ") and " + name(Input::Sex) + " are required";
}

std::string leapAloneError(InputNaming naming) {
    return inputName(Input::Leap, naming) + " goes with " + inputName(Input::LunarDate, naming);
}

Outcome<CastRequest> withDate(CastRequest r, const std::string& text, InputNaming naming) {
    const auto fail = [&] {
        return Outcome<CastRequest>::failure(
            inputName(Input::Date, naming) +
            " must be an existing date YYYY-MM-DD from 1901-01-01 to 2049-12-31, not '" + text +
            "'");
    };
    // The length is tested first, so that the indexing and the fixed cuts at 0, 5 and 8 stay
    // inside the text. It also makes the zero padding compulsory: "1990-5-2" has 8 characters and
    // is refused.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return fail();
    if (!readNumber(std::string_view(text).substr(0, 4), r.year) ||
        !readNumber(std::string_view(text).substr(5, 2), r.month) ||
        !readNumber(std::string_view(text).substr(8, 2), r.day)) {
        return fail();
    }
    using namespace std::chrono;
    // Building the date checks nothing: 1990-02-30 can be held like any other, and only ok() below
    // tells that February has no such day.
    const year_month_day date{year{r.year}, month{static_cast<unsigned>(r.month)},
                              day{static_cast<unsigned>(r.day)}};
    // Month and day are also tested as signed numbers, since the date above was built from them
    // after a cast to unsigned.
    if (r.month < 1 || r.day < 1 || !date.ok() || r.year < kFirstChartYear ||
        r.year > kLastChartYear) {
        return fail();
    }
    return r;
}

Outcome<CastRequest> withHour(CastRequest r, const std::string& text, InputNaming naming) {
    // The number is written into `r` before its range is known; that does no harm, as a refusal
    // returns the message and drops this copy.
    if (!readNumber(text, r.hourPeriod) || r.hourPeriod < 1 || r.hourPeriod > 13) {
        return Outcome<CastRequest>::failure(inputName(Input::Hour, naming) +
                                             " must be an hour period from 1 to 13, not '" + text +
                                             "'");
    }
    return r;
}

Outcome<CastRequest> withSex(CastRequest r, const std::string& text, InputNaming naming) {
    // The match is exact, so "Male" or "M" is refused.
    if (text == "male" || text == "m" || text == "男") {
        r.sex = Sex::Male;
    } else if (text == "female" || text == "f" || text == "女") {
        r.sex = Sex::Female;
    } else {
        return Outcome<CastRequest>::failure(inputName(Input::Sex, naming) +
                                             " must be male or female, not '" + text + "'");
    }
    return r;
}

Outcome<CastRequest> withName(CastRequest r, const std::string& text, InputNaming naming) {
    // The refusal quotes the name with its control characters made visible, so the message does
    // not repeat them raw, and names the first one by its code point.
    if (const auto control = utf8::firstControlCharacter(text)) {
        return Outcome<CastRequest>::failure(
            inputName(Input::Name, naming) + " cannot hold a control character, and '" +
            utf8::withControlsShown(text) + "' holds " + utf8::codePointName(control->code));
    }
    r.name = text;
    return r;
}

Outcome<CastRequest> withSource(CastRequest r, const std::string& text, InputNaming naming) {
    if (text == "person") {
        r.source = 0;
    } else if (text == "date") {
        r.source = 1;
    } else {
        return Outcome<CastRequest>::failure(inputName(Input::Source, naming) +
                                             " must be person or date, not '" + text + "'");
    }
    return r;
}

namespace {

// The place of `text` among `names`; -1 when it is none of them.
template <std::size_t N>
int indexOf(const std::string& text, const std::array<const char*, N>& names) {
    // Comparing a std::string with a const char* compares the characters, not the pointers, so
    // equal text is found wherever it is stored.
    const auto found = std::ranges::find(names, text);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}
}  // namespace

Outcome<CastRequest> withView(CastRequest r, const std::string& text, InputNaming naming) {
    // The position in kViewNames is the view's number, so reordering that array would change what
    // a request means: "palace" must stay at 6, the number checked() and runSteps() test for.
    r.view = indexOf(text, kViewNames);
    if (r.view < 0) {
        return Outcome<CastRequest>::failure(
            inputName(Input::View, naming) +
            " must be natal, decade, minor, year, year-month, minor-month or palace, not '" + text +
            "'");
    }
    return r;
}

Outcome<CastRequest> withPalace(CastRequest r, const std::string& text, InputNaming naming) {
    // 0 has to be refused here, because checked() reads a palace of 0 as none given.
    if (!readNumber(text, r.palace) || r.palace < 1 || r.palace > 12) {
        return Outcome<CastRequest>::failure(inputName(Input::Palace, naming) +
                                             " must be a branch from 1 to 12, not '" + text + "'");
    }
    return r;
}

Outcome<CastRequest> withFlyText(CastRequest r, const std::string& text, InputNaming naming) {
    // Splits at the first comma: "decade,year" gives from 1 and to 2. A second comma stays in the
    // second part, which then matches no level, and so does a space after the comma. The same
    // level on both sides is accepted.
    const std::size_t comma = text.find(',');
    const int from = comma == std::string::npos ? -1 : indexOf(text.substr(0, comma), kLevelNames);
    const int to = comma == std::string::npos ? -1 : indexOf(text.substr(comma + 1), kLevelNames);
    if (from < 0 || to < 0) {
        return Outcome<CastRequest>::failure(
            inputName(Input::FlyText, naming) +
            " must be FROM,TO with each natal, decade or year, not '" + text + "'");
    }
    r.flyText = true;
    r.flyFrom = from;
    r.flyTo = to;
    return r;
}

Outcome<CastRequest> withClock(CastRequest r, const std::string& text, InputNaming naming) {
    const auto fail = [&] {
        return Outcome<CastRequest>::failure(
            inputName(Input::At, naming) +
            " must be \"YYYY-MM-DD HH:MM\" from 1901 to 2049, not '" + text + "'");
    };
    if (text.size() != 16 || text[10] != ' ' || text[13] != ':') return fail();
    // withDate() works on a copy of the request, used only to validate and split the date part;
    // the birth date in `r` is untouched. Its own message is dropped, since the refusal here
    // describes the whole text.
    auto dated = withDate(r, text.substr(0, 10));
    if (!dated.ok()) return fail();
    const CastRequest& d = dated.value();
    if (!readNumber(std::string_view(text).substr(11, 2), r.atHour) ||
        !readNumber(std::string_view(text).substr(14, 2), r.atMinute) || r.atHour > 23 ||
        r.atMinute > 59) {
        return fail();
    }
    r.atYear = d.year;
    r.atMonth = d.month;
    r.atDay = d.day;
    // Set once all five fields are good: clockOf() then takes this clock in place of the system's.
    r.haveClock = true;
    return r;
}

Outcome<CastRequest> withRule(CastRequest r, const std::string& text, InputNaming naming) {
    // Starts from the rules already in the request, so several rules given one after another add
    // up. The input's name is passed in, which lets the error below be returned unchanged.
    auto rules = withRuleText(r.rules, text, inputName(Input::Rules, naming));
    if (!rules.ok()) return Outcome<CastRequest>::failure(rules.error());
    r.rules = rules.value();
    return r;
}

Outcome<CastRequest> checked(CastRequest r, InputNaming naming) {
    // The names are made only for a refusal: every batch line passes here.
    const auto name = [naming](Input input) { return inputName(input, naming); };
    // Fields still at their defaults count as not given: palace 0 and view 0 (natal). The first
    // conflict found is the one reported, so a date source with the palace view and no palace is
    // told about the palace.
    if (r.palace != 0 && r.view != 6) {
        return Outcome<CastRequest>::failure(name(Input::Palace) + " needs " + name(Input::View) +
                                             " palace");
    }
    if (r.view == 6 && r.palace == 0) {
        return Outcome<CastRequest>::failure(name(Input::View) + " palace needs " +
                                             name(Input::Palace));
    }
    if (r.source == 1 && r.view != 0) {
        return Outcome<CastRequest>::failure(name(Input::View) + " other than natal needs " +
                                             name(Input::Source) +
                                             " person: the date source has no views");
    }
    return r;
}

namespace {

std::string twoDigits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// The step that says the solar correction moved the birth to another day, which a reader of
// the steps would otherwise miss: "solar time moves the birth to the day before, 1990-05-02".
std::string dateMovedStep(std::chrono::days moved, const CastRequest& r) {
    // `moved` is the corrected day minus the entered one, so a negative count means an earlier
    // day. The caller skips this step when the day did not change.
    const std::string which = moved.count() < 0 ? "the day before" : "the day after";
    return "solar time moves the birth to " + which + ", " + std::to_string(r.year) + "-" +
           twoDigits(r.month) + "-" + twoDigits(r.day) + "\n";
}

}  // namespace

Outcome<CastRequest> resolvedBirth(CastRequest r, const BirthEntry& entry, std::string& steps,
                                   InputNaming naming) {
    const auto name = [naming](Input input) { return inputName(input, naming); };
    // The lunar date goes first because the clock time below is counted from the Gregorian date it
    // yields. Its line is added to `steps` at once and stays there even if the time is refused
    // afterwards.
    if (entry.lunarDate) {
        const std::string& text = *entry.lunarDate;
        const auto fail = [&](const std::string& why) {
            return Outcome<CastRequest>::failure(name(Input::LunarDate) + " " + text + ": " + why);
        };
        // Each number is read only if the one before it was, so a set `d` means that `y` and `m`
        // are set too and the single test below covers the shape and all three parts.
        const auto y = text.size() == 10 && text[4] == '-' && text[7] == '-'
                           ? parseNumber(std::string_view(text).substr(0, 4))
                           : std::nullopt;
        const auto m = y ? parseNumber(std::string_view(text).substr(5, 2)) : std::nullopt;
        const auto d = m ? parseNumber(std::string_view(text).substr(8, 2)) : std::nullopt;
        if (!d) return fail("must be YYYY-MM-DD, the lunar year, month and day");
        const auto date = gregorianOfLunar(LunarDate{*y, *m, *d, entry.leap});
        if (!date) {
            return fail(entry.leap ? "the lunar table has no such day of a leap month"
                                   : "the lunar table has no such day");
        }
        r.year = static_cast<int>(date->year());
        r.month = static_cast<int>(static_cast<unsigned>(date->month()));
        r.day = static_cast<int>(static_cast<unsigned>(date->day()));
        steps += "lunar " + text + (entry.leap ? " (leap month)" : "") + " \u2192 " +
                 std::to_string(r.year) + "-" + twoDigits(r.month) + "-" + twoDigits(r.day) + "\n";
    }
    if (entry.time) {
        const std::string& text = *entry.time;
        const auto h = text.size() == 5 && text[2] == ':'
                           ? parseNumber(std::string_view(text).substr(0, 2))
                           : std::nullopt;
        const auto min = h ? parseNumber(std::string_view(text).substr(3, 2)) : std::nullopt;
        if (!min || *h > 23 || *min > 59)
            return Outcome<CastRequest>::failure(
                name(Input::Time) + " must be HH:MM, 00:00 to 23:59, not '" + text + "'");
        using namespace std::chrono;
        // Kept apart from `clock`, so that the day after the correction can be compared with the
        // day entered.
        const local_days entered{year{r.year} / r.month / r.day};
        local_seconds clock = entered + hours{*h} + minutes{*min};
        // Either one alone enters this branch, so that half a place is refused rather than
        // ignored. With neither, the clock time is used as entered.
        if (entry.longitude || entry.zone) {
            if (!entry.longitude || !entry.zone)
                return Outcome<CastRequest>::failure(name(Input::Longitude) + " and " +
                                                     name(Input::Zone) + " go together");
            const auto longitude = parseDecimal(*entry.longitude);
            if (!longitude)
                return Outcome<CastRequest>::failure(
                    name(Input::Longitude) + " must be degrees, not '" + *entry.longitude + "'");
            const auto solar = trueSolarTime(clock, *longitude, *entry.zone);
            if (!solar.ok()) return Outcome<CastRequest>::failure(solar.error());
            steps += solar.value().text() + "\n";
            clock = solar.value().solar;
        }
        // floor goes to the earlier midnight, also for dates before 1970, whose counts are
        // negative and would round the wrong way if truncated. A birth entered at 00:05 and
        // corrected by −10 minutes is 23:55, so `day` is the day before.
        const auto day = floor<days>(clock);
        // Only relabels the day count to read year, month and day from it; no time zone is
        // applied.
        const year_month_day date{sys_days{day.time_since_epoch()}};
        const hh_mm_ss time{clock - day};
        r.year = static_cast<int>(date.year());
        r.month = static_cast<int>(static_cast<unsigned>(date.month()));
        r.day = static_cast<int>(static_cast<unsigned>(date.day()));
        // Replaces any hour period the request already had. Only the full hour counts: 07:00 and
        // 07:59 give the same period.
        r.hourPeriod = HourPeriod::ofClockHour(static_cast<int>(time.hours().count())).number();
        if (day != entered) steps += dateMovedStep(day - entered, r);
        // The range is tested again because the correction can cross its edge: 1901-01-01 00:05
        // less 10 minutes falls in 1900.
        if (r.year < kFirstChartYear || r.year > kLastChartYear) {
            return Outcome<CastRequest>::failure(
                "the birth falls outside 1901-01-01 .. 2049-12-31 once corrected");
        }
    } else if (entry.longitude || entry.zone) {
        // A place serves only to correct a clock time, so without one it is refused instead of
        // being silently dropped.
        return Outcome<CastRequest>::failure(name(Input::Longitude) + " and " + name(Input::Zone) +
                                             " need " + name(Input::Time));
    }
    return r;
}

}  // namespace orv
