#include "mainwin/MainWindowModel.h"

#include <algorithm>
#include <charconv>

#include "calendar/LunarCalendar.h"
#include "engine/Casting.h"
#include "engine/Decades.h"
#include "engine/RuleFileCache.h"
#include "flying/FlyText.h"
#include "flying/JiReport.h"
#include "mainwin/DateLine.h"
#include "mainwin/SceneText.h"
#include "mainwin/StarGroups.h"
#include "mainwin/ViewRules.h"
#include "patterns/Patterns.h"
#include "shared/Numbering.h"
#include "shared/Utf8.h"

namespace orv {
namespace {
using namespace std::chrono;

constexpr std::array<const char*, 4> kMarkColours{"#FFE0C0", "#C0FFC0", "#E0E0E0", "#FFC0C0"};
constexpr const char* kFlightHighlight = "#80FFFF";
constexpr const char* kIdeographicSpace = "\u3000";

year_month_day dateOf(int y, int m, int d) {
    return year{y} / month{static_cast<unsigned>(m)} / day{static_cast<unsigned>(d)};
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

// The label each star group is written in, and what follows each name there, in StarGroup's
// order.
struct GroupLabel {
    layout::CellLabel label;
    std::string_view after;
};
constexpr std::array<GroupLabel, kStarGroups.size()> kGroupLabels{{
    {layout::CellLabel::Lab04, "\u3000\u3000\u3000"},
    {layout::CellLabel::Lab05, "\u3000\u3000"},
    {layout::CellLabel::Lab06, "  "},
    {layout::CellLabel::Lab07, "      "},
    {layout::CellLabel::Lab08, "      "},
    {layout::CellLabel::Lab08, "   "},
    {layout::CellLabel::Lab08, "   "},
    {layout::CellLabel::Lab08, ""},
}};

const GroupLabel& groupLabelOf(int star) {
    return kGroupLabels[static_cast<std::size_t>(starGroupOf(star).group)];
}

// The label of a cell that a star group is written in, Lab04 .. Lab08.
std::string& starLabel(CellControls& cell, layout::CellLabel label) {
    switch (label) {
        case layout::CellLabel::Lab04:
            return cell.Lab04;
        case layout::CellLabel::Lab05:
            return cell.Lab05;
        case layout::CellLabel::Lab06:
            return cell.Lab06;
        case layout::CellLabel::Lab07:
            return cell.Lab07;
        default:
            return cell.Lab08;
    }
}

// The values of a model just made: the date bar's bounds are the calendar's.
WindowValues startingValues() {
    WindowValues values;
    values.dateLower = kCalendarBounds.lower;
    values.dateUpper = kCalendarBounds.upper;
    return values;
}

// The record holds the birth of a whole cast: it can be cast again and flown. A person cast
// from the list clears the birth first, so after a refused date it holds none while the earlier
// chart is still shown.
bool holdsCastBirth(const ChartRecord& chart) {
    const BirthTable& b = chart.BirthInfo;
    return b.lunarMonth() >= 1 && b.lunarMonth() <= 12 && b.lunarDay() >= 1 &&
           b.hourBranch().ok() && b.yearStem().ok() && b.yearBranch().ok() &&
           chart.BureauElement >= 1;
}

OneBased<int, 4> branchNumbers(const std::array<Branch, 4>& branches) {
    OneBased<int, 4> out;
    for (int t = 1; t <= 4; ++t) out(t) = branches[static_cast<std::size_t>(t - 1)].number();
    return out;
}

// The level whose life palace a view records: the natal view the natal one, the decade view
// the decade's, the year view (and the views read within it) the year's.
FlyLevel recordedLevel(View view) {
    if (view == View::Natal) return FlyLevel::Natal;
    if (view == View::Decade) return FlyLevel::Decade;
    return FlyLevel::Year;
}

}  // namespace

RuleFileSource ruleFilesIn(DataFolders folders, const Cp950Codec& codec) {
    return [folders = std::move(folders), &codec] { return readRuleFiles(folders, codec); };
}

RuleFileSource cachedRuleFilesIn(DataFolders folders, const Cp950Codec& codec) {
    auto cache = std::make_shared<RuleFileCache>(std::move(folders), codec);
    return [cache] { return cache->current(); };
}

MainWindowModel::MainWindowModel(Names names, RuleFileSource ruleFiles)
    : MainWindowModel(std::make_shared<const Names>(std::move(names)), std::move(ruleFiles)) {}

MainWindowModel::MainWindowModel(std::shared_ptr<const Names> names, RuleFileSource ruleFiles)
    : names_(std::move(names)), ruleFiles_(std::move(ruleFiles)), values_(startingValues()) {}

MainWindowModel::MainWindowModel(std::shared_ptr<const Names> names,
                                 std::shared_ptr<RuleFileCache> ruleFiles)
    : MainWindowModel(std::move(names), [ruleFiles] { return ruleFiles->current(); }) {
    ruleFileCache_ = std::move(ruleFiles);
}

// Each text is copied from a fresh one rather than replaced by it: a copy keeps the buffer the
// text already has, so the next chart's painting finds its memory there.
void MainWindowModel::restart() {
    // The fresh state and chart are made once, not at every restart: orvane-cast --batch
    // restarts its model for every chart.
    static const MainWindowState freshState;
    state_ = freshState;
    static const ChartRecord freshChart;
    chart_ = freshChart;
    values_ = startingValues();
    fatalError_.clear();
    dateBar_ = {};
    dateShown_ = false;
    shownAge_.reset();
    shownDecadeStart_ = {};
    paintedPalaces_ = {};
    painted_ = {};
    labelledViewLife_ = Branch();
    dateLineOf_.reset();
    beforeDialog_.reset();
}

// ---- Start-up and the date bar ------------------------------------------------------------

void MainWindowModel::startUp(const Clock& now, bool userFileExists) {
    values_.blinkCount = 0;
    values_.personChartCast = false;
    if (userFileExists) {
        state_.dialog = Dialog::PersonList;
        state_.formEnabled = false;
    }
    values_.dateUpper = kCalendarBounds.upper;
    values_.dateLower = kCalendarBounds.lower;
    setDateBarToNow(now);
    drawDateLine();
    selectView(0);
    state_.Text1 = "滑鼠點擊兩下可開新視窗";
}

void MainWindowModel::setDateBarToNow(const Clock& now) {
    setDateBar(now.year, now.month, now.day, HourPeriod::ofClockHour(now.hour).number());
}

// Each field whose bar would move runs a step, as in moveDateBar; one already on its value
// runs none.
void MainWindowModel::setDateBar(int year, int month, int day, int hourPeriod) {
    dateShown_ = true;
    moveDateBar(DateBarField::Year, year);
    moveDateBar(DateBarField::Month, month);
    moveDateBar(DateBarField::Day, day);
    moveDateBar(DateBarField::Hour, hourPeriod);
    paintDateBar();
}

void MainWindowModel::clickNow(const Clock& now) {
    if (!state_.formEnabled) return;
    values_.dateUpper = kCalendarBounds.upper;
    values_.dateLower = kCalendarBounds.lower;
    setDateBarToNow(now);
    drawDateLine();
}

void MainWindowModel::scrollDateBar(int bar, int value) {
    if (!state_.formEnabled || !state_.dateBarEnabled || bar < 0 || bar > 3) return;
    dateShown_ = true;
    moveDateBar(static_cast<DateBarField>(bar), value);
    paintDateBar();
}

// A bar moved to a value, kept within its range, runs the date bar's step when the value is not
// the one the bar already shows, even where the step ends on the date it started from (a step
// past a bound).
void MainWindowModel::moveDateBar(DateBarField field, int value) {
    const ScrollControl bar = dateScrollBars(dateBar_)[static_cast<std::size_t>(field)];
    value = std::clamp(value, bar.min, bar.max);
    if (value == bar.value) return;
    stepDateBar(movedDateBar(dateBar_, field, value, dateBounds()));
}

// One step of the date bar to a new value: the date line and the age, and the chart for the
// new date.
void MainWindowModel::stepDateBar(const DateBar& next) {
    dateBar_ = next;
    drawDateLine();
    if (state_.Option1 == 0 && values_.personChartCast) {
        showAge(updateNominalAge());
    } else {
        showAge(std::nullopt);
    }
    if (state_.Option1 == 1) {
        castAndPaint(chart_);
    } else if (values_.personChartCast) {
        runView(view());
    }
}

// The bars and captions are made from the value; before any date is shown the captions stay
// empty beside the first hour period's name.
void MainWindowModel::paintDateBar() {
    state_.VScroll1 = dateScrollBars(dateBar_);
    if (dateShown_) state_.Label3 = dateCaptions(dateBar_, *names_);
}

// Converts the date in the date bar and writes the date line under the chart.
void MainWindowModel::drawDateLine() {
    DateRecord& d = chart_.DateState;
    d.SolarYear = yearOf(dateBar_.date);
    d.SolarMonth = monthOf(dateBar_.date);
    d.SolarDay = dayOf(dateBar_.date);
    d.Hour = dateBar_.period.clockHour();
    d.LunarYear = d.LunarMonth = d.LunarDay = d.HourBranch = d.LeapFlag = 0;
    convertDate(d, chart_.Pillars);
    if (!dateLineOf_ || dateLineOf_->first != d || dateLineOf_->second != chart_.Pillars) {
        writeDateLine(state_.Label2, d, chart_.Pillars, *names_);
        dateLineOf_.emplace(d, chart_.Pillars);
    }
    if (state_.Option1 == 0) {
        showAge(updateNominalAge());
    }
}

// The age at the date in the date bar; none before any chart, and none (the age taken as 0)
// for a date before the birth.
std::optional<int> MainWindowModel::updateNominalAge() {
    const auto age = nominalAge(chart_.BirthInfo, chart_.Pillars, chart_.DateState);
    if (age) {
        values_.nominalAge = *age;
    } else if (bornAfterTheDate(chart_.BirthInfo, chart_.DateState)) {
        values_.nominalAge = 0;
    }
    return age;
}

void MainWindowModel::showAge(std::optional<int> age) {
    shownAge_ = age;
    state_.Label6[1] = age ? std::to_string(*age) : "";
}

// ---- Casting and painting -----------------------------------------------------------------

// Casts the palaces and stars of `chart` from the rule files. When they cannot be read the
// chart is left as it was and the reason becomes the fatal error the window shows.
bool MainWindowModel::castFromRuleFiles(ChartRecord& chart) {
    const auto cast = [&](const RuleFiles& rules) {
        castPalaces(chart);
        castStars(chart, rules);
    };
    if (ruleFileCache_) {
        const auto files = ruleFileCache_->files();
        if (!files.ok()) {
            fatalError_ = files.error();
            return false;
        }
        cast(files.value().get());
        return true;
    }
    const auto rules = ruleFiles_();
    if (!rules.ok()) {
        fatalError_ = rules.error();
        return false;
    }
    cast(rules.value());
    return true;
}

// Casts the chart of the date just converted in `next` and paints it. The chart on screen is
// replaced only by a whole cast: when the rule files cannot be read it stays as it was, so
// every later event still paints a whole chart. False for that failure.
bool MainWindowModel::castAndPaint(ChartRecord next) {
    state_.Command5Enabled = true;
    if (!isCastable(next.DateState)) {
        chart_ = std::move(next);
        return true;
    }
    fillBirthInfo(next);
    if (!castFromRuleFiles(next)) return false;
    chart_ = std::move(next);
    values_.yangYear = chart_.BirthInfo.isYangYear();
    values_.sex = chart_.BirthInfo.sex();
    paintChart();
    const BirthTable& birth = chart_.BirthInfo;
    values_.dateLower = state_.Option1 == 0
                            ? dateOf(birth.solarYear(), birth.solarMonth(), birth.solarDay())
                            : kCalendarBounds.lower;
    // In the flying view the cells still show the earlier chart's stars and badges; go through
    // the star views as a click on 一般 and then 飛星 would, so the cells show this chart.
    if (flyingStarView()) {
        selectStarView(0);
        selectStarView(1);
    }
    return true;
}

// Paints every cell of the chart just cast: palace names, stems and branches, the stars with
// their brightness (in the plain star view), the decade ages; then the marks, the view and the
// summary.
void MainWindowModel::paintChart() {
    // The natal marks belong to the chart just cast, of a person or of a date, in any view.
    values_.natalMarkBranches = birthYearMarkBranches(chart_);
    values_.marks.stem = chart_.BirthInfo.yearStem();
    const PalaceGrid& palaces = chart_.PalaceTable;
    const Branch life = palaces.lifeBranch();
    for (int b = 1; b <= 12; ++b) {
        const Branch branch = Branch::fromNumber(b);
        const auto cellIndex = static_cast<std::size_t>(branch.cell());
        CellControls& cell = state_.cells[cellIndex];
        const int p = palaces.palaceOn(branch);
        paintedPalaces_[cellIndex] = p;
        painted_.stemOf[cellIndex] = palaces.stem(p);
        cell.Lab01 = names_->palace(p);
        cell.Lab03.assign(names_->stem(palaces.stem(p).number())).append(names_->branch(b));
        if (palaces.bodyBranch() == branch)
            cell.Lab01.append(" (").append(names_->palace(13)).append(")");
    }
    painted_.cells = true;
    painted_.body = palaces.bodyBranch();
    if (!flyingStarView()) paintStars();
    if (const int n = bureauNumber(chart_.BureauElement); n != 0) values_.bureauNumber = n;
    paintDecadeAges(life);
    placeMarks();
    values_.viewLifeBranch = Branch::of(life.number());
    paintView(view());
    writeSummary();
}

// The stars of every cell with their brightness, in one pass over the stars: each lands in its
// cell's label in star order, the fifth second-class star of a cell opening its second line.
void MainWindowModel::paintStars() {
    for (CellControls& cell : state_.cells) {
        for (std::string* label : {&cell.Lab04, &cell.Lab05, &cell.Lab06, &cell.Lab07, &cell.Lab08})
            label->clear();
    }
    painted_.lowerRows = true;
    const StarTexts& texts = starTexts();
    std::array<int, 12> secondClassCounts{};
    for (int n = 1; n <= StarTable::rows; ++n) {
        const Branch branch = chart_.StarPos.branch(n);
        if (!branch.ok()) continue;
        const auto cellIndex = static_cast<std::size_t>(branch.cell());
        CellControls& cell = state_.cells[cellIndex];
        std::string& text = starLabel(cell, groupLabelOf(n).label);
        if (starGroupOf(n).group == StarGroup::SecondClass && ++secondClassCounts[cellIndex] == 5)
            text += "\r\n";
        const int level = chart_.StarPos.level(n);
        const auto& byLevel = texts.byLevel[static_cast<std::size_t>(n - 1)];
        text += byLevel[level >= 1 && level <= kHighestLevel ? static_cast<std::size_t>(level) : 0];
    }
}

const MainWindowModel::StarTexts& MainWindowModel::starTexts() {
    StarTexts& t = starTexts_;
    if (t.made && t.words == chart_.BrightnessWords) return t;
    t.words = chart_.BrightnessWords;
    for (int n = 1; n <= StarTable::rows; ++n) {
        const bool brightness = starGroupOf(n).brightness;
        const std::string_view after = groupLabelOf(n).after;
        auto& byLevel = t.byLevel[static_cast<std::size_t>(n - 1)];
        for (int level = 0; level <= kHighestLevel; ++level) {
            std::string& text = byLevel[static_cast<std::size_t>(level)];
            text = names_->star(n);
            if (brightness && level >= 1) {
                text += ' ';
                text += t.words(level);
            }
            text += after;
        }
    }
    t.made = true;
    return t;
}

// Each cell's decade by the decade rule.
void MainWindowModel::paintDecadeAges(Branch life) {
    const bool forward = chart_.BirthInfo.runsForward();
    for (int b = 1; b <= 12; ++b) {
        const Branch branch = Branch::fromNumber(b);
        const int first = decadeFirstAge(values_.bureauNumber, life, branch, forward);
        shownDecadeStart_[static_cast<std::size_t>(branch.cell())] = first;
        writeDecadeCaption(state_.cells[static_cast<std::size_t>(branch.cell())].Lab09, first);
    }
}

// Marks the four transformations of the marked stem beside their stars.
void MainWindowModel::placeMarks() {
    TransformationMarks& marks = values_.marks;
    for (int t = 1; t <= 4; ++t) {
        marks.stars[static_cast<std::size_t>(t - 1)] = chart_.transformations.star(marks.stem, t);
    }
    for (int t = 1; t <= 4; ++t) {
        const auto i = static_cast<std::size_t>(t - 1);
        MarkControl& mark = state_.L4F[i];
        const int n = marks.stars[i];
        // A transformation that names no star, or a star not placed (no chart cast yet), has no
        // place in the chart: its mark stays hidden.
        if (n == 0 || !chart_.StarPos.branch(n).ok()) {
            mark.visible = false;
            marks.branches[i] = Branch();
            continue;
        }
        mark.visible = true;
        mark.cell = chart_.StarPos.branch(n).cell();
        const bool main = starGroupOf(n).group == StarGroup::Main;
        mark.label = main ? layout::CellLabel::Lab04 : layout::CellLabel::Lab05;
        const CellControls& cell = state_.cells[static_cast<std::size_t>(mark.cell)];
        const std::string& text = main ? cell.Lab04 : cell.Lab05;
        const std::string& name = main ? names_->field(4, n) : names_->field(5, n - 14);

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
        const int wide = utf8::multiByteCount(mark.head);
        const int narrow = utf8::length(mark.head) - wide;
        const layout::Rect label = layout::cellLabelRect(mark.cell, mark.label);
        mark.left =
            label.x + layout::kWideCharTwips * wide + layout::kNarrowCharTwips * narrow + 15;
        mark.top = label.y;
        if (mark.background.empty()) mark.background = kMarkColours[i];
        marks.branches[i] = chart_.StarPos.branch(n);
    }
}

// The view's figure and captions: the 三方四正 lines from its life palace, the title, the view's
// palace names, the patterns, and the 忌 report or the flying text in the text pane.
void MainWindowModel::paintView(View view) {
    const Branch V = values_.viewLifeBranch;
    if (!V.ok()) return;
    const int v = V.number();
    const auto lines = figureLines(V);
    for (std::size_t i = 0; i < lines.size(); ++i)
        state_.Line4[i] = {lines[i].from.number(), lines[i].to.number()};
    painted_.figureLife = V;
    if (view == View::Natal) recordLevelPalace(view);
    if (view != View::PalaceStem) {
        writeCentreTitle(false);
        // The cell after the life palace holds the view's 父母, and so on back to its 命宮.
        for (int i = 0; i <= 11; ++i) {
            CellControls& cell = state_.cells[static_cast<std::size_t>((V + (i + 1)).cell())];
            if (view != View::Natal) {
                cell.Lab01Colour = kBlack;
                cell.Lab02 = names_->palace(12 - i);
                cell.Lab02Visible = true;
            } else {
                cell.Lab01Colour = "#FF0000";
                cell.Lab02Visible = false;
            }
        }
        if (view != View::Natal) labelledViewLife_ = V;
        painted_.viewPalaces = view != View::Natal;
        painted_.patternRows = firedPatternRows(chart_, v, branchNumbers(values_.marks.branches));
        writePatternCaption(state_.Label7, painted_.patternRows, true);
        writePatternCaption(state_.Label8, painted_.patternRows, false);
    }
    if (view == View::Natal || view == View::Decade || view == View::Year) {
        if (view == View::Year) keepYearInsideDecade();
        if (state_.Check1) {
            writeFlyingText(view);
        } else {
            writeJiReport(view);
        }
    }
}

// The year view stands inside the decade recorded for the decade level; one check moves it by
// one palace at most. The palace before the first decade also carries the twelfth decade's
// ages; for anyone younger than that decade it stands for the years before the first one, so
// an age below the first decade keeps the decade where the decade rule put it, and the first
// birthday of the first decade moves it forward onto the life palace.
void MainWindowModel::keepYearInsideDecade() {
    LevelPalace& decade = values_.levels[FlyLevel::Decade];
    if (!decade.branch.ok()) return;
    int start = shownDecadeStart_[static_cast<std::size_t>(decade.branch.cell())].value_or(0);
    const int bureau = values_.bureauNumber;
    if (start == bureau + 110 && values_.nominalAge < start) start = bureau - 10;
    const int d = shownAge_.value_or(0) - start;
    const int step = d > 9 ? 1 : d < 0 ? -1 : 0;
    if (step == 0) return;
    decade.branch = decade.branch + (chart_.BirthInfo.runsForward() ? step : -step);
    decade.stem = chart_.PalaceTable.stemOn(decade.branch);
}

void MainWindowModel::recordLevelPalace(View view) {
    LevelPalace& level = values_.levels[recordedLevel(view)];
    level.branch = values_.viewLifeBranch;
    level.stem = chart_.PalaceTable.stemOn(values_.viewLifeBranch);
}

// The centre panel's title, of a view or of the chart just cast.
void MainWindowModel::writeCentreTitle(bool afterCast) {
    CentreTitle& title = painted_.title.emplace();
    if (state_.Option2 >= 0) title.view = static_cast<View>(state_.Option2);
    title.afterCast = afterCast;
    title.person = chart_.PersonName;
    title.yangYear = values_.yangYear;
    title.sex = values_.sex;
    writeTitle(state_.Label6[0], title);
}

// The centre panel's summary of the birth.
void MainWindowModel::writeSummary() {
    writeCentreTitle(true);
    const CentreBirth& birth =
        painted_.birth.emplace(CentreBirth{chart_.BirthInfo, chart_.BureauElement, chart_.rules});
    state_.Label6[2] = solarBirthLine(birth, *names_).caption;
    state_.Label6[3] = lunarBirthLine(birth, *names_).caption;
    state_.Label6[4] = bureauLine(birth, *names_).caption;
    state_.Label6[5] = pillarsLine(birth, *names_).caption;
}

std::string MainWindowModel::yinYangText() const {
    return yinYangWord(values_.yangYear);
}

std::string MainWindowModel::sexText() const {
    return sexWord(values_.sex);
}

// ---- Views ------------------------------------------------------------------------------

Branch MainWindowModel::decadeBranch() const {
    return orv::decadeBranch(values_.nominalAge, values_.bureauNumber,
                             chart_.PalaceTable.lifeBranch(), chart_.BirthInfo.runsForward());
}

Branch MainWindowModel::minorLimitBranch() const {
    return orv::minorLimitBranch(values_.nominalAge, chart_.BirthInfo.yearBranch(),
                                 chart_.BirthInfo.sex());
}

void MainWindowModel::selectView(int index) {
    if (state_.Option2 == index) return;
    state_.Option2 = index;
    applyView();
    const View v = view();
    if (flyingStarView() && (v == View::Natal || v == View::Decade || v == View::Year))
        showFlyingMarks();
}

void MainWindowModel::clickView(int index) {
    if (!state_.formEnabled || !state_.viewGroupEnabled || index < 0 || index >= kViewCount) return;
    selectView(index);
}

// Applies the selected view: what the date bar and the timer do in it, and, on a person's
// chart, its life palace and marks. The views read within a decade record the decade first.
void MainWindowModel::applyView() {
    const View v = view();
    state_.dateBarEnabled = !(state_.Option1 == 0 && v == View::Natal);
    if (v != View::PalaceStem) {
        state_.Shape1Visible = false;
        state_.Timer1Interval = 0;
        for (std::size_t t = 0; t < 4; ++t) state_.L4F[t].background = kMarkColours[t];
    } else {
        state_.Timer1Interval = 500;
    }
    if (values_.personChartCast) {
        if (v == View::Natal) {
            values_.marks.stem = chart_.BirthInfo.yearStem();
            placeMarks();
            values_.viewLifeBranch = chart_.PalaceTable.lifeBranch();
            paintView(v);
        }
        const bool withinDecade = v == View::MinorLimit || v == View::Year ||
                                  v == View::YearMonth || v == View::MinorMonth;
        if (withinDecade) runView(View::Decade);
        if (v != View::Natal && v != View::PalaceStem) runView(v);
    }
    state_.Command6Enabled = v == View::Year;
}

// Finds the view's life palace and marked stem at the date in the date bar, then repaints.
void MainWindowModel::runView(View view) {
    const PillarTable& P = chart_.Pillars;
    WindowValues& w = values_;
    switch (view) {
        case View::Decade: {
            const Branch X = decadeBranch();
            w.marks.stem = chart_.PalaceTable.stemOn(X);
            w.viewLifeBranch = X;
            recordLevelPalace(view);
            placeMarks();
            paintView(view);
            break;
        }
        case View::MinorLimit: {
            const Branch X = minorLimitBranch();
            w.viewLifeBranch = X;
            paintView(view);
            w.marks.stem = chart_.PalaceTable.stemOn(X);
            placeMarks();
            break;
        }
        case View::Year:
            w.marks.stem = Stem::fromNumber(P(1, 1));
            placeMarks();
            w.viewLifeBranch = Branch::fromNumber(P(1, 2));
            paintView(view);
            recordLevelPalace(view);
            break;
        case View::YearMonth:
            w.marks.stem = Stem::fromNumber(P(2, 1));
            placeMarks();
            w.viewLifeBranch = Branch::fromNumber(P(2, 2));
            paintView(view);
            break;
        case View::MinorMonth:
            w.marks.stem = Stem::fromNumber(P(2, 1));
            placeMarks();
            w.viewLifeBranch =
                minorMonthBranch(Branch::fromNumber(P(1, 2)), chart_.BirthInfo.douJun(),
                                 Branch::fromNumber(P(2, 2)));
            paintView(view);
            break;
        default:
            break;
    }
    repaintView(view);
}

void MainWindowModel::repaintView(View view) {
    paintView(view);
    placeMarks();
}

void MainWindowModel::clickCell(int cell) {
    if (!state_.formEnabled || cell < 0 || cell > 11) return;
    values_.clickedCell = cell;
    showPalaceStem();
}

// In the 宮干四化 view a clicked palace becomes the life palace and its stem's marks show.
void MainWindowModel::showPalaceStem() {
    if (view() != View::PalaceStem) return;
    state_.Shape1Cell = values_.clickedCell;
    state_.Shape1Visible = true;
    const Branch clicked = Branch::ofCell(values_.clickedCell);
    if (chart_.PalaceTable.palaceOn(clicked) == 0) return;
    values_.marks.stem = chart_.PalaceTable.stemOn(clicked);
    placeMarks();
    values_.viewLifeBranch = clicked;
    paintView(View::PalaceStem);
}

void MainWindowModel::timerTick() {
    if (view() != View::PalaceStem) return;
    if (++values_.blinkCount > 2000) values_.blinkCount = 0;
    for (std::size_t t = 0; t < 4; ++t) {
        state_.L4F[t].background = values_.blinkCount % 2 == 1 ? kWindowColour : kMarkColours[t];
    }
}

// ---- Sources and star views -------------------------------------------------------------

void MainWindowModel::clickSource(int index) {
    if (!state_.formEnabled || index < 0 || index > 1 || state_.Option1 == index) return;
    keepWindowBeforeDialog();
    state_.Option1 = index;
    state_.baziVisible = false;
    selectStarView(0);
    values_.personChartCast = false;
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
        selectView(0);
        state_.dateBarEnabled = true;
        showAge(std::nullopt);
        state_.dialog = Dialog::SexPrompt;
        state_.formEnabled = false;
        state_.Command5Enabled = false;
    }
}

void MainWindowModel::selectStarView(int index) {
    if (state_.Option4 == index) return;
    state_.Option4 = index;
    switchStarView();
}

void MainWindowModel::clickStarView(int index) {
    if (!state_.formEnabled || index < 0 || index > 1) return;
    selectStarView(index);
}

// The plain and the flying star views: the lower labels are cleared, the chart cast again and
// painted, the flying marks shown in the flying view, and the view applied again.
void MainWindowModel::switchStarView() {
    for (CellControls& cell : state_.cells) {
        cell.Lab07.clear();
        cell.Lab08.clear();
        cell.Lab09.clear();
        cell.Lab10.clear();
        cell.Lab08Background = kWindowColour;
        cell.LZ = {};
    }
    shownDecadeStart_ = {};
    painted_.lowerRows = false;
    painted_.flights = false;
    recastStars();
    if (flyingStarView()) showFlyingMarks();
    applyView();
}

void MainWindowModel::recastStars() {
    if (!holdsCastBirth(chart_)) return;
    if (castFromRuleFiles(chart_)) paintChart();
}

// ---- Flying stars and the text pane -----------------------------------------------------

void MainWindowModel::showFlyingMarks() {
    painted_.flights = true;
    const auto flights = flightsByCell(chart_);
    for (int i = 0; i < 12; ++i) {
        CellControls& cell = state_.cells[static_cast<std::size_t>(i)];
        const auto& from = flights[static_cast<std::size_t>(i)];
        cell.Lab08 = oppositeFlightsCaption(oppositeFlights(from, Branch::ofCell(i)));
        cell.Lab08Background = cell.Lab08.empty() ? kWindowColour : kFlightHighlight;
        cell.LZ = selfTransformations(from, Branch::ofCell(i));
    }
    writeJiReport(view());
}

void MainWindowModel::writeJiReport(View view) {
    JiInputs in{.flights = chart_.FlyTable,
                .names = *names_,
                .natalLu = values_.natalMarkBranches[0],
                .natalJi = values_.natalMarkBranches[3],
                .view = view,
                .decadeBranch = values_.levels[FlyLevel::Decade].branch};
    for (int b = 1; b <= 12; ++b) {
        const Branch branch = Branch::fromNumber(b);
        in.natalPalaces(b) = paintedPalaces_[static_cast<std::size_t>(branch.cell())];
        in.viewPalaces(b) = labelledViewLife_.ok() ? stepsFrom(branch, labelledViewLife_) + 1 : 0;
    }
    state_.Text1 = jiReport(in);
    state_.textWindowText = state_.Text1;
}

FlyTextInputs MainWindowModel::flyTextInputs(View view) const {
    const Branch decade = values_.levels[FlyLevel::Decade].branch;
    return FlyTextInputs{
        .palaces = chart_.PalaceTable,
        .transformations = chart_.transformations,
        .stars = chart_.StarPos,
        .names = *names_,
        .view = view,
        .levels = values_.levels,
        .fromLevel = flyFromLevel(),
        .toLevel = flyToLevel(),
        .decadeFirstAge =
            decade.ok() ? shownDecadeStart_[static_cast<std::size_t>(decade.cell())].value_or(0)
                        : 0,
        .shownYear = dateShown_ ? yearOf(dateBar_.date) : 0,
        .shownAge = shownAge_.value_or(0),
        .birthYear = chart_.BirthInfo.solarYear()};
}

void MainWindowModel::writeFlyingText(View view) {
    // Without a chart there is nothing to fly.
    state_.Text1 = holdsCastBirth(chart_) ? flyingText(flyTextInputs(view)) : "";
    if (view == View::Year) state_.textWindowText = state_.Text1;
}

void MainWindowModel::clickFromLevel(int index) {
    if (!state_.levelGroupsEnabled || index < 0 || index > 2 || state_.Option3 == index) return;
    state_.Option3 = index;
    if (view() == View::Year) writeFlyingText(view());
}

void MainWindowModel::clickToLevel(int index) {
    if (!state_.levelGroupsEnabled || index < 0 || index > 2 || state_.Option5 == index) return;
    state_.Option5 = index;
    if (view() == View::Year) writeFlyingText(view());
}

void MainWindowModel::clickFlyingText(bool ticked) {
    if (!state_.formEnabled || state_.Check1 == ticked) return;
    state_.Check1 = ticked;
    state_.levelGroupsEnabled = ticked;
    if (ticked) {
        if (view() == View::Year) writeFlyingText(view());
    } else {
        state_.Text1.clear();
        if (view() == View::Year) writeJiReport(view());
    }
}

void MainWindowModel::doubleClickText() {
    state_.textWindowText = state_.Text1;
    state_.textWindowVisible = true;
}

void MainWindowModel::clickWorkText() {
    if (!state_.Command6Enabled) return;
    state_.textWindowText = holdsCastBirth(chart_) ? decadeWorkText(flyTextInputs(view())) : "";
    state_.textWindowVisible = true;
}

// ---- The person list and the sex prompt -------------------------------------------------

void MainWindowModel::clickPersons() {
    if (!state_.formEnabled || !state_.Command1Enabled) return;
    keepWindowBeforeDialog();
    values_.personChartCast = false;
    state_.dialog = Dialog::PersonList;
    state_.formEnabled = false;
    state_.baziVisible = false;
    selectStarView(0);
}

void MainWindowModel::castPerson(const PersonEntry& person, const Clock& now) {
    beforeDialog_.reset();
    ChartRecord next = chart_;
    next.BirthInfo.clear();
    next.StarPos.clear();
    next.PalaceTable.clear();
    state_.formEnabled = true;
    next.PersonName = person.name;
    next.BirthInfo.setSex(person.sex);
    DateRecord& d = next.DateState;
    d.SolarYear = yearOf(person.birthDate);
    d.SolarMonth = monthOf(person.birthDate);
    d.SolarDay = dayOf(person.birthDate);
    d.Hour = person.hour.clockHour();
    d.LunarYear = d.LunarMonth = d.LunarDay = d.HourBranch = d.LeapFlag = 0;
    convertDate(d, next.Pillars);
    if (!castAndPaint(std::move(next))) {
        state_.dialog = Dialog::None;
        return;
    }
    values_.personChartCast = true;
    selectView(0);
    setDateBarToNow(now);
    drawDateLine();
    state_.dialog = Dialog::None;
}

void MainWindowModel::dialogClosed() {
    restoreWindowBeforeDialog();
    state_.dialog = Dialog::None;
    state_.formEnabled = true;
}

void MainWindowModel::keepWindowBeforeDialog() {
    beforeDialog_ = WindowBeforeDialog{chart_,
                                       state_,
                                       values_,
                                       dateBar_,
                                       dateShown_,
                                       shownAge_,
                                       shownDecadeStart_,
                                       paintedPalaces_,
                                       labelledViewLife_,
                                       dateLineOf_,
                                       painted_};
}

void MainWindowModel::restoreWindowBeforeDialog() {
    if (!beforeDialog_) return;
    WindowBeforeDialog before = std::move(*beforeDialog_);
    beforeDialog_.reset();
    chart_ = std::move(before.chart);
    state_ = std::move(before.state);
    values_ = before.values;
    dateBar_ = before.dateBar;
    dateShown_ = before.dateShown;
    shownAge_ = before.shownAge;
    shownDecadeStart_ = before.shownDecadeStart;
    paintedPalaces_ = before.paintedPalaces;
    labelledViewLife_ = before.labelledViewLife;
    dateLineOf_ = std::move(before.dateLineOf);
    painted_ = std::move(before.painted);
    // The BaZi window was closed when the dialog opened; it opens again only when asked.
    state_.baziVisible = false;
}

void MainWindowModel::confirmSex(Sex sex) {
    beforeDialog_.reset();
    ChartRecord next = chart_;
    next.BirthInfo.setSex(sex);
    next.PersonName.clear();
    state_.formEnabled = true;
    castAndPaint(std::move(next));
    state_.dialog = Dialog::None;
}

// ---- The scene ------------------------------------------------------------------------------

ChartScene MainWindowModel::scene() const {
    ChartScene scene;
    const auto stars = starsByCell(chart_.StarPos);
    const auto flights = flightsByCell(chart_);
    for (int i = 0; i < 12; ++i) {
        const auto c = static_cast<std::size_t>(i);
        SceneCell& cell = scene.cells[c];
        cell.branch = Branch::ofCell(i);
        cell.painted = chartShown();
        cell.natalPalace = paintedPalaces_[c];
        cell.bodyPalace = painted_.body.ok() && painted_.body == cell.branch;
        cell.stem = painted_.stemOf[c];
        if (painted_.viewPalaces && labelledViewLife_.ok())
            cell.viewPalace = stepsFrom(cell.branch, labelledViewLife_) + 1;
        cell.stars = stars[c];
        cell.flights = flights[c];
        cell.decadeFirstAge = shownDecadeStart_[c];
        if (painted_.flights) {
            cell.selfTransformed = selfTransformations(cell.flights, cell.branch);
            cell.toOpposite = oppositeFlights(cell.flights, cell.branch);
        }
    }
    scene.view = view();
    scene.viewLife = values_.viewLifeBranch;
    scene.flyingStars = flyingStarView();
    scene.lowerRowsShown = painted_.lowerRows;
    scene.personChart = state_.Option1 == 0 && values_.personChartCast;
    scene.brightnessWords = chart_.BrightnessWords;
    const Stem yearStem = chart_.BirthInfo.yearStem();
    scene.natalMarks.stem = yearStem;
    for (int t = 1; t <= 4; ++t) {
        const auto i = static_cast<std::size_t>(t - 1);
        scene.natalMarks.stars[i] = chart_.transformations.star(yearStem, t);
    }
    scene.viewMarks = {values_.marks.stem, values_.marks.stars};
    scene.viewMarkBranches = values_.marks.branches;
    if (painted_.figureLife.ok()) scene.lines = figureLines(painted_.figureLife);
    scene.centre = {painted_.title, shownAge_, painted_.birth, painted_.patternRows};
    if (dateLineOf_) scene.dateLine = SceneDate{dateLineOf_->first, dateLineOf_->second};
    return scene;
}

}  // namespace orv
