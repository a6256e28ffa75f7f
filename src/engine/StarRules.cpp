#include "engine/StarRules.h"

#include "engine/Casting.h"
#include "shared/DigitString.h"

namespace orv {
namespace {

// Two digits per year stem, 甲 first.
constexpr DigitString kLuCun{"03040607060709101201"};  // 15 祿存
constexpr DigitString kTianKui{
    "02011212020102070404"};  // 21 天魁: 甲戊庚 丑, 乙己 子, 丙丁 亥, 辛 午, 壬癸 卯
constexpr DigitString kTianYue{
    "08091010080908030606"};  // 22 天鉞: 甲戊庚 未, 乙己 申, 丙丁 酉, 辛 寅, 壬癸 巳
// 41 天官. The verse puts 壬's 天官 on 戌 (壬犬); the table long read 申 there, a slip of
// "09" for "11", and now follows the verse.
constexpr DigitString kTianGuan{"08050603041012101107"};
constexpr DigitString kTianFu{"10090112040307060706"};    // 42 天福
constexpr DigitString kTianChu{"06070106070903071012"};   // 58 天廚
constexpr DigitString kJieLu{"09070503010907050301"};     // 61 截路
constexpr DigitString kKongWang{"10080604021008060402"};  // 62 空亡

// Two digits per lunar month, month 1 first.
constexpr DigitString kJieShen{"090911110101030305050707"};  // 33 解神
constexpr DigitString kTianWu{"06090312"};                   // 34 天巫, by month mod 4
// 35 天月: 一犬二蛇三在辰，四寅五未六兔，七豬八羊九在虎，十馬冬犬臘寅. Months 1 and 11 stand on
// 戌 as the verse has them; the table long read 申 ("09") for both, a slip now mended.
constexpr DigitString kTianYueMonth{"110605030804120803071103"};
constexpr DigitString kYinSha{"030111090705030111090705"};  // 36 陰煞

// Two digits per year branch, 子 first.
constexpr DigitString kGuChen{"030306060609090912121203"};  // 50 孤辰: 亥子丑 寅, 寅卯辰 巳 ..
constexpr DigitString kGuaSu{"111102020205050508080811"};  // 51 寡宿: 亥子丑 戌, 寅卯辰 丑 ..
constexpr DigitString kFeiLian{"091011060708030405120102"};  // 52 蜚廉
// 命主 by the year branch, or by the 命宮 branch where the school reads it so: 子 貪狼, 丑亥 巨門,
// 寅戌 祿存, 卯酉 文曲, 辰申 廉貞, 巳未 武曲, 午 破軍.
constexpr DigitString kLifeMaster{"091015200604140406201510"};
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

// A branch from a table of two-digit branch numbers.
template <class Table>
Branch branchAt(const Table& table, int entry) {
    return Branch::fromNumber(table.byIndex(entry));
}

// Twelve stars in a row, one branch apart, forward or backward from the first.
void placeCycle(StarTable& stars, int firstStar, Branch start, bool forward) {
    for (int i = 0; i < 12; ++i) stars.place(firstStar + i, forward ? start + i : start - i);
}

}  // namespace

Branch ziWeiBranch(int bureauNumber, int lunarDay) {
    // A bureau number is 2..6 and a lunar day 1..30, so i stays below 16; the bound keeps a
    // broken bureau from hanging the cast.
    int i = 1;
    while (i * bureauNumber < lunarDay && i < 30) ++i;
    const int x = i * bureauNumber - lunarDay;
    return Branch::of(x % 2 == 0 ? 2 + i + x : 2 + i - x);
}

void placeStars(ChartRecord& chart) {
    const BirthTable& birth = chart.BirthInfo;
    const int Y = birth.yearStem().number();
    const Branch yb = birth.yearBranch();
    const int Yb = yb.number();
    const int M = birth.lunarMonth();
    const int D = birth.lunarDay();
    const Branch h = birth.hourBranch();
    const int H = h.number();
    const int Bn = bureauNumber(chart.BureauElement);
    const Branch life = chart.PalaceTable.lifeBranch();
    const Branch body = chart.PalaceTable.bodyBranch();
    StarTable& stars = chart.StarPos;
    const auto S = [&](int k) { return stars.branch(k); };
    const auto put = [&](int k, Branch b) { stars.place(k, b); };

    // The fourteen main stars: the 紫微 group backward from 紫微, the 天府 group forward from
    // 天府, which mirrors 紫微 across the 寅-申 line.
    put(1, ziWeiBranch(Bn, D));             // 紫微
    put(2, S(1) - 1);                       // 天機
    put(3, S(1) - 3);                       // 太陽
    put(4, S(1) - 4);                       // 武曲
    put(5, S(1) - 5);                       // 天同
    put(6, S(1) - 8);                       // 廉貞
    put(7, Branch::of(6 - S(1).number()));  // 天府
    put(8, S(7) + 1);                       // 太陰
    put(9, S(7) + 2);                       // 貪狼
    put(10, S(7) + 3);                      // 巨門
    put(11, S(7) + 4);                      // 天相
    put(12, S(7) + 5);                      // 天梁
    put(13, S(7) + 6);                      // 七殺
    put(14, S(7) + 10);                     // 破軍

    // Auxiliary and malefic stars.
    put(15, branchAt(kLuCun, Y));            // 祿存
    put(16, branchAt(kTianMa, Yb % 4 + 1));  // 天馬
    put(17, Branch::of(M + 4));              // 左輔
    put(18, Branch::of(12 - M));             // 右弼
    put(19, Branch::of(12 - H));             // 文昌
    put(20, h + 4);                          // 文曲
    put(21, branchAt(kTianKui, Y));          // 天魁
    put(22, branchAt(kTianYue, Y));          // 天鉞
    put(23, h + kFireOffset[Yb % 4]);        // 火星
    put(24, h + kBellOffset[Yb % 4]);        // 鈴星
    put(25, S(15) + 1);                      // 擎羊
    put(26, S(15) - 1);                      // 陀羅
    put(27, Branch::of(13 - H));             // 地空
    put(28, h + 11);                         // 地劫

    // Second-class stars.
    put(29, h + 6);                                      // 台輔
    put(30, h + 2);                                      // 封誥
    put(31, Branch::of(M + 9));                          // 天刑
    put(32, Branch::of(M + 1));                          // 天姚
    put(33, branchAt(kJieShen, M));                      // 解神
    put(34, branchAt(kTianWu, M % 4 == 0 ? 4 : M % 4));  // 天巫
    put(35, branchAt(kTianYueMonth, M));                 // 天月
    put(36, branchAt(kYinSha, M));                       // 陰煞
    put(37, S(17) + (D - 1));                            // 三台
    put(38, S(18) - (D - 1));                            // 八座
    put(39, S(19) + (D - 2));                            // 恩光
    put(40, S(20) + (D - 2));                            // 天貴
    put(41, branchAt(kTianGuan, Y));                     // 天官
    put(42, branchAt(kTianFu, Y));                       // 天福
    put(43, yb + 1);                                     // 天空
    // 天虛 forward and 天哭 backward from 午 by the year branch, as every school counts them;
    // they were once counted by the year stem, which puts them where no school has them.
    put(44, yb + 6);                          // 天虛
    put(45, Branch::of(8 - Yb));              // 天哭
    put(46, yb + 4);                          // 龍池
    put(47, Branch::of(12 - Yb));             // 鳳閣
    put(48, Branch::of(5 - Yb));              // 紅鸞
    put(49, S(48) - 6);                       // 天喜
    put(50, branchAt(kGuChen, Yb));           // 孤辰
    put(51, branchAt(kGuaSu, Yb));            // 寡宿
    put(52, branchAt(kFeiLian, Yb));          // 蜚廉
    put(53, Branch::of(kPoSui[Yb % 3]));      // 破碎
    put(54, branchAt(kHuaGai, Yb % 4 + 1));   // 華蓋
    put(55, branchAt(kXianChi, Yb % 4 + 1));  // 咸池
    put(56, life + (Yb - 1));                 // 天才
    put(57, body + (Yb - 1));                 // 天壽
    put(58, branchAt(kTianChu, Y));           // 天廚
    put(59, chart.PalaceTable.branch(8));     // 天傷
    put(60, chart.PalaceTable.branch(6));     // 天使
    put(61, branchAt(kJieLu, Y));             // 截路
    put(62, branchAt(kKongWang, Y));          // 空亡

    // The four cycles of twelve: life stages and 博士 follow the direction of the chart;
    // 將星 and 歲建 always run forward.
    const bool forward = birth.runsForward();
    placeCycle(stars, 63, branchAt(kChangSheng, chart.BureauElement), forward);  // 長生 .. 養
    placeCycle(stars, 75, S(15), forward);                          // 博士 .. 官府, from 祿存
    placeCycle(stars, 87, branchAt(kJiangXing, Yb % 4 + 1), true);  // 將星 .. 亡神
    placeCycle(stars, 99, yb, true);  // 歲建 .. 病符, from the year branch

    chart.BirthInfo(6, 1) = Branch::of(H - M + 1).number();  // 子年斗君
    const bool byPalace = chart.rules.lifeMaster == LifeMaster::LifePalace;
    chart.BirthInfo(6, 2) = kLifeMaster.byIndex(byPalace ? life.number() : Yb);
    chart.BirthInfo(6, 3) = kBodyMaster.byIndex(Yb);
}

}  // namespace orv
