/*
 * Casts the BaZi chart of a birth in two stages: first the four pillars as plain numbers and sign
 * codes, then a form to show. The day stem is the reference for the ten gods and growth phases,
 * while the month, year and day branches serve the sign lookups. From the same reading baziViewOf
 * makes names for the window and pillarCellTexts makes a grid of digits, so neither looks anything
 * up in the sign tables again. castBazi chains the reading and the view and adds the caption.
 */
#include "bazi/BaziChart.h"

#include "bazi/AuxSigns.h"
#include "bazi/BaziNames.h"
#include "bazi/PillarLookups.h"
#include "calendar/LunarCalendar.h"

namespace orv {
namespace {

// Row numbers of the grid pillarCellTexts fills, counted from 1. The values follow from the order,
// so a row put in between moves the ones after it.
enum PillarRow : int {
    StemRow = 1,
    StemGodRow,
    StemSignsRow,
    BranchRow,
    BranchGodRow,
    BranchSignsRow,
    CommandRow,
    CommandGodRow,
    PhaseRow,
};

constexpr int kPillars = 4;
constexpr int kYearPillar = 1;
constexpr int kMonthPillar = 2;
constexpr int kDayPillar = 3;
// Pillars count from 1 but the arrays from 0, so the day, pillar 3, is element 2.
constexpr std::size_t kDayColumn = kDayPillar - 1;
constexpr int kNamesGrowthLine = 7;
constexpr int kKuiGangSign = signCodeNamed("魁罡");

// Lookups give 0 for nothing found; the cells keep only numbers that name something.
std::string numberText(int n) {
    return n > 0 ? std::to_string(n) : std::string{};
}

// Two digits a code, with a leading zero, so that the text can be cut back into codes: 9 and 14
// give "0914". No codes give an empty text, and a code above 99 would lose its hundreds.
std::string codesText(const std::vector<int>& codes) {
    std::string text;
    for (const int code : codes) {
        text += static_cast<char>('0' + code / 10 % 10);
        text += static_cast<char>('0' + code % 10);
    }
    return text;
}

std::vector<std::string> signNamesOf(const std::vector<int>& codes) {
    std::vector<std::string> names;
    names.reserve(codes.size());
    for (const int code : codes) names.emplace_back(signName(code));
    return names;
}

// The single-sign lookups answer 0 for no sign, which must not enter the list as a code.
void addSign(std::vector<int>& codes, int code) {
    if (code != 0) codes.push_back(code);
}

}  // namespace

FourPillars readPillars(const BirthTable& BirthInfo, BranchGods branchGods) {
    const int termDays = BirthInfo.termDays();
    const Stem dayStem = BirthInfo.pillarStem(kDayPillar);
    const Branch yearBranch = BirthInfo.pillarBranch(kYearPillar);
    const Branch monthBranch = BirthInfo.pillarBranch(kMonthPillar);
    const Branch dayBranch = BirthInfo.pillarBranch(kDayPillar);
    // Year and day branches of one group would list the same signs twice.
    const bool sameGroup =
        yearBranch.ok() && dayBranch.ok() && yearBranch.number() % 4 == dayBranch.number() % 4;

    FourPillars pillars;
    for (int i = 1; i <= kPillars; ++i) {
        PillarReading& p = pillars[static_cast<std::size_t>(i - 1)];
        p.stem = BirthInfo.pillarStem(i);
        p.branch = BirthInfo.pillarBranch(i);
        p.stemGod = stemTenGod(p.stem, dayStem);
        p.stemSigns = monthStemSigns(p.stem, monthBranch);
        p.branchGod = branchGods == BranchGods::MainQi ? mainQiTenGod(p.branch, dayStem)
                                                       : branchTenGod(p.branch, dayStem);
        // The stem in command depends on the pillar's own branch and the term days; its ten god on
        // the next line is derived from it, so this comes first.
        p.commandStem = stemInCommand(p.branch, termDays);
        p.commandGod = stemTenGod(p.commandStem, dayStem);
        p.phase = growthPhase(p.branch, dayStem);

        // This assignment replaces the whole list, so the other signs can only be added after it.
        // The order of the additions is the order shown: day stem, 魁罡, month branch, year group,
        // day group.
        p.branchSigns = dayStemSigns(p.branch, dayStem);
        if (isKuiGang(p.stem, p.branch)) p.branchSigns.push_back(kKuiGangSign);
        addSign(p.branchSigns, monthBranchSign(p.branch, monthBranch));
        addSign(p.branchSigns, harmonyGroupSign(p.branch, yearBranch));
        // With year 子 (1) and day 辰 (5), both numbers leave 1 when divided by 4, so the year's
        // lookup has already found the group's sign and this one is skipped.
        if (!sameGroup) addSign(p.branchSigns, harmonyGroupSign(p.branch, dayBranch));
    }
    return pillars;
}

// Keeps the numbers beside the names: the pillars are copied into the view unchanged, and a column
// c here is pillar c + 1.
BaziView baziViewOf(const FourPillars& pillars, const Names& names) {
    BaziView view;
    view.pillars = pillars;
    for (std::size_t c = 0; c < pillars.size(); ++c) {
        const PillarReading& p = pillars[c];
        view.L402[c] = names.stem(p.stem.number());
        view.L403[c] = tenGodName(p.stemGod);
        view.L404[c] = signNamesOf(p.stemSigns);
        view.L405[c] = names.branch(p.branch.number());
        view.L406[c] = tenGodName(p.branchGod);
        view.L407[c] = signNamesOf(p.branchSigns);
        view.L408[c] = names.stem(p.commandStem.number());
        view.L409[c] = tenGodName(p.commandGod);
        view.L410[c] = names.field(kNamesGrowthLine, p.phase);
    }

    // 空亡: the two branches the day pillar's decade of the cycle (甲子 .. 甲寅) leaves out. The
    // decade starts with 甲, stem - 1 pillars before the day; the two branches before its first
    // are the ones its ten pillars do not reach.
    const PillarReading& day = pillars[kDayColumn];
    // On 0 the day has no place in the cycle, and both void branches and their label stay as the
    // view was created.
    if (cycleIndex(day.stem.number(), day.branch.number()) != 0) {
        // For the day 乙亥, stem 2 and branch 12, the decade starts one branch back at 戌 (11), and
        // the void branches are 申 (9) and 酉 (10).
        const Branch decadeStart = day.branch - (day.stem.number() - 1);
        view.VoidFirst = decadeStart - 2;
        view.VoidSecond = decadeStart - 1;
        view.Label1 =
            names.branch(view.VoidFirst.number()) + names.branch(view.VoidSecond.number());
    }

    // The day stem is its own reference, so its ten god gives way to a fixed text. This must
    // follow the loop, which fills the same cell; the number in view.pillars is left alone.
    view.L403[kDayColumn] = kDayMasterText;
    return view;
}

BaziView castBazi(const BirthTable& BirthInfo, const Names& names, const std::string& PersonName,
                  BranchGods branchGods) {
    BaziView view = baziViewOf(readPillars(BirthInfo, branchGods), names);
    view.caption = PersonName + std::string(kBaziCaptionText);
    return view;
}

// The grid is addressed from 1 in both directions, unlike the pillar array. A number that is 0 and
// a list without signs both leave an empty cell.
PillarGrid pillarCellTexts(const FourPillars& pillars) {
    PillarGrid cells;
    for (int i = 1; i <= kPillars; ++i) {
        const PillarReading& p = pillars[static_cast<std::size_t>(i - 1)];
        cells(StemRow, i) = numberText(p.stem.number());
        cells(StemGodRow, i) = numberText(p.stemGod);
        cells(StemSignsRow, i) = codesText(p.stemSigns);
        cells(BranchRow, i) = numberText(p.branch.number());
        cells(BranchGodRow, i) = numberText(p.branchGod);
        cells(BranchSignsRow, i) = codesText(p.branchSigns);
        cells(CommandRow, i) = numberText(p.commandStem.number());
        cells(CommandGodRow, i) = numberText(p.commandGod);
        cells(PhaseRow, i) = numberText(p.phase);
    }
    return cells;
}

}  // namespace orv
