#include "engine/StarRules.h"

#include "engine/Casting.h"
#include "shared/DigitString.h"
#include "shared/Numbering.h"

namespace orv {
namespace {

// Two digits per year stem, 甲 first.
constexpr DigitString kLuCun{"03040607060709101201"};  // 15 祿存
constexpr DigitString kTianKui{
    "02011212020102070404"};  // 21 天魁: 甲戊庚 丑, 乙己 子, 丙丁 亥, 辛 午, 壬癸 卯
constexpr DigitString kTianYue{
    "08091010080908030606"};  // 22 天鉞: 甲戊庚 未, 乙己 申, 丙丁 酉, 辛 寅, 壬癸 巳
constexpr DigitString kTianGuan{"08050603041012101107"};  // 41 天官 (壬 on 戌)
constexpr DigitString kTianFu{"10090112040307060706"};    // 42 天福
constexpr DigitString kTianChu{"06070106070903071012"};   // 58 天廚
constexpr DigitString kJieLu{"09070503010907050301"};     // 61 截路
constexpr DigitString kKongWang{"10080604021008060402"};  // 62 空亡

// Two digits per lunar month, month 1 first.
constexpr DigitString kJieShen{"090911110101030305050707"};       // 33 解神
constexpr DigitString kTianWu{"06090312"};                        // 34 天巫, by month mod 4
constexpr DigitString kTianYueMonth{"110605030804120803071103"};  // 35 天月: 一犬 .. 冬犬 臘寅
constexpr DigitString kYinSha{"030111090705030111090705"};        // 36 陰煞

// Two digits per year branch, 子 first.
constexpr DigitString kGuChen{"030306060609090912121203"};  // 50 孤辰: 亥子丑 寅, 寅卯辰 巳 ..
constexpr DigitString kGuaSu{"111102020205050508080811"};  // 51 寡宿: 亥子丑 戌, 寅卯辰 丑 ..
constexpr DigitString kFeiLian{"091011060708030405120102"};     // 52 蜚廉
constexpr DigitString kLifeMaster{"091015200604140406201510"};  // 命主
constexpr DigitString kBodyMaster{"231112051902241112051902"};  // 身主

// By year branch mod 4 (0 first): 亥卯未, 申子辰, 巳酉丑, 寅午戌.
constexpr DigitString kTianMa{"06031209"};     // 16 天馬
constexpr DigitString kJiangXing{"04011007"};  // 87 將星, start of the 將星 cycle
constexpr DigitString kHuaGai{"08050211"};     // 54 華蓋
constexpr DigitString kXianChi{"01100704"};    // 55 咸池

// By BureauElement: where 長生 stands — wood 亥, fire 寅, earth 申, metal 巳, water 申.
constexpr DigitString kChangSheng{"1203090609"};

// 火星 and 鈴星, hour offsets by the year branch's group (year branch mod 4, 0 first):
// 亥卯未 H+9 / H+10, 申子辰 H+2 / H+10, 巳酉丑 H+3 / H+10, 寅午戌 H+1 / H+3.
constexpr int kFireOffset[4] = {9, 2, 3, 1};
constexpr int kBellOffset[4] = {10, 10, 10, 3};

// 破碎 by year branch mod 3.
constexpr int kPoSui[3] = {10, 6, 2};

// Star k's branch, 1-based.
struct Placement {
    StarTable& pos;
    int& operator()(int k) { return pos(k, 1); }
};

void placeCycle(Placement& S, int firstStar, int start, bool forward) {
    for (int i = 1; i <= 12; ++i) {
        S(firstStar + i - 1) = branchOf(forward ? start + (i - 1) : start - (i - 1));
    }
}

}  // namespace

int ziWeiBranch(int Bn, int D) {
    // A bureau number is 2..6 and a lunar day 1..30, so i stays below 16; the bound keeps a
    // broken bureau from hanging the cast.
    int i = 1;
    while (i * Bn < D && i < 30) ++i;
    const int x = i * Bn - D;
    return branchOf(x % 2 == 0 ? 2 + i + x : 2 + i - x);
}

void placeStars(ChartRecord& chart) {
    const BirthTable& info = chart.BirthInfo;
    const int Y = info(1, 3);
    const int Yb = info(1, 4);
    const int M = info(2, 2);
    const int D = info(3, 2);
    const int H = info(4, 4);
    const int Bn = bureauNumber(chart.BureauElement);
    const int L = chart.PalaceTable(1, 2);
    const int Bd = chart.PalaceTable(13, 2);
    Placement S{chart.StarPos};

    // The fourteen main stars.
    S(1) = ziWeiBranch(Bn, D);
    S(2) = branchOf(S(1) - 1);
    S(3) = branchOf(S(1) - 3);
    S(4) = branchOf(S(1) - 4);
    S(5) = branchOf(S(1) - 5);
    S(6) = branchOf(S(1) - 8);
    S(7) = branchOf(6 - S(1));
    S(8) = branchOf(S(7) + 1);
    S(9) = branchOf(S(7) + 2);
    S(10) = branchOf(S(7) + 3);
    S(11) = branchOf(S(7) + 4);
    S(12) = branchOf(S(7) + 5);
    S(13) = branchOf(S(7) + 6);
    S(14) = branchOf(S(7) + 10);

    // Auxiliary and malefic stars.
    S(15) = kLuCun.byIndex(Y);
    S(16) = kTianMa.byIndex(Yb % 4 + 1);
    S(17) = branchOf(M + 4);
    S(18) = branchOf(12 - M);
    S(19) = branchOf(12 - H);
    S(20) = branchOf(H + 4);
    S(21) = kTianKui.byIndex(Y);
    S(22) = kTianYue.byIndex(Y);
    S(23) = branchOf(H + kFireOffset[Yb % 4]);
    S(24) = branchOf(H + kBellOffset[Yb % 4]);
    S(25) = branchOf(S(15) + 1);
    S(26) = branchOf(S(15) - 1);
    S(27) = branchOf(13 - H);
    S(28) = branchOf(H + 11);

    // Second-class stars.
    S(29) = branchOf(H + 6);
    S(30) = branchOf(H + 2);
    S(31) = branchOf(M + 9);
    S(32) = branchOf(M + 1);
    S(33) = kJieShen.byIndex(M);
    S(34) = kTianWu.byIndex(M % 4 == 0 ? 4 : M % 4);
    S(35) = kTianYueMonth.byIndex(M);
    S(36) = kYinSha.byIndex(M);
    S(37) = branchOf(S(17) + D - 1);
    S(38) = branchOf(S(18) - D + 1);
    S(39) = branchOf(S(19) + D - 2);
    S(40) = branchOf(S(20) + D - 2);
    S(41) = kTianGuan.byIndex(Y);
    S(42) = kTianFu.byIndex(Y);
    S(43) = branchOf(Yb + 1);
    S(44) = branchOf(Yb + 6);  // 天虛, forward from 午 by the year branch
    S(45) = branchOf(8 - Yb);  // 天哭, backward from 午 by the year branch
    S(46) = branchOf(Yb + 4);
    S(47) = branchOf(12 - Yb);
    S(48) = branchOf(5 - Yb);
    S(49) = branchOf(S(48) - 6);
    S(50) = kGuChen.byIndex(Yb);
    S(51) = kGuaSu.byIndex(Yb);
    S(52) = kFeiLian.byIndex(Yb);
    S(53) = kPoSui[Yb % 3];
    S(54) = kHuaGai.byIndex(Yb % 4 + 1);
    S(55) = kXianChi.byIndex(Yb % 4 + 1);
    S(56) = branchOf(L + Yb - 1);
    S(57) = branchOf(Bd + Yb - 1);
    S(58) = kTianChu.byIndex(Y);
    S(59) = chart.PalaceTable(8, 2);
    S(60) = chart.PalaceTable(6, 2);
    S(61) = kJieLu.byIndex(Y);
    S(62) = kKongWang.byIndex(Y);

    // The four cycles of twelve: life stages and 博士 follow the direction of the chart
    // (forward for a yang-year man or a yin-year woman); 將星 and 歲建 always run forward.
    const bool forward = info(5, 1) == info(5, 2);
    placeCycle(S, 63, kChangSheng.byIndex(chart.BureauElement), forward);
    placeCycle(S, 75, S(15), forward);
    placeCycle(S, 87, kJiangXing.byIndex(Yb % 4 + 1), true);
    placeCycle(S, 99, Yb, true);

    chart.BirthInfo(6, 1) = branchOf(H - M + 1);
    chart.BirthInfo(6, 2) = kLifeMaster.byIndex(Yb);
    chart.BirthInfo(6, 3) = kBodyMaster.byIndex(Yb);
}

}  // namespace orv
