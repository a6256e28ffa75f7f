#pragma once
// What a pillar shows as seen from the day stem: the ten god (十神) of a stem or a branch, the
// growth phase (十二長生) of the day stem on a branch, and the stem in command (司令) of a branch.
// A ten god is 1..10 (比肩 .. 正印), a growth phase 1..12 (長生 .. 養); a stem or branch that is
// not ok() finds nothing, which is 0 or a stem that is not ok().

#include "shared/Branch.h"
#include "shared/Stem.h"

namespace orv {

// Ten god of the stem `stem` for the day stem `dayStem`.
int stemTenGod(Stem stem, Stem dayStem);

// Ten god of the branch `branch`, the branch counting as the stem of its element and place.
int branchTenGod(Branch branch, Stem dayStem);

// The main hidden stem (本氣) of a branch; and the ten god of the branch counted as that stem,
// which differs from branchTenGod on 子午巳亥 alone.
Stem mainQiStem(Branch branch);
int mainQiTenGod(Branch branch, Stem dayStem);

// Growth phase of the day stem on the branch `branch`.
int growthPhase(Branch branch, Stem dayStem);

// The stem in command of a branch on day `termDays` of the solar month (the jie term day is 1;
// a birth before the term, termDays 0 or less, is in the first period).
Stem stemInCommand(Branch branch, int termDays);

}  // namespace orv
