#pragma once
// The auxiliary signs (神煞) a pillar's stem or branch carries. A code string holds sign codes
// (1 天乙貴人 .. 17 亡神, see SignNames) two digits each, in the order shown; "" for none.
// A stem or branch outside its range, as a reference or as the argument, finds nothing.

#include <string>

namespace orv {

// Signs 1..7 of the day stem (天乙, 太極, 文昌, 福星, 天廚, 紅艷, 羊刃) found on the branch
// LookupArg, in ascending code order.
std::string sc_1(int LookupArg, int DayStem);

// 天德 and 月德 (9..12, with their 合) of the month branch found on the stem LookupArg.
std::string SC_3(int LookupArg, int MonthBranch);

// The one sign among 9..13 of the month branch found on the branch LookupArg, or 0. Only the
// branches 子 .. 酉 have a cell: 戌 and 亥 never get a sign here.
int sc_2(int LookupArg, int MonthBranch);

// 驛馬, 咸池, 劫殺 or 亡神 (14..17) of the year branch's three-harmony group found on the branch
// LookupArg, or 0.
int SC_4(int LookupArg, int YearBranch);

// The same signs for the day branch's group.
int SC_5(int LookupArg, int DayBranch);

// 魁罡: the pillars 戊戌, 庚戌, 庚辰 and 壬辰.
bool KuiGang(int Stem, int Branch);

}  // namespace orv
