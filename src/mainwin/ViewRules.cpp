#include "mainwin/ViewRules.h"

#include "shared/DigitString.h"

namespace orv {
namespace {
// 小限 starts by the birth-year branch: 子辰申 戌, 丑巳酉 未, 寅午戌 辰, 卯未亥 丑.
constexpr DigitString kMinorLimitStart{"110805021108050211080502"};
}  // namespace

Branch minorLimitBranch(int age, Branch yearBranch, Sex sex) {
    if (!yearBranch.ok()) return Branch();
    const Branch start = Branch::fromNumber(kMinorLimitStart.byIndex(yearBranch.number()));
    const int m = age % 12;
    return sex == Sex::Male ? start + (m - 1) : start - (m - 1);
}

Branch minorMonthBranch(Branch yearBranch, Branch douJun, Branch monthBranch) {
    return Branch::of(yearBranch.number() + douJun.number() + monthBranch.number() - 4);
}

}  // namespace orv
