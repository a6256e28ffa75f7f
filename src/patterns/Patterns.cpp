/*
 * Tests a chart, seen from a given life palace branch, against 83 numbered patterns and returns
 * the numbers or the texts of those that hold. The branch is checked and the group's good stars,
 * bad stars and 化忌 are counted first; a LifeGroup then joins those counts with the chart's
 * positions for the tests to read. Two constant tables hold the patterns, and a row fires when
 * both its condition and its count test are true. Row numbers double as table positions, which is
 * how a number leads back to its text.
 */
#include "patterns/Patterns.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <stdexcept>

#include "shared/Numbering.h"

namespace orv {
namespace {

// The life palace's branch; L(n) is the branch n places on (n may be negative), wrapping round.
struct LifeBranch {
    int value;
    // The implicit conversion lets a test write g.L == 7 or pass g.L as a plain branch, while
    // g.L(1) still gives the neighbour.
    constexpr operator int() const { return value; }
    // From branch 11, n = 4 gives 15, which wraps to 3; from branch 1, n = -1 gives 0, which wraps
    // to 12.
    constexpr int operator()(int n) const { return branchOf(value + n); }
};

bool oneOf(int x, std::initializer_list<int> values) {
    return std::ranges::find(values, x) != values.end();
}

// Both counting functions call this before they touch the chart, so a bad branch throws instead of
// being wrapped into a valid one.
void checkLifeBranch(int ViewLifeBranch) {
    if (!isBranch(ViewLifeBranch)) throw std::out_of_range("life palace branch outside 1..12");
}

// The life group in the order the counts visit it: L, L+4, L+6, L+8.
std::array<int, 4> groupBranches(int L) {
    // For L = 11 this gives 11, 3, 5 and 7. The four branches always differ, so one star or
    // transformation can match at most one of them.
    return {L, branchOf(L + 4), branchOf(L + 6), branchOf(L + 8)};
}

// Each star adds 0 or 1, so the range 15..22 yields at most 8 and the range 23..28 at most 6.
int groupHits(const ChartRecord& chart, int L, int firstStar, int lastStar) {
    int hits = 0;
    for (int k = firstStar; k <= lastStar; ++k) {
        for (int g : groupBranches(L)) hits += chart.StarPos.branch(k).number() == g ? 1 : 0;
    }
    return hits;
}

// What a pattern's condition reads: the chart seen from the view's life palace, with the
// group counts of this call.
class LifeGroup {
  public:
    // The plain numbers are copied, but the chart and FourPalace are kept by reference, so both
    // must outlive the LifeGroup. The counts have to be complete before they are passed in,
    // because later changes to them are not seen.
    LifeGroup(const ChartRecord& chart, int ViewLifeBranch, const OneBased<int, 4>& FourPalace,
              const LifeGroupCounts& counts)
        : L{ViewLifeBranch},
          O(branchOf(ViewLifeBranch + 6)),
          B(chart.PalaceTable.bodyBranch().number()),
          YS(chart.BirthInfo.yearStem().number()),
          HB(chart.BirthInfo.hourBranch().number()),
          Gplus(counts.GroupGoodStars),
          Gminus(counts.GroupBadStars),
          J(counts.GroupJiCount),
          chart_(chart),
          four_(FourPalace),
          group_(groupBranches(ViewLifeBranch)) {}

    const LifeBranch L;
    const int O;       // opposite palace
    const int B;       // body palace
    const int YS;      // year stem
    const int HB;      // hour branch
    const int Gplus;   // hits of stars 15..22 in the group
    const int Gminus;  // hits of stars 23..28 in the group
    const int J;       // 化忌 in the group

    int S(int k) const { return chart_.StarPos.branch(k).number(); }
    // The rows compare this level with 1, 3 and 5; 1 is the weak end, as in rows 68 and 80.
    int V(int k) const { return chart_.StarPos.level(k); }
    // t runs from 1 to 4, for 化祿, 化權, 化科 and 化忌 in that order; the result is the branch where that
    // transformation lands.
    int F(int t) const { return four_(t); }
    // 六合 partner: 子丑, 寅亥, 卯戌, 辰酉, 巳申, 午未.
    int H() const { return branchOf(3 - L); }

