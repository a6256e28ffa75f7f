#pragma once
// The auxiliary signs (神煞) a pillar's stem or branch carries. A sign is its code, 1 天乙貴人 ..
// 17 亡神 (see signName); a list of codes is in the order the window shows them. A stem or
// branch that is not ok(), as the one looked at or as the reference, finds nothing.

#include <vector>

#include "shared/Branch.h"
#include "shared/Stem.h"

namespace orv {

// Signs 1..7 of the day stem (天乙, 太極, 文昌, 福星, 天廚, 紅艷, 羊刃) that fall on the branch
// `on`, in ascending code order.
std::vector<int> dayStemSigns(Branch on, Stem dayStem);

// 天德 and 月德 (9..12, with their 合) of the month branch that fall on the stem `on`.
std::vector<int> monthStemSigns(Stem on, Branch monthBranch);

// The one sign among 9..13 of the month branch that falls on the branch `on`, or 0. Only the
// branches 子 .. 酉 have a cell: 戌 and 亥 never get a sign here.
int monthBranchSign(Branch on, Branch monthBranch);

// 驛馬, 咸池, 劫殺 or 亡神 (14..17) of the three-harmony group of `member` that falls on the
// branch `on`, or 0. The chart looks it up for the year branch and for the day branch.
int harmonyGroupSign(Branch on, Branch member);

// 魁罡: the pillars 戊戌, 庚戌, 庚辰 and 壬辰.
bool isKuiGang(Stem stem, Branch branch);

}  // namespace orv
