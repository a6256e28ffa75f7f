#pragma once
// The 忌 patterns that a flying table forms, as values: which rule fired and on which palaces.
// Rules 1-17 read the natal flying table in every view, rules 18-20 read it against the
// decade's palaces in the decade view. The report's text (JiReport.h) is written from these;
// the date search asks only which rules fired.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/ChartRecord.h"
#include "engine/Names.h"
#include "engine/View.h"
#include "shared/Branch.h"
#include "shared/Tables.h"

namespace orv {

struct JiInputs {
    const FlyGrid& flights;
    const Names& names;  // read by the report's text only
    // The natal palace (1 命宮 .. 12 父母) standing on each branch as the cells show it; 0 where
    // none is shown yet.
    OneBased<int, 12> natalPalaces{};
    // In the decade view, the decade palace standing on each branch; 0 where none is shown.
    OneBased<int, 12> viewPalaces{};
    Branch natalLu;  // where the birth year's 化祿 star stands; none before a natal view
    Branch natalJi;  // where the birth year's 化忌 star stands; none before a natal view
    View view = View::Natal;
    Branch decadeBranch;  // the decade's life palace, as the decade view recorded it
};

// The rules, numbered in the order the report writes them. P is the palace read, T where its
// 忌 lands, G the branch of the birth year's 忌.
enum class JiRule {
    SelfJi = 1,          // <<自化忌>>: P's 忌 stays in P
    MutualJi = 2,        // <<互化忌>>: two opposite palaces fly 忌 into each other
    ChainJi = 3,         // <<連環忌>>: three palaces pass 忌 round
    MeetingJi = 4,       // <<交會忌>>: two or more palaces' 忌 meet in one
    CircleJi = 5,        // <<循環忌>>: two palaces, not opposite, fly 忌 into each other
    ShotJi = 6,          // <<射出忌>>: 忌 shot opposite from a palace other than 命 財 官
    AgainstWaterJi = 7,  // <<逆水忌>>: 忌 shot opposite onto G, whose palace keeps nothing
    LeakWaterJi = 8,     // <<洩水忌>>: the same onto G, whose palace transforms into itself
    WaterLifeJi = 9,     // <<水命忌>>: 忌 shot opposite from 命 財 官, not onto G
    LuComesJi = 10,      // <<祿來忌>>: 忌 out, 祿 back, not opposite
    LuJiClash = 11,      // <<祿忌沖>>: 忌 out, 祿 back, opposite
    StoreJi = 12,        // <<入庫忌>>: G on a storehouse, no self-transformation there
    LeakStoreJi = 13,    // <<洩庫忌>>: G on a storehouse that transforms into itself
    BreakHorseJi = 14,   // <<拆馬忌>>: G on a horse branch, or a horse palace's self 忌
    TangleJi = 15,       // <<糾纏忌>>: two palaces' 忌 land in opposite palaces
    RetreatHorse = 16,   // <<退馬四化>>: 寅→子, 卯→丑
    AdvanceHorse = 17,   // <<進馬四化>>: 子→寅, 丑→卯
    SamePlaceJi = 18,    // <<同位忌>>: decade palace's 忌 reaches the natal one of its name
    ReturnLu = 19,       // <<回歸祿>>: decade palace's 祿 flies opposite, onto the year's 祿
    ReverseBowJi = 20,   // <<反弓忌>>: a decade trine palace's 忌 two branches on
};
inline constexpr int kJiRuleCount = 20;

constexpr int number(JiRule rule) {
    return static_cast<int>(rule);
}

// One entry of the report. `palaces` names the palaces by branch, in the order the entry
// names them; the rest stay none:
//   自化忌 入庫忌 洩庫忌 拆馬忌                 {P}
//   互化忌 循環忌 射出忌 逆水忌 洩水忌 水命忌   {P, T}
//   祿來忌 祿忌沖                               {P, T}: T's 祿 comes back to P
//   連環忌                                      {P, T, where T's 忌 lands}
//   交會忌                                      {the palace they meet in}, and `sources`
//   糾纏忌                                      {A, B, where A's 忌 lands, where B's lands}
//   退馬四化 進馬四化                           {from, into}, and `transformation`
//   同位忌                                      {decade palace, where its 忌 lands, where that
//                                                one's 忌 lands}
//   回歸祿                                      {decade palace, the opposite one}
//   反弓忌                                      {decade trine palace, where its 忌 lands}
struct JiFinding {
    JiRule rule = JiRule::SelfJi;
    std::array<Branch, 4> palaces{};
    // 交會忌: the palaces whose 忌 meet, bit b for branch b.
    std::uint16_t sources = 0;
    int transformation = 0;   // 退馬四化, 進馬四化: 1 祿 .. 4 忌, the one that steps
    bool alsoSelfLu = false;  // 連環忌: the first palace also keeps its own 祿
    bool operator==(const JiFinding&) const = default;
};

// Every entry, rule by rule in the report's order, and within a rule in the order found.
//
// A transformation whose star stands nowhere (the Four line names no star) lands in no
// palace: it forms no pattern, is no source of a meeting, and a chain that reaches it stops
// there.
std::vector<JiFinding> jiFindings(const JiInputs& in);

// Which rules fired, and nothing of where: what the date search reads.
class JiRuleSet {
  public:
    constexpr void add(JiRule rule) { bits_ |= 1u << number(rule); }
    constexpr bool has(JiRule rule) const { return (bits_ >> number(rule) & 1u) != 0; }
    constexpr bool empty() const { return bits_ == 0; }
    constexpr bool operator==(const JiRuleSet&) const = default;

  private:
    std::uint32_t bits_ = 0;
};
static_assert(kJiRuleCount < 32);

// The same rules as jiFindings, without keeping their entries.
JiRuleSet firedJiRules(const JiInputs& in);

}  // namespace orv
