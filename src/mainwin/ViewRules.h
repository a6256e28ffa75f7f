#pragma once
// Which palace acts as the life palace in the minor-limit and minor-month views; the decade
// view's is the decade rule's (engine/Decades.h).

#include "shared/Branch.h"
#include "shared/Sex.h"

namespace orv {

// The minor-limit rule: the minor limit's branch at a nominal age, by the birth-year branch
// and the sex (a man forward from the start, a woman backward); none without a year branch.
Branch minorLimitBranch(int nominalAge, Branch yearBranch, Sex sex);

// The 小限流月 branch: year branch + 子年斗君 + month branch − 4.
Branch minorMonthBranch(Branch yearBranch, Branch douJun, Branch monthBranch);

}  // namespace orv
