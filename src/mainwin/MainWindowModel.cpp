#include "mainwin/MainWindowModel.h"

#include <charconv>

#include "calendar/Gregorian.h"
#include "calendar/LunarCalendar.h"
#include "engine/Casting.h"
#include "flying/FlyMarks.h"
#include "flying/FlyText.h"
#include "flying/JiReport.h"
#include "mainwin/DateLine.h"
#include "mainwin/ViewRules.h"
#include "patterns/Patterns.h"
#include "shared/Numbering.h"
#include "shared/Utf8.h"

namespace orv {
namespace {
using namespace std::chrono;

constexpr std::array<const char*, 7> kViewCaptions{"本命",     "大限",     "小限",    "太歲",
                                                   "太歲流月", "小限流月", "宮干四化"};
constexpr std::array<const char*, 4> kMarkColours{"#FFE0C0", "#C0FFC0", "#E0E0E0", "#FFC0C0"};
constexpr const char* kFlightHighlight = "#80FFFF";
constexpr const char* kIdeographicSpace = "\u3000";

year_month_day dateOf(int y, int m, int d) {
    return year{y} / month{static_cast<unsigned>(m)} / day{static_cast<unsigned>(d)};
}

// A date from the bars' values, carried the calendar way (month 13, day 0, day 32 ..).
year_month_day carriedDate(int y, int m, int d) {
    const year_month first = year_month{year{y}, month{1}} + months{m - 1};
    return year_month_day{sys_days{first / 1} + days{d - 1}};
}

int yearOf(const year_month_day& d) {
    return static_cast<int>(d.year());
}
int monthOf(const year_month_day& d) {
    return static_cast<int>(static_cast<unsigned>(d.month()));
}
int dayOf(const year_month_day& d) {
    return static_cast<int>(static_cast<unsigned>(d.day()));
}

// The leading digits of a caption as a number, as the window reads its labels; 0 for none.
int leadingNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string withoutSpaces(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c != ' ') out += c;
    }
    return out;
}

// The star groups of a cell and what follows each name.
struct StarGroup {
    int first, last;
    layout::CellLabel label;
    bool brightness;
    const char* after;
};
constexpr StarGroup kStarGroups[] = {
    {1, 14, layout::CellLabel::Lab04, true, "\u3000\u3000\u3000"},
    {15, 22, layout::CellLabel::Lab05, true, "\u3000\u3000"},
    {23, 28, layout::CellLabel::Lab06, true, "  "},
    {29, 62, layout::CellLabel::Lab07, true, "      "},
    {63, 74, layout::CellLabel::Lab08, false, "      "},
    {75, 86, layout::CellLabel::Lab08, false, "   "},
    {87, 98, layout::CellLabel::Lab08, false, "   "},
    {99, 110, layout::CellLabel::Lab08, false, ""},
};

bool hasChart(const ChartRecord& chart) {
    const BirthTable& b = chart.BirthInfo;
    return b(2, 2) >= 1 && b(2, 2) <= 12 && b(3, 2) >= 1 && isBranch(b(4, 4)) && isStem(b(1, 3)) &&
           isBranch(b(1, 4)) && chart.BureauElement >= 1;
}

}  // namespace

RuleFileSource ruleFilesIn(std::filesystem::path folder, const Cp950Codec& codec) {
    return [folder = std::move(folder), &codec] { return readRuleFiles(folder, codec); };
}

MainWindowModel::MainWindowModel(Names names, RuleFileSource ruleFiles)
    : DateLower(dateOf(1901, 1, 1)),
      DateUpper(dateOf(2049, 12, 31)),
      names_(std::move(names)),
      ruleFiles_(std::move(ruleFiles)) {}

// ---- Start-up and the date bar ------------------------------------------------------------