    bool inGroup(int branch) const { return std::ranges::find(group_, branch) != group_.end(); }
    bool starInGroup(int k) const { return inGroup(S(k)); }
    // Stars of the list standing in the group; each star counts once.
    int hits(std::initializer_list<int> stars) const {
        // Comparing the result with the list's length asks for all of its stars: row 6 lists four
        // and wants 4. A star written twice in the list would be counted twice.
        return static_cast<int>(
            std::ranges::count_if(stars, [&](int k) { return starInGroup(k); }));
    }
    // Transformations of the list landing in the group.
    int transformsInGroup(std::initializer_list<int> ts) const {
        // Transformations sharing a branch still count separately, so row 27 reaches 3 even when
        // all three land on one palace of the group.
        return static_cast<int>(std::ranges::count_if(ts, [&](int t) { return inGroup(F(t)); }));
    }
    bool isTrine(int branch) const { return branch == L(4) || branch == L(8); }
    // L+4, L+6 or L+8: the group without the life palace itself.
    bool facesLife(int branch) const { return isTrine(branch) || branch == O; }
    // For L = 1 the neighbours are 2 and 12, and the two stars may take them in either order. Both
    // stars on the same side do not qualify.
    bool oneOnEachSide(int a, int b) const {
        return (S(a) == L(1) && S(b) == L(-1)) || (S(a) == L(-1) && S(b) == L(1));
    }
    bool holdsAny(int branch, std::initializer_list<int> stars) const {
        return std::ranges::any_of(stars, [&](int k) { return S(k) == branch; });
    }
    // Group branches holding at least one star of the list, one hit per branch.
    int groupBranchesHolding(std::initializer_list<int> stars) const {
        // This differs from hits(): two listed stars on one branch make 1 here but 2 there.
        return static_cast<int>(
            std::ranges::count_if(group_, [&](int b) { return holdsAny(b, stars); }));
    }
    // Stars 1 to 14 are the main stars; the auxiliary and malefic ones from 15 up do not make a
    // palace occupied in this sense.
    bool noMainStarOn(int branch) const {
        for (int k = 1; k <= 14; ++k) {
            if (S(k) == branch) return false;
        }
        return true;
    }
    // The branch needs just one of the three, whichever it is. 化忌, F(4), is left out.
    bool heldByGoodTransform(int branch) const { return oneOf(branch, {F(1), F(2), F(3)}); }

