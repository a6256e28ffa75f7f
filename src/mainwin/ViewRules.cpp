#include "mainwin/ViewRules.h"

#include "shared/DigitString.h"
#include "shared/Numbering.h"

namespace orv {
namespace {
// 小限 starts by the birth-year branch: 子辰申 戌, 丑巳酉 未, 寅午戌 辰, 卯未亥 丑.
constexpr DigitString kMinorLimitStart{"110805021108050211080502"};
}  // namespace

int decadeBranch(int A, int B, int L, bool forward) {
    const int n = A / 10;
    int X = forward ? L + n : L - n;
    if (A < B + 10 * n) X += forward ? -1 : 1;  // not yet in the decade of this ten-year span
    return branchOf(X);
}

int minorLimitBranch(int A, int yearBranch, int sex) {
    if (!isBranch(yearBranch)) return 0;
    const int s = kMinorLimitStart.byIndex(yearBranch);
    const int m = A % 12;
    return branchOf(sex == 1 ? s + m - 1 : s - m + 1);
}

int minorMonthBranch(int yearBranch, int douJunBranch, int monthBranch) {
    return branchOf(yearBranch + douJunBranch + monthBranch - 4);
}

}  // namespace orv