void MainWindowModel::startUp(const Clock& now, bool userFileExists) {
    BlinkCount = 0;
    PersonChartCast = 0;
    ViewMode = 0;
    FlyFromLevel = 1;
    FlyToLevel = 0;
    if (userFileExists) {
        state_.dialog = Dialog::PersonList;
        state_.formEnabled = false;
    }
    DateUpper = dateOf(2049, 12, 31);
    DateLower = dateOf(1901, 1, 1);
    setDateBarToNow(now);
    df_date();
    selectOption2(0);
    state_.Text1 = "滑鼠點擊兩下可開新視窗";
}

void MainWindowModel::setDateBarToNow(const Clock& now) {
    setDateBar(now.year, now.month, now.day, periodOfHour(now.hour));
}

void MainWindowModel::setDateBar(int year, int month, int day, int hourPeriod) {
    setLabel3(0, std::to_string(year));
    setLabel3(1, std::to_string(month));
    setLabel3(2, std::to_string(day));
    setScroll(3, hourPeriod);
}

void MainWindowModel::clickNow(const Clock& now) {
    if (!state_.formEnabled) return;
    DateUpper = dateOf(2049, 12, 31);
    DateLower = dateOf(1901, 1, 1);
    setDateBarToNow(now);
    df_date();
}

// A caption of the date bar moves its bar to the caption's number, kept within the bar's range.
void MainWindowModel::setLabel3(int k, const std::string& text) {
    if (state_.Label3[static_cast<std::size_t>(k)] == text) return;
    state_.Label3[static_cast<std::size_t>(k)] = text;
    if (k > 2) return;
    const ScrollControl& bar = state_.VScroll1[static_cast<std::size_t>(k)];
    setScroll(k, std::clamp(leadingNumber(text), bar.min, bar.max));
}

// A bar set from code runs the change procedure whenever its value actually changes.
void MainWindowModel::setScroll(int bar, int value) {
    ScrollControl& control = state_.VScroll1[static_cast<std::size_t>(bar)];
    value = std::clamp(value, control.min, control.max);
    if (control.value == value) return;
    control.value = value;
    dateChange(bar);
}

void MainWindowModel::scrollDateBar(int bar, int value) {
    if (!state_.formEnabled || !state_.dateBarEnabled || bar < 0 || bar > 3) return;
    setScroll(bar, value);
}

void MainWindowModel::dateChange(int k) {
    auto& bars = state_.VScroll1;
    const int y = bars[0].value;
    const int m = bars[1].value;

    // The day bar reaches one past the month's end, where it rolls into the next month.
    if (m >= 1 && m <= 12) {
        const int length = monthLength(y, m);
        bars[2].min = 0;
        bars[2].max = length + 1;
        // A change of year or month that makes the month shorter than the shown day keeps the
        // day on the month's last day, instead of running over into the next month.
        if ((k == 0 || k == 1) && bars[2].value > length) setScroll(2, length);
    }

    const year_month_day D = carriedDate(bars[0].value, bars[1].value, bars[2].value);
    const auto setBars = [&](const year_month_day& to) {
        setScroll(0, yearOf(to));
        setScroll(1, monthOf(to));
        setScroll(2, dayOf(to));
    };
    if (sys_days{D} > sys_days{DateUpper}) {
        setBars(DateUpper);
    } else if (sys_days{D} < sys_days{DateLower}) {
        setBars(DateLower);
    } else {
        const int shownYear = leadingNumber(state_.Label3[0]);
        const int shownMonth = leadingNumber(state_.Label3[1]);
        const int shownDay = leadingNumber(state_.Label3[2]);
        const auto shownPlusMonths = [&](int n) {
            const year_month to =
                year_month{year{shownYear}, month{static_cast<unsigned>(shownMonth)}} + months{n};
            const int lastDay = monthLength(static_cast<int>(to.year()),
                                            static_cast<int>(static_cast<unsigned>(to.month())));
            return year_month_day{to / day{static_cast<unsigned>(std::min(shownDay, lastDay))}};
        };
        const auto shownPlusDays = [&](int n) {
            return year_month_day{sys_days{dateOf(shownYear, shownMonth, shownDay)} + days{n}};
        };
        // The day rolls in 1901 and 2049 too: the bounds above already keep the date inside
        // the calendar, and a day bar left on 0 or past the month's end would show a day that
        // does not exist.
        const int yearBar = bars[0].value;
        if (k == 1 && bars[1].value == 13 && yearBar < 2049) {
            setBars(shownPlusMonths(1));
        } else if (k == 1 && bars[1].value == 0 && yearBar > 1901) {
            setBars(shownPlusMonths(-1));
        } else if (k == 2 && bars[2].value == bars[2].max) {
            setBars(shownPlusDays(1));
        } else if (k == 2 && bars[2].value == 0) {
            setBars(shownPlusDays(-1));
        }
    }

    if (k == 3) {
        state_.Label3[3] = names_.HourNames(bars[3].value);
    } else {
        setLabel3(k, std::to_string(bars[static_cast<std::size_t>(k)].value));
    }
    df_date();
    if (state_.Option1 == 0 && PersonChartCast == 1) {
        oldx();
        state_.Label6[1] = std::to_string(NominalAge);
    } else {
        state_.Label6[1] = "";
    }
    if (state_.Option1 == 1) {
        user();
    } else if (PersonChartCast == 1) {
        RunP();
    }
}

