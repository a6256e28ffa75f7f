#pragma once
// Which palace acts as the life palace in the decade and minor-limit views.

namespace orv {

// Rule D: the decade palace's branch at a nominal age. Decades start at the bureau number and
// run from the life palace L forward (forward = a yang-year man or a yin-year woman) or backward;
// an age before the first decade gives the palace one step against that direction.
int decadeBranch(int nominalAge, int bureauNumber, int lifeBranch, bool forward);

// Rule M: the minor limit's branch at a nominal age, by the birth-year branch and the sex
// (1 male: forward from the start, 0 female: backward).
int minorLimitBranch(int nominalAge, int yearBranch, int sex);

// The 小限流月 branch: year branch + 子年斗君 + month branch − 4.
int minorMonthBranch(int yearBranch, int douJunBranch, int monthBranch);

}  // namespace orv
