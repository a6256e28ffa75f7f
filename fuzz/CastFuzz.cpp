// A whole cast from any data files and birth input, run on the main window's model as
// orvane-cast runs it, then a few more of the window's events, and the chart written out as
// orvane-cast writes it (the JSON document and the window's text). Nothing may index outside a
// table: the tables throw on a bad index, and a throw here stops the run.
//
// The input:
//   16 bytes choosing the request (missing ones read as 0):
//     0-1 birth year 1901 + n % 149, 2 month, 3 day (kept inside the month), 4 hour period,
//     5 bits: 1 female, 2 a chosen date (擇盤) instead of a person, 4 the flying star view,
//       8 the flying text, 6 view (natal for a chosen date), 7 palace (for the 宮干四化 view),
//     8 flying text from-level, 9 to-level, 10-11 the clock's year, 12 month, 13 day,
//     14 hour, 15 minute;
//   then the bytes of ProperN, Mia and Four, each ended by a NUL byte (the files hold none);
//   then the events, three bytes each: which event, and two bytes for its arguments.

#include <algorithm>
#include <array>

#include "FuzzSupport.h"
#include "calendar/Gregorian.h"
#include "casting/CastRequest.h"
#include "casting/CastSession.h"
#include "cli/ChartJson.h"
#include "engine/RuleFiles.h"
#include "mainwin/ChartText.h"
#include "mainwin/MainWindowModel.h"

namespace {
using namespace orv;

constexpr std::size_t kChoiceBytes = 16;

struct Choices {
    std::array<std::uint8_t, kChoiceBytes> b{};
    int word(std::size_t at) const { return b[at] << 8 | b[at + 1]; }
};

int chartYear(int n) {
    return 1901 + n % 149;
}

CastRequest requestOf(const Choices& c) {
    CastRequest r;
    r.year = chartYear(c.word(0));
    r.month = 1 + c.b[2] % 12;
    r.day = 1 + c.b[3] % monthLength(r.year, r.month);
    r.hourPeriod = 1 + c.b[4] % 13;
    r.sex = c.b[5] & 1 ? Sex::Female : Sex::Male;
    r.source = c.b[5] & 2 ? 1 : 0;
    r.flying = (c.b[5] & 4) != 0;
    r.flyText = (c.b[5] & 8) != 0;
    r.view = r.source == 0 ? c.b[6] % 7 : 0;
    r.palace = r.view == 6 ? 1 + c.b[7] % 12 : 0;
    if (r.flyText) {
        r.flyFrom = c.b[8] % 3;
        r.flyTo = c.b[9] % 3;
    }
    r.haveClock = true;
    r.atYear = chartYear(c.word(10));
    r.atMonth = 1 + c.b[12] % 12;
    r.atDay = 1 + c.b[13] % monthLength(r.atYear, r.atMonth);
    r.atHour = c.b[14] % 24;
    r.atMinute = c.b[15] % 60;
    return r;
}

// The steps of orvane-cast's cast (runCast), on rule files given as parsed bytes instead of a
// data folder.
// One event as the window sends it; the model ignores those its state does not take. The
// dialogs' events come only while the dialog is open.
void runEvent(MainWindowModel& model, std::uint8_t which, std::uint8_t a, std::uint8_t b,
              const Clock& now) {
    const Dialog dialog = model.state().dialog;
    switch (which % 17) {
        case 0:
            model.clickSource(a % 2);
            break;
        case 1:
            model.clickView(a % 7);
            break;
        case 2:
            model.clickStarView(a % 2);
            break;
        case 3:
            model.clickFromLevel(a % 3);
            break;
        case 4:
            model.clickToLevel(a % 3);
            break;
        case 5:
            model.clickFlyingText(a % 2 == 1);
            break;
        case 6:
            model.clickCell(a % 12);
            break;
        case 7:
            model.timerTick();
            break;
        case 8: {
            // A bar moved a few steps either way, past its ends too: the model keeps it inside.
            const int bar = a % 4;
            const int value = model.state().VScroll1[static_cast<std::size_t>(bar)].value;
            model.scrollDateBar(bar, value + static_cast<std::int8_t>(b));
            break;
        }
        case 9: {
            Clock later = now;
            later.year = chartYear(a << 8 | b);
            model.clickNow(later);
            break;
        }
        case 10:
            model.clickPersons();
            break;
        case 11:
            model.doubleClickText();
            break;
        case 12:
            model.clickWorkText();
            break;
        case 13:
            if (a % 3 == 0) model.closeTextWindow();
            if (a % 3 == 1) model.showBazi();
            if (a % 3 == 2) model.hideBazi();
            break;
        case 14:
            if (dialog == Dialog::PersonList) {
                const int y = chartYear(a << 8 | b);
                const unsigned m = 1 + b % 12;
                const unsigned d = 1 + a % static_cast<unsigned>(monthLength(y, int(m)));
                model.castPerson(
                    PersonEntry{"", b & 1 ? Sex::Female : Sex::Male, std::chrono::year{y} / m / d,
                                HourPeriod::fromNumber(1 + a % 13)},
                    now);
            }
            break;
        case 15:
            if (dialog == Dialog::SexPrompt) model.confirmSex(a & 1 ? Sex::Female : Sex::Male);
            break;
        default:
            if (dialog != Dialog::None) model.dialogClosed();
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Choices choices;
    const std::size_t chosen = std::min(size, kChoiceBytes);
    std::copy(data, data + chosen, choices.b.begin());
    std::string_view rest = fuzz::bytesOf(data + chosen, size - chosen);
    const auto nextFile = [&rest] {
        const std::size_t nul = rest.find('\0');
        const std::string_view file = rest.substr(0, nul);
        rest = nul == std::string_view::npos ? std::string_view{} : rest.substr(nul + 1);
        return file;
    };
    const std::string_view properN = nextFile();
    const std::string_view miaBytes = nextFile();
    const std::string_view fourBytes = nextFile();
    const std::string_view events = rest;

    const CastRequest request = requestOf(choices);
    fuzz::require(checked(request).ok(), "the request chosen is one orvane-cast accepts");

    const RuleFiles rules{parseMia(miaBytes, fuzz::codec()), parseFour(fourBytes, fuzz::codec())};
    const CastSession session(
        std::make_shared<const Names>(parseNamesFile(properN, fuzz::codec()).names),
        [&rules]() -> Outcome<RuleFiles> { return rules; });
    const Clock now{request.atYear, request.atMonth, request.atDay, request.atHour,
                    request.atMinute};
    auto cast = runCast(session, request, now);
    fuzz::require(cast.ok(), "rule files at hand never fail a cast");
    MainWindowModel model = std::move(cast).value();
    const auto record = castRecord(session, request, now);
    fuzz::require(record.ok() && record.value() == model.chart(),
                  "the record cast alone is the record the window's steps leave");
    ChartJsonWriter json;
    (void)json.document(model, JsonLayout::Compact);
    (void)chartText(model, TextForm::Grid);
    fuzz::require(!chartText(model, TextForm::List).empty(), "a cast chart has a list");

    // A few events more, then the chart written out again.
    for (std::size_t i = 0; i + 3 <= events.size() && i < 3 * 64; i += 3) {
        runEvent(model, static_cast<std::uint8_t>(events[i]),
                 static_cast<std::uint8_t>(events[i + 1]), static_cast<std::uint8_t>(events[i + 2]),
                 now);
    }
    if (!events.empty()) {
        (void)json.document(model, JsonLayout::Indented);
        (void)chartText(model, TextForm::Grid);
        (void)chartText(model, TextForm::List);
    }
    return 0;
}