void MainWindowModel::df_date() {
    DateRecord& d = chart_.DateState;
    d.SolarYear = leadingNumber(state_.Label3[0]);
    d.SolarMonth = leadingNumber(state_.Label3[1]);
    d.SolarDay = leadingNumber(state_.Label3[2]);
    d.Hour = std::min(state_.VScroll1[3].value * 2 - 2, 23);
    d.LunarYear = d.LunarMonth = d.LunarDay = d.HourBranch = d.LeapFlag = 0;
    DateConvert(d, chart_.Pillars);
    state_.Label2 = dateLineText(d, chart_.Pillars, names_);
    if (state_.Option1 == 0) {
        oldx();
        state_.Label6[1] = std::to_string(NominalAge);
    }
}

void MainWindowModel::oldx() {
    if (const auto age = orv::oldx(chart_.BirthInfo, chart_.Pillars, chart_.DateState))
        NominalAge = *age;
}

// ---- Casting and painting -----------------------------------------------------------------

bool MainWindowModel::castFromRuleFiles() {
    auto rules = ruleFiles_();
    if (!rules.ok()) {
        fatalError_ = rules.error();
        return false;
    }
    CastPalace(chart_);
    CastStars(chart_, rules.value());
    return true;
}

void MainWindowModel::user() {
    state_.Command5Enabled = true;
    if (!isCastable(chart_.DateState)) return;
    fillBirthInfo(chart_);
    YinYangText = chart_.BirthInfo(5, 1) == 1 ? "陽" : "陰";
    SexText = chart_.BirthInfo(5, 2) != 0 ? "男" : "女";
    if (!castFromRuleFiles()) return;
    pp();
    DateLower = state_.Option1 == 0
                    ? dateOf(chart_.BirthInfo(1, 1), chart_.BirthInfo(2, 1), chart_.BirthInfo(3, 1))
                    : dateOf(1901, 1, 1);
    // In the flying view the cells still show the earlier chart's stars and badges; go through
    // the star views as a click on 一般 and then 飛星 would, so the cells show this chart.
    if (FlyView == 1) {
        selectOption4(0);
        selectOption4(1);
    }
}

