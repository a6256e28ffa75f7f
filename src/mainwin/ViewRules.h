#pragma once
// Which palace acts as the life palace in the decade, minor-limit and minor-month views.

#include "shared/Branch.h"
#include "shared/Sex.h"

namespace orv {

// The decade rule: the decade palace's branch at a nominal age. Decades start at the bureau
// number and run from the life palace forward or backward as the chart runs; an age before
// the first decade gives the palace one step against that direction.
Branch decadeBranch(int nominalAge, int bureauNumber, Branch life, bool forward);

// The minor-limit rule: the minor limit's branch at a nominal age, by the birth-year branch
// and the sex (a man forward from the start, a woman backward); none without a year branch.
Branch minorLimitBranch(int nominalAge, Branch yearBranch, Sex sex);

// The 小限流月 branch: year branch + 子年斗君 + month branch − 4.
Branch minorMonthBranch(Branch yearBranch, Branch douJun, Branch monthBranch);

}  // namespace orv
