#pragma once
// What a pillar shows as seen from the day stem: the ten god (十神) of a stem or a branch, the
// growth phase (十二長生) of the day stem on a branch, and the stem in command (司令) of a branch.
// Stems are 1..10 (甲..癸), branches 1..12 (子..亥). A number outside its range gives 0.

namespace orv {

// Ten god 1..10 (比肩 .. 正印) of the stem LookupArg for the day stem DayStem.
int PTK(int LookupArg, int DayStem);

// Ten god of the branch LookupArg, the branch counting as the stem of its element and place.
int PTT(int LookupArg, int DayStem);

// Growth phase 1..12 (長生 .. 養) of the day stem on the branch LookupArg.
int CS12(int LookupArg, int DayStem);

// The stem in command of a branch on day TermDays of the solar month (the jie term day is 1;
// a birth before the term, TermDays 0 or less, is in the first period).
int CommandStem(int Branch, int TermDays);

}  // namespace orv