void MainWindowModel::pp() {
    FourStem = chart_.BirthInfo(1, 3);
    const int L = chart_.PalaceTable(1, 2);
    for (int b = 1; b <= 12; ++b) {
        CellControls& cell = state_.cells[static_cast<std::size_t>(b - 1)];
        int p = 1;
        while (p < 12 && chart_.PalaceTable(p, 2) != b) ++p;
        cell.Lab01 = names_.palace(p);
        cell.Lab03 = names_.stem(chart_.PalaceTable(p, 1)) + names_.branch(b);
        if (chart_.PalaceTable(13, 2) == b) cell.Lab01 += " (" + names_.palace(13) + ")";

        if (FlyView == 0) {
            std::array<std::string, 5> texts;  // Lab04 .. Lab08
            int secondClassCount = 0;
            std::string_view list = chart_.BranchStarList(b);
            while (!list.empty()) {
                const std::size_t space = list.find(' ');
                const int n = leadingNumber(list.substr(0, space));
                list =
                    space == std::string_view::npos ? std::string_view{} : list.substr(space + 1);
                for (const StarGroup& g : kStarGroups) {
                    if (n < g.first || n > g.last) continue;
                    std::string& text = texts[static_cast<std::size_t>(g.label) - 3];
                    if (g.first == 29 && ++secondClassCount == 5) text += "\r\n";
                    text += names_.star(n);
                    const int level = chart_.StarPos(n, 2);
                    if (g.brightness && level >= 1 && level <= 7)
                        text += " " + chart_.BrightnessWords(level);
                    text += g.after;
                }
            }
            cell.Lab04 = texts[0];
            cell.Lab05 = texts[1];
            cell.Lab06 = texts[2];
            cell.Lab07 = texts[3];
            cell.Lab08 = texts[4];
            cell.Lab09.clear();
        }
        if (const int n = bureauNumber(chart_.BureauElement); n != 0) BureauNumber = n;
        int k = chart_.BirthInfo(5, 1) == chart_.BirthInfo(5, 2) ? b - L : L - b;
        if (k < 0) k += 12;
        cell.Lab09 = signedNumber(BureauNumber + 10 * k) + "  -  " +
                     signedNumber(BureauNumber + 10 * k + 9) + "   ";
    }
    Four();
    ViewLifeBranch = branchOf(chart_.PalaceTable(1, 2));
    Dline();
    RunText();
}

void MainWindowModel::Four() {
    for (int t = 1; t <= 4; ++t) {
        FourStars(t) = isStem(FourStem) ? fourStar(chart_.FourTable(FourStem), t) : 0;
    }
    for (int t = 1; t <= 4; ++t) {
        MarkControl& mark = state_.L4F[static_cast<std::size_t>(t - 1)];
        const int n = FourStars(t);
        // A transformation that names no star has no place in the chart: its mark stays hidden.
        if (n == 0) {
            mark.visible = false;
            FourPalace(t) = 0;
            continue;
        }
        mark.visible = true;
        mark.cell = chart_.StarPos(n, 1) - 1;
        mark.label = n < 15 ? layout::CellLabel::Lab04 : layout::CellLabel::Lab05;
        const CellControls& cell = state_.cells[static_cast<std::size_t>(mark.cell)];
        const std::string& text = n < 15 ? cell.Lab04 : cell.Lab05;
        const std::string& name = n < 15 ? names_.field(4, n) : names_.field(5, n - 14);

        // The mark stands in the gap after the star's name and brightness word. Where the label
        // does not show the star (a chart first painted in the flying view, a star named by
        // hand in the Four file), it follows the label's whole text, so it covers no name.
        const std::size_t at = name.empty() ? std::string::npos : text.find(name);
        const std::size_t gap =
            at == std::string::npos
                ? std::string::npos
                : text.find(kIdeographicSpace, at + utf8::firstChar(name).size());
        mark.found = gap != std::string::npos;
        mark.head = mark.found ? text.substr(0, gap) : text;
        // Every character of a Big5 text that is not ASCII takes two bytes.
        int wide = 0, narrow = 0;
        for (const auto ch : utf8::chars(mark.head)) (ch.size() > 1 ? wide : narrow) += 1;
        const layout::Rect label = layout::cellLabelRect(mark.cell, mark.label);
        mark.left =
            label.x + layout::kWideCharTwips * wide + layout::kNarrowCharTwips * narrow + 15;
        mark.top = label.y;
        if (mark.background.empty())
            mark.background = kMarkColours[static_cast<std::size_t>(t - 1)];
        FourPalace(t) = chart_.StarPos(n, 1);
    }
    if (state_.Option1 == 0 && ViewMode == 0) NatalFourPalace = FourPalace;
}

