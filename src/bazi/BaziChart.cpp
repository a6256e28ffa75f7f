#include "bazi/BaziChart.h"

#include <charconv>

#include "bazi/AuxSigns.h"
#include "bazi/BaziNames.h"
#include "bazi/LookupRows.h"
#include "bazi/PillarLookups.h"
#include "calendar/LunarCalendar.h"
#include "shared/Numbering.h"

namespace orv {
namespace {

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
constexpr int kDayPillar = 3;
constexpr int kNamesGrowthLine = 7;

// Lookups give 0 for nothing found; the cells keep only numbers that name something.
std::string numberText(int n) {
    return n > 0 ? std::to_string(n) : std::string{};
}

int numberIn(const std::string& text) {
    int n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    return error == std::errc{} && end == text.data() + text.size() ? n : 0;
}

// The names of a code string's signs, two digits a code.
std::vector<std::string> signNamesOf(const std::string& codes) {
    std::vector<std::string> out;
    for (std::size_t at = 0; at + 2 <= codes.size(); at += 2) {
        out.emplace_back(SignNames(numberIn(codes.substr(at, 2))));
    }
    return out;
}

}  // namespace

PillarGrid C4B(const BirthTable& BirthInfo) {
    PillarGrid PillarCells;
    const int d = BirthInfo(5, 3);
    for (int i = 1; i <= kPillars; ++i) {
        const int stem = BirthInfo(i, 3), branch = BirthInfo(i, 4);
        PillarCells(StemRow, i) = isStem(stem) ? std::to_string(stem) : std::string{};
        PillarCells(BranchRow, i) = isBranch(branch) ? std::to_string(branch) : std::string{};
        PillarCells(CommandRow, i) = numberText(CommandStem(branch, d));
    }

    const int DayStem = numberIn(PillarCells(StemRow, kDayPillar));
    const int MonthBranch = numberIn(PillarCells(BranchRow, 2));
    const int YearBranch = numberIn(PillarCells(BranchRow, 1));
    const int DayBranch = numberIn(PillarCells(BranchRow, kDayPillar));
    // Year and day branches of one group would list the same signs twice.
    const bool sameGroup =
        isBranch(YearBranch) && isBranch(DayBranch) && YearBranch % 4 == DayBranch % 4;

    for (int i = 1; i <= kPillars; ++i) {
        const int stem = numberIn(PillarCells(StemRow, i));
        const int branch = numberIn(PillarCells(BranchRow, i));
        PillarCells(StemGodRow, i) = numberText(PTK(stem, DayStem));
        PillarCells(CommandGodRow, i) =
            numberText(PTK(numberIn(PillarCells(CommandRow, i)), DayStem));
        PillarCells(BranchGodRow, i) = numberText(PTT(branch, DayStem));
        PillarCells(PhaseRow, i) = numberText(CS12(branch, DayStem));

        std::string& branchSigns = PillarCells(BranchSignsRow, i);
        branchSigns = sc_1(branch, DayStem);
        if (KuiGang(stem, branch)) branchSigns += bazi::twoDigits(signCode("魁罡"));
        PillarCells(StemSignsRow, i) += SC_3(stem, MonthBranch);
        if (const int code = sc_2(branch, MonthBranch); code != 0)
            branchSigns += bazi::twoDigits(code);
        if (const int code = SC_4(branch, YearBranch); code != 0)
            branchSigns += bazi::twoDigits(code);
        if (!sameGroup) {
            if (const int code = SC_5(branch, DayBranch); code != 0)
                branchSigns += bazi::twoDigits(code);
        }
    }
    return PillarCells;
}

BaziView C4S(const PillarGrid& PillarCells, const Names& names) {
    BaziView view;
    view.PillarCells = PillarCells;
    for (int i = 1; i <= kPillars; ++i) {
        const auto column = static_cast<std::size_t>(i - 1);
        const auto number = [&](int row) { return numberIn(PillarCells(row, i)); };
        view.L402[column] = names.stem(number(StemRow));
        view.L403[column] = TenGodNames(number(StemGodRow));
        view.L404[column] = signNamesOf(PillarCells(StemSignsRow, i));
        view.L405[column] = names.branch(number(BranchRow));
        view.L406[column] = TenGodNames(number(BranchGodRow));
        view.L407[column] = signNamesOf(PillarCells(BranchSignsRow, i));
        view.L408[column] = names.stem(number(CommandRow));
        view.L409[column] = TenGodNames(number(CommandGodRow));
        view.L410[column] = names.field(kNamesGrowthLine, number(PhaseRow));
    }

    // 空亡: the two branches the day pillar's decade of the cycle (甲子 .. 甲寅) leaves out.
    const int n = cycleIndex(numberIn(PillarCells(StemRow, kDayPillar)),
                             numberIn(PillarCells(BranchRow, kDayPillar)));
    if (n != 0) {
        const int g = (n - 1) / 10;
        view.VoidFirst = 11 - 2 * g;
        view.VoidSecond = view.VoidFirst + 1;
        view.Label1 = names.branch(view.VoidFirst) + names.branch(view.VoidSecond);
    }

    view.L403[kDayPillar - 1] = kDayMasterText;
    return view;
}

BaziView castBazi(const BirthTable& BirthInfo, const Names& names, const std::string& PersonName) {
    BaziView view = C4S(C4B(BirthInfo), names);
    view.caption = PersonName + std::string(kBaziCaptionText);
    return view;
}

}  // namespace orv