  private:
    // These references are what S, V and F read on each call; nothing about star positions is
    // cached.
    const ChartRecord& chart_;
    const OneBased<int, 4>& four_;
    const std::array<int, 4> group_;
};

using Test = bool (*)(const LifeGroup&);

// One pattern. `condition` looks at where stars and transformations stand, `counts` at the group
// totals, and both must be true. The tests are lambdas without captures, so they convert to plain
// function pointers and the tables can be compile-time constants; a test can therefore use only
// what LifeGroup offers.
struct PatternRow {
    int number;
    std::string_view text;
    Test condition;
    Test counts;
};

// Count conditions. G+ counts stars 15..22 in the group, G- stars 23..28, J the 化忌.
constexpr Test any = [](const LifeGroup&) { return true; };
// Rows whose condition already places a star of 23..28 in the group could never pass this test, so
// check the pair together when changing either.
constexpr Test noBadStars = [](const LifeGroup& g) { return g.Gminus == 0; };
constexpr Test goodNoBad = [](const LifeGroup& g) { return g.Gplus > 0 && g.Gminus == 0; };
constexpr Test someGood = [](const LifeGroup& g) { return g.Gplus > 0; };
constexpr Test noGood = [](const LifeGroup& g) { return g.Gplus == 0; };
constexpr Test someBad = [](const LifeGroup& g) { return g.Gminus > 0; };
// Either one is enough. J is 0 or 1 for a single count, since 化忌 lands on one branch.
constexpr Test jiOrBad = [](const LifeGroup& g) { return g.J > 0 || g.Gminus > 0; };

// Stars: 1 紫微 2 天機 3 太陽 4 武曲 5 天同 6 廉貞 7 天府 8 太陰 9 貪狼 10 巨門 11 天相 12 天梁
// 13 七殺 14 破軍 15 祿存 16 天馬 17 左輔 18 右弼 19 文昌 20 文曲 21 天魁 22 天鉞 23 火星
// 24 鈴星 25 擎羊 26 陀羅 27 地空 28 地劫; 61, 62 the 截路空亡 pair.
// Branches: 1 子 2 丑 3 寅 4 卯 5 辰 6 巳 7 午 8 未 9 申 10 酉 11 戌 12 亥.

// clang-format off
constexpr PatternRow kAuspicious[] = {
    {1, "紫府同宮", [](const LifeGroup& g) { return oneOf(g.L, {3, 9}) && g.S(1) == g.L && g.S(7) == g.L; }, noBadStars},
    {2, "紫府朝垣", [](const LifeGroup& g) { return g.isTrine(g.S(1)) && g.isTrine(g.S(7)); }, any},
    {3, "天府朝垣", [](const LifeGroup& g) { return g.L == 11 && g.S(6) == g.L && g.S(7) == g.L; }, noBadStars},
    {4, "君臣慶會", [](const LifeGroup& g) { return g.S(1) == g.L; }, goodNoBad},
    {5, "府相朝垣", [](const LifeGroup& g) { return g.isTrine(g.S(11)) && g.isTrine(g.S(7)); }, any},
    {6, "機月同梁", [](const LifeGroup& g) { return g.hits({2, 8, 5, 12}) == 4; }, any},
    {7, "機梁加會", [](const LifeGroup& g) { return oneOf(g.L, {5, 11}) && g.S(2) == g.L && g.S(12) == g.L; }, any},
    {8, "文梁振紀", [](const LifeGroup& g) { return g.S(12) == g.L && (g.S(19) == g.L || g.S(20) == g.L); }, any},
    {9, "巨日同宮", [](const LifeGroup& g) { return g.S(3) == g.L && g.S(10) == g.L; }, any},
    {10, "金燦光輝", [](const LifeGroup& g) { return g.L == 7 && g.S(3) == 7; }, any},
    {11, "日照雷門", [](const LifeGroup& g) { return g.S(3) == g.L && g.S(12) == g.L; }, any},
    {12, "陽梁昌(曲)祿", [](const LifeGroup& g) {
         // Three things must meet in the group: stars 3 and 12 both, at least one of 19 and 20,
         // and either 化祿 or star 15. Which of the four palaces each stands in does not matter.
         return g.hits({3, 12}) == 2 && g.groupBranchesHolding({19, 20}) > 0 &&
                (g.transformsInGroup({1}) > 0 || g.starInGroup(15)); }, any},
    {13, "明珠出海", [](const LifeGroup& g) { return g.S(5) == g.O && g.S(10) == g.O; }, any},
    {14, "月朗天門", [](const LifeGroup& g) { return g.L == 12 && g.S(8) == g.L; }, any},
    {15, "日月並明", [](const LifeGroup& g) { return g.S(3) == 6 && g.S(8) == 10 && g.S(12) == g.L; }, any},
    {16, "日月同宮", [](const LifeGroup& g) { return g.S(3) == g.L && g.S(8) == g.L; }, any},
    {17, "月生滄海", [](const LifeGroup& g) { return g.L == 1 && g.S(5) == 1 && g.S(8) == 1; }, any},
    {18, "壽星入廟", [](const LifeGroup& g) { return g.L == 7 && g.S(12) == 7; }, any},
    {19, "英星入廟", [](const LifeGroup& g) { return oneOf(g.L, {1, 7}) && g.S(14) == g.L; }, any},
    {20, "石中隱玉", [](const LifeGroup& g) { return oneOf(g.L, {1, 7}) && g.S(10) == g.L; }, any},
    {21, "七殺朝斗", [](const LifeGroup& g) { return oneOf(g.L, {7, 9}) && g.S(13) == g.L; }, any},
    {22, "七殺仰斗", [](const LifeGroup& g) { return oneOf(g.L, {1, 3}) && g.S(13) == g.L; }, any},
    {23, "馬頭帶箭", [](const LifeGroup& g) { return g.L == 7 && g.S(8) == 7 && g.S(5) == 7 && g.S(25) == 7; }, any},
    {24, "馬頭帶箭", [](const LifeGroup& g) { return g.L == 7 && g.S(25) == 7 && g.S(9) == 7; }, any},
    {25, "巨機同臨", [](const LifeGroup& g) { return g.L == 4 && g.S(10) == 4 && g.S(2) == 4; }, any},
    {26, "天乙拱命", [](const LifeGroup& g) {
         // One of the pair must stand on the life palace and the other on the opposite or the body
         // palace. When the body palace is the life palace itself, both on L also qualifies.
         return (g.S(21) == g.L && g.S(22) == g.O) || (g.S(22) == g.L && g.S(21) == g.O) ||
                (g.S(22) == g.L && g.S(21) == g.B) || (g.S(21) == g.L && g.S(22) == g.B); }, any},
    {27, "三奇加會", [](const LifeGroup& g) { return g.transformsInGroup({1, 2, 3}) == 3; }, any},
    {28, "權祿巡逢", [](const LifeGroup& g) { return g.F(1) == g.L && g.F(2) == g.L; }, any},
    {29, "科權祿夾", [](const LifeGroup& g) {
         // Three different branches each need one of three transformations, so the row holds only
         // when each branch has exactly one, in any order.
         return g.heldByGoodTransform(g.L(-1)) && g.heldByGoodTransform(g.L) && g.heldByGoodTransform(g.L(1)); }, any},
    {30, "雙祿夾命", [](const LifeGroup& g) {
         // Star 15 must be on one side and 化祿 on the other. For L = 5, star 15 on 6 with 化祿 on 4
         // qualifies, and so does the reverse.
         return (g.L(1) == g.S(15) && g.L(-1) == g.F(1)) || (g.L(-1) == g.S(15) && g.L(1) == g.F(1)); }, any},
    {31, "左右同宮", [](const LifeGroup& g) { return g.S(17) == g.L && g.S(18) == g.L; }, any},
    {32, "文桂文華", [](const LifeGroup& g) {
         // The two stars must share a palace, either L or the one opposite; one on each does not
         // count.
         return (g.S(19) == g.L && g.S(20) == g.L) || (g.S(19) == g.O && g.S(20) == g.O); }, any},
    {33, "貪武同行", [](const LifeGroup& g) { return g.S(9) == g.L && g.S(4) == g.L; }, any},
    {34, "三合火貪", [](const LifeGroup& g) { return g.S(9) == g.L && g.starInGroup(23); }, any},
    {35, "三合鈴貪", [](const LifeGroup& g) { return g.S(9) == g.L && g.starInGroup(24); }, any},
    {36, "紫府夾命", [](const LifeGroup& g) { return g.oneOnEachSide(1, 7); }, any},
    {37, "日月夾命", [](const LifeGroup& g) { return g.oneOnEachSide(3, 8); }, any},
    {38, "左右夾命", [](const LifeGroup& g) { return g.oneOnEachSide(17, 18); }, any},
    {39, "昌曲夾命", [](const LifeGroup& g) { return g.oneOnEachSide(19, 20); }, any},
    {40, "魁鉞夾命", [](const LifeGroup& g) { return g.oneOnEachSide(21, 22); }, any},
    {41, "廉貞文武", [](const LifeGroup& g) { return g.S(6) == g.L && g.hits({19, 20}) == 2; }, any},
    {42, "權煞入廟", [](const LifeGroup& g) {
         // One star of the four is enough, but it must have level 5 and stand on L itself, not
         // merely in the group.
         return std::ranges::any_of(std::array{23, 24, 25, 26}, [&](int k) { return g.S(k) == g.L && g.V(k) == 5; }); }, someGood},
    {43, "雄宿朝垣", [](const LifeGroup& g) { return oneOf(g.L, {8, 9}) && g.S(6) == g.L; }, any},
    {44, "輔拱文星", [](const LifeGroup& g) { return g.S(19) == g.L && g.facesLife(g.S(17)); }, any},
    {45, "祿文拱命", [](const LifeGroup& g) { return g.S(15) == g.L && (g.starInGroup(19) || g.starInGroup(20)); }, any},
    {46, "祿合鴛鴦", [](const LifeGroup& g) { return g.F(1) == g.L && g.S(15) == g.L; }, someGood},
    {47, "雙祿朝垣", [](const LifeGroup& g) { return g.hits({15}) + g.transformsInGroup({1}) == 2; }, any},
    {48, "祿馬佩印", [](const LifeGroup& g) {
         // Stars 16 and 11 must both be on L, joined there by 化祿 or by star 15.
         return g.S(16) == g.L && g.S(11) == g.L && (g.F(1) == g.L || g.S(15) == g.L); }, any},
    {49, "祿馬交馳", [](const LifeGroup& g) {
         // Here the whole group counts, so the star and the 祿 may stand in different palaces of
         // it.
         return (g.transformsInGroup({1}) > 0 || g.starInGroup(15)) && g.starInGroup(16); }, any},
    {50, "丹墀桂墀", [](const LifeGroup& g) { return oneOf(g.L, {5, 6}) && (g.S(8) == g.L || g.S(3) == g.L); }, any},
    {51, "甲第登庸", [](const LifeGroup& g) { return g.F(3) == g.L && g.facesLife(g.F(2)); }, any},
    {52, "科名會祿", [](const LifeGroup& g) { return g.F(3) == g.L && g.facesLife(g.F(1)); }, any},
    {53, "極向離明", [](const LifeGroup& g) { return g.S(1) == g.L && g.L == 7; }, noBadStars},
    {54, "化星返貴", [](const LifeGroup& g) {
         // Each year stem is tied to its own branch and star: stem 4 to branch 11 with star 5,
         // stem 8 to branch 5 with star 10. Mixed pairs do not fire.
         return (g.YS == 4 && g.L == 11 && g.S(5) == g.L) || (g.YS == 8 && g.L == 5 && g.S(10) == g.L); }, any},
    {55, "武曲守垣", [](const LifeGroup& g) { return g.S(4) == g.L && g.V(4) > 3; }, someGood},
    {56, "日月照壁", [](const LifeGroup& g) { return g.S(3) == g.L(9) && g.S(8) == g.L(9); }, any},
    {57, "財祿夾馬", [](const LifeGroup& g) {
         // Star 4 takes one neighbour of L, and star 15 or 化祿 takes the other. For L = 6 the
         // neighbours are 5 and 7, so star 4 on 7 and star 15 on 5 hold, provided star 16 is on 6.
         return oneOf(g.L, {6, 12}) && g.S(16) == g.L &&
                ((g.L(1) == g.S(4) && g.L(-1) == g.S(15)) || (g.L(-1) == g.S(4) && g.L(1) == g.S(15)) ||
                 (g.L(-1) == g.F(1) && g.L(1) == g.S(4)) || (g.L(1) == g.F(1) && g.L(-1) == g.S(4))); }, any},
    {58, "明祿暗祿", [](const LifeGroup& g) {
         // One 祿 stands on L and the other on its 六合 partner. For L = 3 the partner is branchOf(0)
         // = 12, so 化祿 on 12 with star 15 on 3 holds, as does the exchange.
         return (g.H() == g.F(1) && g.S(15) == g.L) || (g.H() == g.S(15) && g.F(1) == g.L); }, any},
    {59, "科明祿暗", [](const LifeGroup& g) { return g.H() == g.S(15) && g.F(3) == g.L; }, any},
};

// Numbering carries on from the first table, so row 60 is element 0 here. A row added in the
// middle shifts the number of every row after it.
constexpr PatternRow kInauspicious[] = {
    {60, "命無正曜", [](const LifeGroup& g) { return g.noMainStarOn(g.L); }, any},
    {61, "極居卯酉", [](const LifeGroup& g) { return oneOf(g.L, {4, 10}) && g.S(9) == g.L && g.S(1) == g.L; }, someBad},
    {62, "殺拱廉貞", [](const LifeGroup& g) { return g.S(13) == g.L && g.starInGroup(6); }, someBad},
    // The four foes may stand in the group or in the body palace; each branch counts once.
    {63, "巨逢四煞", [](const LifeGroup& g) {
         // Only whether the sum is above zero matters, so a body palace lying inside the group may
         // add its branch again without changing the result.
         const int hits = g.groupBranchesHolding({23, 24, 25, 26}) + (g.holdsAny(g.B, {23, 24, 25, 26}) ? 1 : 0);
         // The count test still asks for a star of 23..28 in the group itself. A foe in the body
         // palace alone therefore does not fire the row, but one there together with star 27 in
         // the group can.
         return g.S(10) == g.L && g.V(10) < 3 && hits > 0; }, someBad},
    {64, "馬頭帶劍", [](const LifeGroup& g) { return oneOf(g.L, {1, 4, 7, 10}) && g.S(25) == g.L && g.noMainStarOn(g.L); }, any},
    {65, "命裏逢空", [](const LifeGroup& g) { return (g.S(28) == g.L || g.S(27) == g.L) && g.noMainStarOn(g.L); }, noGood},
    {66, "天梁拱月", [](const LifeGroup& g) {
         // Two separate cases, each with its own branches: star 12 on L at 6, 9 or 12, or star 8
         // on L at 4 to 7.
         return (oneOf(g.L, {6, 9, 12}) && g.S(12) == g.L) || (oneOf(g.L, {4, 5, 6, 7}) && g.S(8) == g.L); }, noGood},
    {67, "文星遇夾", [](const LifeGroup& g) {
         // Each neighbour must hold 27 or 28. A star has one position and the neighbours differ,
         // so this forces one star on each side.
         return oneOf(g.L(1), {g.S(27), g.S(28)}) && oneOf(g.L(-1), {g.S(27), g.S(28)}) &&
                (g.S(20) == g.L || g.S(19) == g.L); }, any},
    // A weak 文昌 or 文曲 counts wherever it stands.
    {68, "文星失位", [](const LifeGroup& g) { return g.S(19) == g.L || g.V(19) == 1 || g.S(20) == g.L || g.V(20) == 1; }, jiOrBad},
    {69, "科星煞湊(逢破)", [](const LifeGroup& g) { return g.F(3) == g.L; }, jiOrBad},
    {70, "魁鉞凶沖", [](const LifeGroup& g) { return g.S(22) == g.L || g.S(21) == g.L; }, jiOrBad},
    {71, "武貪守身", [](const LifeGroup& g) { return g.S(4) == g.O && g.S(9) == g.O && g.B == g.O; }, any},
    {72, "巨機化酉", [](const LifeGroup& g) { return g.L == 10 && g.S(10) == g.L && g.S(2) == g.L && g.F(4) == g.L; }, any},
    {73, "刑囚夾印", [](const LifeGroup& g) { return g.S(11) == g.L && g.S(6) == g.L && g.S(25) == g.L; }, any},
    {74, "月同遇煞", [](const LifeGroup& g) { return g.S(8) == g.L && g.S(5) == g.L; }, someBad},
    {75, "馬落空亡", [](const LifeGroup& g) { return (g.S(28) == g.L || g.S(27) == g.L) && g.S(16) == g.L; }, any},
    // 天馬 on L or O is itself a group star, so G+ is never 0 here and the row never holds.
    {76, "梁馬飄蕩", [](const LifeGroup& g) {
         return oneOf(g.L, {6, 12}) && g.S(12) == g.L && (g.S(16) == g.O || g.S(16) == g.L); }, noGood},
    {77, "祿逢兩煞", [](const LifeGroup& g) {
         return (g.F(1) == g.L || g.S(15) == g.L) && oneOf(g.L, {g.S(62), g.S(28), g.S(27), g.S(61)}) &&
                (g.holdsAny(g.L(3), {23, 24, 25, 26}) || g.holdsAny(g.L(4), {23, 24, 25, 26}) ||
                 g.holdsAny(g.L(6), {23, 24, 25, 26})); }, any},
    {78, "日月反背", [](const LifeGroup& g) {
         // The life palace and the birth hour must both fall in the same set: 10, 11, 12 and 1 for
         // star 3, or 4 to 7 for star 8. Star 3 on L = 11 with hour branch 6 does not qualify.
         return (oneOf(g.L, {10, 11, 12, 1}) && g.S(3) == g.L && oneOf(g.HB, {10, 11, 12, 1})) ||
                (oneOf(g.L, {4, 5, 6, 7}) && g.S(8) == g.L && oneOf(g.HB, {4, 5, 6, 7})); }, any},
    {79, "財與囚仇", [](const LifeGroup& g) {
         // Stars 4 and 6 are tested separately against L and the body palace, so one may stand on
         // each, or both on the same one.
         return (g.B == g.S(4) || g.S(4) == g.L) && (g.B == g.S(6) || g.S(6) == g.L); }, any},
    {80, "一生孤貧", [](const LifeGroup& g) { return g.S(14) == g.L && g.V(14) == 1; }, any},
    {81, "羊陀夾忌", [](const LifeGroup& g) { return g.F(4) == g.L && g.S(15) == g.L; }, any},
    {82, "火鈴夾命", [](const LifeGroup& g) {
         return oneOf(g.L(1), {g.S(23), g.S(24)}) && oneOf(g.L(-1), {g.S(23), g.S(24)}); }, any},
    {83, "劫空夾命", [](const LifeGroup& g) {
         return oneOf(g.L(1), {g.S(27), g.S(28)}) && oneOf(g.L(-1), {g.S(27), g.S(28)}); }, any},
};
// clang-format on

template <std::size_t N>
constexpr bool numberedFrom(const PatternRow (&rows)[N], int first) {
    // Element i must carry the number first + i; the first gap, repeat or swap ends the check with
    // false.
    for (std::size_t i = 0; i < N; ++i) {
        if (rows[i].number != first + static_cast<int>(i)) return false;
    }
    return true;
}
// A wrong number or table length stops the build here, because patternRowText() indexes by row
// number without looking at the number stored in the row.
static_assert(std::size(kAuspicious) == kLastAuspiciousRow && numberedFrom(kAuspicious, 1));
static_assert(std::size(kInauspicious) == kLastPatternRow - kLastAuspiciousRow &&
              numberedFrom(kInauspicious, kLastAuspiciousRow + 1));

// The count test is reached only when the condition holds. Neither test changes anything, so the
// order affects no result.
bool holds(const PatternRow& row, const LifeGroup& g) {
    return row.condition(g) && row.counts(g);
}

}  // namespace

// Adds to the total already in `counts` and does not reset it, so a second call with the same
// record would double the figure.
void countGoodStars(const ChartRecord& chart, int ViewLifeBranch, LifeGroupCounts& counts) {
    checkLifeBranch(ViewLifeBranch);
    counts.GroupGoodStars += groupHits(chart, ViewLifeBranch, 15, 22);
}

void countBadStars(const ChartRecord& chart, int ViewLifeBranch, const OneBased<int, 4>& FourPalace,
                   LifeGroupCounts& counts) {
    checkLifeBranch(ViewLifeBranch);
    counts.GroupBadStars += groupHits(chart, ViewLifeBranch, 23, 28);
    // Runs over four different branches, so one call adds at most 1.
    for (int g : groupBranches(ViewLifeBranch)) counts.GroupJiCount += g == FourPalace(4) ? 1 : 0;
}

LifeGroupCounts countLifeGroup(const ChartRecord& chart, int ViewLifeBranch,
                               const OneBased<int, 4>& FourPalace) {
    // A fresh record for each call keeps one view's totals out of the next, as both counting
    // functions only add.
    LifeGroupCounts counts;
    countGoodStars(chart, ViewLifeBranch, counts);
    countBadStars(chart, ViewLifeBranch, FourPalace, counts);
    return counts;
}

std::vector<int> firedPatternRows(const ChartRecord& chart, int ViewLifeBranch,
                                  const OneBased<int, 4>& FourPalace) {
    // The counts are worked out as an argument, so an invalid branch throws before the LifeGroup
    // is built and before any row is tested.
    const LifeGroup g(chart, ViewLifeBranch, FourPalace,
                      countLifeGroup(chart, ViewLifeBranch, FourPalace));
    std::vector<int> fired;
    // Going through the auspicious table first, each in table order, returns the numbers in
    // ascending order without sorting.
    for (const PatternRow& row : kAuspicious) {
        if (holds(row, g)) fired.push_back(row.number);
    }
    for (const PatternRow& row : kInauspicious) {
        if (holds(row, g)) fired.push_back(row.number);
    }
    return fired;
}

PatternTexts findPatterns(const ChartRecord& chart, int ViewLifeBranch,
                          const OneBased<int, 4>& FourPalace) {
    PatternTexts texts;
    // The row number alone decides which text a pattern joins. If rows 31 and 60 fire, 左右同宮 goes
    // to the good text and 命無正曜 to the bad one.
    for (int row : firedPatternRows(chart, ViewLifeBranch, FourPalace)) {
        std::string& text =
            row <= kLastAuspiciousRow ? texts.GoodPatternText : texts.BadPatternText;
        text += patternRowText(row);
        // The separator follows each text, the last one included, so a reader splitting the result
        // must expect an empty tail.
        text += PatternSeparator;
    }
    return texts;
}

// The returned view points at a literal in the tables and stays valid for the whole run.
std::string_view patternRowText(int row) {
    if (row >= 1 && row <= kLastAuspiciousRow) return kAuspicious[row - 1].text;
    if (row > kLastAuspiciousRow && row <= kLastPatternRow) {
        // Row 60 becomes 60 - 59 - 1 = 0 and row 83 becomes 23, the last element.
        return kInauspicious[row - kLastAuspiciousRow - 1].text;
    }
    // Zero, negative numbers and anything past the last row end up here rather than reading
    // outside a table.
    throw std::out_of_range("pattern row outside 1..83");
}

}  // namespace orv