void MainWindowModel::Dline() {
    const int V = ViewLifeBranch > 12 ? ViewLifeBranch - 12 : ViewLifeBranch;
    if (!isBranch(V)) return;
    const int T4 = branchOf(V + 4), T8 = branchOf(V + 8), O6 = branchOf(V + 6);
    state_.Line4 = {{{V, O6}, {V, T8}, {V, T4}, {T4, T8}}};
    if (ViewMode == 0) DFDX();
    if (ViewMode < 6) {
        state_.Label6[0] = "【" + selectedViewCaption() + "】   " + chart_.PersonName + "    (" +
                           YinYangText + SexText + ")   虛歲";
        for (int i = 0; i <= 11; ++i) {
            int c = V + i;
            if (c > 11) c -= 12;
            CellControls& cell = state_.cells[static_cast<std::size_t>(c)];
            if (ViewMode > 0) {
                cell.Lab01Colour = kBlack;
                cell.Lab02 = names_.palace(12 - i);
                cell.Lab02Visible = true;
            } else {
                cell.Lab01Colour = "#FF0000";
                cell.Lab02Visible = false;
            }
        }
        state_.Label7.clear();
        state_.Label8.clear();
        const PatternTexts found = FindPatterns(chart_, V, FourPalace);
        state_.Label7 = found.GoodPatternText;
        state_.Label8 = found.BadPatternText;
    }
    if (ViewMode == 0 || ViewMode == 1 || ViewMode == 3) {
        if (ViewMode == 3) decadeCheck();
        if (state_.Check1) {
            flyText();
        } else {
            sayG();
        }
    }
}

// The year view stands inside the decade recorded in LevelPalace(5); one check moves it by one
// palace at most. The palace before the first decade also carries the twelfth decade's ages;
// for anyone younger than that decade it stands for the years before the first one, so an age
// below the first decade keeps the decade where rule D put it, and the first birthday of the
// first decade moves it forward onto the life palace.
void MainWindowModel::decadeCheck() {
    if (!isBranch(LevelPalace(5))) return;
    const std::string s =
        withoutSpaces(state_.cells[static_cast<std::size_t>(LevelPalace(5) - 1)].Lab09);
    int start = leadingNumber(s.substr(0, s.find('-')));
    if (start == BureauNumber + 110 && NominalAge < start) start = BureauNumber - 10;
    const int d = leadingNumber(state_.Label6[1]) - start;
    const int step = d > 9 ? 1 : d < 0 ? -1 : 0;
    if (step == 0) return;
    const bool forward = chart_.BirthInfo(5, 1) == chart_.BirthInfo(5, 2);
    LevelPalace(5) = branchOf(LevelPalace(5) + (forward ? step : -step));
    LevelPalace(2) = stemOfBranch(LevelPalace(5));
}

void MainWindowModel::DFDX() {
    const int level = std::min(ViewMode + 1, 3);
    LevelPalace(level + 3) = ViewLifeBranch;
    const auto at = static_cast<std::size_t>(2 * ViewLifeBranch - 2);
    LevelPalace(level) = at + 1 < chart_.StemsByBranch.size()
                             ? leadingNumber(chart_.StemsByBranch.substr(at, 2))
                             : 0;
}

void MainWindowModel::RunText() {
    const BirthTable& b = chart_.BirthInfo;
    const auto branch = [&](int n) { return names_.branch(n); };
    const auto pillar = [&](int i) { return names_.stem(b(i, 3)) + names_.branch(b(i, 4)); };
    state_.Label6[0] = "【" + selectedViewCaption() + "命盤】   命主 " + chart_.PersonName +
                       "    (" + YinYangText + SexText + ")   虛歲";
    state_.Label6[2] = "陽曆 生辰 ：  西元 " + signedNumber(b(1, 1)) + "  年  " +
                       signedNumber(b(2, 1)) + "  月  " + signedNumber(b(3, 1)) + "  日   " +
                       branch(b(4, 2)) + "時";
    state_.Label6[3] = "陰曆 生辰 ：  西元 " + signedNumber(b(1, 2)) + "  年  " +
                       signedNumber(b(2, 2)) + "  月  " + signedNumber(b(3, 2)) + "  日   " +
                       branch(b(4, 2)) + "時";
    state_.Label6[4] = "命局:  " + names_.field(11, chart_.BureauElement) +
                       "      命主:  " + names_.star(b(6, 2)) +
                       "        身主:  " + names_.star(b(6, 3)) +
                       "        子年斗君: " + branch(b(6, 1));
    state_.Label6[5] = "年柱:   " + pillar(1) + "        月柱:   " + pillar(2) +
                       "        日柱:   " + pillar(3) + "        時柱:   " + pillar(4);
}

// ---- Views ------------------------------------------------------------------------------

std::string MainWindowModel::selectedViewCaption() const {
    return state_.Option2 >= 0 ? kViewCaptions[static_cast<std::size_t>(state_.Option2)] : "";
}

int MainWindowModel::stemOfBranch(int branch) const {
    for (int p = 1; p <= 12; ++p) {
        if (chart_.PalaceTable(p, 2) == branch) return chart_.PalaceTable(p, 1);
    }
    return 0;
}

int MainWindowModel::decadeBranch() const {
    const bool forward = chart_.BirthInfo(5, 1) == chart_.BirthInfo(5, 2);
    return orv::decadeBranch(NominalAge, BureauNumber, chart_.PalaceTable(1, 2), forward);
}

int MainWindowModel::minorLimitBranch() const {
    return orv::minorLimitBranch(NominalAge, chart_.BirthInfo(1, 4), chart_.BirthInfo(5, 2));
}

void MainWindowModel::selectOption2(int index) {
    if (state_.Option2 == index) return;
    state_.Option2 = index;
    ViewMode = index;
    SET_OP2();
    if (FlyView == 1 && (ViewMode == 0 || ViewMode == 1 || ViewMode == 3)) flyMarks();
}

void MainWindowModel::clickView(int index) {
    if (!state_.formEnabled || !state_.viewGroupEnabled || index < 0 || index > 6) return;
    selectOption2(index);
}

void MainWindowModel::SET_OP2() {
    state_.dateBarEnabled = !(state_.Option1 == 0 && ViewMode == 0);
    if (ViewMode < 6) {
        state_.Shape1Visible = false;
        state_.Timer1Interval = 0;
        for (std::size_t t = 0; t < 4; ++t) state_.L4F[t].background = kMarkColours[t];
    } else {
        state_.Timer1Interval = 500;
    }
    if (PersonChartCast == 1) {
        if (ViewMode == 0) {
            FourStem = chart_.BirthInfo(1, 3);
            Four();
            ViewLifeBranch = chart_.PalaceTable(1, 2);
            Dline();
        }
        if (ViewMode >= 2 && ViewMode <= 5) {
            const int chosen = ViewMode;
            ViewMode = 1;  // records the decade palace first
            RunP();
            ViewMode = chosen;
        }
        if (ViewMode >= 1 && ViewMode <= 5) RunP();
    }
    state_.Command6Enabled = ViewMode == 3;
}

void MainWindowModel::RunP() {
    const PillarTable& P = chart_.Pillars;
    switch (ViewMode) {
        case 1: {
            const int X = decadeBranch();
            FourStem = stemOfBranch(X);
            ViewLifeBranch = X;
            DFDX();
            Four();
            Dline();
            break;
        }
        case 2: {
            const int X = minorLimitBranch();
            ViewLifeBranch = X;
            Dline();
            FourStem = stemOfBranch(X);
            Four();
            break;
        }
        case 3:
            FourStem = P(1, 1);
            Four();
            ViewLifeBranch = P(1, 2);
            Dline();
            DFDX();
            break;
        case 4:
            FourStem = P(2, 1);
            Four();
            ViewLifeBranch = P(2, 2);
            Dline();
            break;
        case 5:
            FourStem = P(2, 1);
            Four();
            ViewLifeBranch = minorMonthBranch(P(1, 2), chart_.BirthInfo(6, 1), P(2, 2));
            Dline();
            break;
        default:
            break;
    }
    RunQ();
}

void MainWindowModel::RunQ() {
    Dline();
    Four();
}

void MainWindowModel::clickCell(int cell) {
    if (!state_.formEnabled || cell < 0 || cell > 11) return;
    ClickedCell = cell;
    KGZH();
}

void MainWindowModel::KGZH() {
    if (ViewMode != 6) return;
    state_.Shape1Cell = ClickedCell;
    state_.Shape1Visible = true;
    for (int p = 1; p <= 12; ++p) {
        if (chart_.PalaceTable(p, 2) != ClickedCell + 1) continue;
        FourStem = chart_.PalaceTable(p, 1);
        Four();
        ViewLifeBranch = chart_.PalaceTable(p, 2);
        Dline();
        return;
    }
}

void MainWindowModel::timerTick() {
    if (ViewMode != 6) return;
    if (++BlinkCount > 2000) BlinkCount = 0;
    for (std::size_t t = 0; t < 4; ++t) {
        state_.L4F[t].background = BlinkCount % 2 == 1 ? kWindowColour : kMarkColours[t];
    }
}

// ---- Sources and star views -------------------------------------------------------------

void MainWindowModel::clickSource(int index) {
    if (!state_.formEnabled || index < 0 || index > 1 || state_.Option1 == index) return;
    state_.Option1 = index;
    state_.baziVisible = false;
    selectOption4(0);
    PersonChartCast = 0;
    if (index == 0) {
        state_.Command5Enabled = true;
        state_.viewGroupEnabled = true;
        state_.dateBarEnabled = false;
        state_.Command1Enabled = true;
        state_.dialog = Dialog::PersonList;
        state_.formEnabled = false;
    } else {
        state_.viewGroupEnabled = false;
        state_.Command1Enabled = false;
        selectOption2(0);
        state_.dateBarEnabled = true;
        state_.Label6[1] = "";
        state_.dialog = Dialog::SexPrompt;
        state_.formEnabled = false;
        state_.Command5Enabled = false;
    }
}

void MainWindowModel::selectOption4(int index) {
    if (state_.Option4 == index) return;
    state_.Option4 = index;
    starViewSwitch();
}

void MainWindowModel::clickStarView(int index) {
    if (!state_.formEnabled || index < 0 || index > 1) return;
    selectOption4(index);
}

void MainWindowModel::starViewSwitch() {
    FlyView = state_.Option4;
    for (CellControls& cell : state_.cells) {
        cell.Lab07.clear();
        cell.Lab08.clear();
        cell.Lab09.clear();
        cell.Lab10.clear();
        cell.Lab08Background = kWindowColour;
        cell.LZ = {};
    }
    castStarsAgain();
    if (FlyView == 1) flyMarks();
    SET_OP2();
}

void MainWindowModel::castStarsAgain() {
    if (!hasChart(chart_)) return;
    if (castFromRuleFiles()) pp();
}

// ---- Flying stars and the text pane -----------------------------------------------------

void MainWindowModel::flyMarks() {
    const auto marks = fly(chart_.FlyTable);
    for (std::size_t i = 0; i < 12; ++i) {
        CellControls& cell = state_.cells[i];
        cell.Lab08 = marks[i].Lab08;
        cell.Lab08Background = marks[i].highlighted ? kFlightHighlight : kWindowColour;
        cell.LZ = marks[i].LZ;
    }
    sayG();
}

void MainWindowModel::sayG() {
    JiInputs in{chart_.FlyTable, names_,        {}, {}, NatalFourPalace(1), NatalFourPalace(4),
                ViewMode,        LevelPalace(5)};
    for (int b = 1; b <= 12; ++b) {
        in.natalNames(b) = state_.cells[static_cast<std::size_t>(b - 1)].Lab01;
        in.viewNames(b) = state_.cells[static_cast<std::size_t>(b - 1)].Lab02;
    }
    state_.Text1 = SayG(in);
    state_.Form7Text1 = state_.Text1;
}

FlyTextInputs MainWindowModel::flyTextInputs() const {
    OneBased<std::string, 12> decadeAges;
    for (int b = 1; b <= 12; ++b)
        decadeAges(b) = state_.cells[static_cast<std::size_t>(b - 1)].Lab09;
    return FlyTextInputs{.PalaceTable = chart_.PalaceTable,
                         .FourTable = chart_.FourTable,
                         .BranchStarList = chart_.BranchStarList,
                         .names = names_,
                         .ViewMode = ViewMode,
                         .LevelPalace = LevelPalace,
                         .FlyFromLevel = FlyFromLevel,
                         .FlyToLevel = FlyToLevel,
                         .decadeAges = decadeAges,
                         .yearShown = state_.Label3[0],
                         .ageShown = state_.Label6[1],
                         .birthYear = chart_.BirthInfo(1, 1)};
}

void MainWindowModel::flyText() {
    state_.Text1 = gmt(flyTextInputs());
    if (ViewMode == 3) state_.Form7Text1 = state_.Text1;
}

void MainWindowModel::clickFromLevel(int index) {
    if (!state_.levelGroupsEnabled || index < 0 || index > 2 || state_.Option3 == index) return;
    state_.Option3 = index;
    FlyFromLevel = index;
    if (ViewMode == 3) flyText();
}

void MainWindowModel::clickToLevel(int index) {
    if (!state_.levelGroupsEnabled || index < 0 || index > 2 || state_.Option5 == index) return;
    state_.Option5 = index;
    FlyToLevel = index;
    if (ViewMode == 3) flyText();
}

void MainWindowModel::clickCheck1(bool ticked) {
    if (!state_.formEnabled || state_.Check1 == ticked) return;
    state_.Check1 = ticked;
    state_.levelGroupsEnabled = ticked;
    if (ticked) {
        if (ViewMode == 3) flyText();
    } else {
        state_.Text1.clear();
        if (ViewMode == 3) sayG();
    }
}

void MainWindowModel::doubleClickText() {
    state_.Form7Text1 = state_.Text1;
    state_.Form7Visible = true;
}

void MainWindowModel::clickWorkText() {
    if (!state_.Command6Enabled) return;
    state_.Form7Text1 = gmk(flyTextInputs());
    state_.Form7Visible = true;
}

// ---- The person list and the sex prompt -------------------------------------------------

void MainWindowModel::clickPersons() {
    if (!state_.formEnabled || !state_.Command1Enabled) return;
    PersonChartCast = 0;
    state_.dialog = Dialog::PersonList;
    state_.formEnabled = false;
    state_.baziVisible = false;
    selectOption4(0);
}

void MainWindowModel::castPerson(const PersonEntry& person, const Clock& now) {
    chart_.BirthInfo.clear();
    chart_.StarPos.clear();
    chart_.PalaceTable.clear();
    state_.formEnabled = true;
    chart_.PersonName = person.name;
    chart_.BirthInfo(5, 2) = sexNumber(person.sex);
    DateRecord& d = chart_.DateState;
    d.SolarYear = yearOf(person.birthDate);
    d.SolarMonth = monthOf(person.birthDate);
    d.SolarDay = dayOf(person.birthDate);
    d.Hour = person.hour.clockHour();
    d.LunarYear = d.LunarMonth = d.LunarDay = d.HourBranch = d.LeapFlag = 0;
    DateConvert(d, chart_.Pillars);
    user();
    PersonChartCast = 1;
    selectOption2(0);
    setDateBarToNow(now);
    df_date();
    state_.dialog = Dialog::None;
}

void MainWindowModel::dialogClosed() {
    state_.dialog = Dialog::None;
    state_.formEnabled = true;
}

void MainWindowModel::confirmSex(int sex) {
    chart_.BirthInfo(5, 2) = sex;
    state_.formEnabled = true;
    chart_.PersonName.clear();
    user();
    state_.dialog = Dialog::None;
}

}  // namespace orv
