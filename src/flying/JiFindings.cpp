#include "flying/JiFindings.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "shared/Numbering.h"

namespace orv {

namespace {

constexpr std::array<int, 4> kStorehouses = {2, 5, 8, 11};  // 丑 辰 未 戌
constexpr std::array<int, 4> kHorses = {3, 6, 9, 12};       // 寅 巳 申 亥

using BranchMask = std::uint16_t;  // bit b for branch b

// Each branch of the mask, 子 first.
template <class Read>
void eachBranchIn(BranchMask mask, Read&& read) {
    for (; mask != 0; mask = static_cast<BranchMask>(mask & (mask - 1)))
        read(std::countr_zero(mask));
}

// The chart as the rules read it, on branch numbers; 0 is no palace, and nothing lands from it.
// Every rule asks where flights land and which palace stands where, many times over: the
// tables are read once, into arrays by branch whose entry 0 is no palace.
class JiChart {
  public:
    explicit JiChart(const JiInputs& in)
        : G(in.natalJi.number()),
          natalLu(in.natalLu.number()),
          decadeView_(in.view == View::Decade && in.decadeBranch.ok()),
          decade_(in.decadeBranch.number()) {
        for (int b = 1; b <= 12; ++b) {
            const auto at = static_cast<std::size_t>(b);
            for (int t = 1; t <= 4; ++t) {
                landings_[at][static_cast<std::size_t>(t - 1)] =
                    in.flights.landing(Branch::fromNumber(b), t).number();
            }
            natal_[at] = in.natalPalaces(b);
            view_[at] = in.viewPalaces(b);
            BranchMask& from = jiFrom_[static_cast<std::size_t>(ji(b))];
            from = static_cast<BranchMask>(from | 1u << b);
        }
    }

    // Where transformation t of the palace on b lands; 0 when it reaches no palace.
    int to(int b, int t) const {
        return landings_[static_cast<std::size_t>(b)][static_cast<std::size_t>(t - 1)];
    }
    int ji(int b) const { return to(b, 4); }
    // The palaces whose 忌 land on b.
    BranchMask jiFrom(int b) const { return jiFrom_[static_cast<std::size_t>(b)]; }

    bool selfTransforms(int b) const {
        for (int t = 1; t <= 4; ++t) {
            if (to(b, t) == b) return true;
        }
        return false;
    }
    // P's 忌 lands opposite and that palace's 忌 does not come back.
    bool oppositeShot(int P) const { return ji(P) == oppositeBranch(P) && ji(ji(P)) != P; }
    // 命宮, 財帛 and 官祿, the palaces of the self, its wealth and its work.
    bool isMingCaiGuan(int b) const {
        const int p = natalPalace(b);
        return p == 1 || p == 5 || p == 9;
    }
    int natalPalace(int b) const { return natal_[static_cast<std::size_t>(b)]; }
    int viewPalace(int b) const { return view_[static_cast<std::size_t>(b)]; }
    bool inDecadeView() const { return decadeView_; }
    int decade() const { return decade_; }

    const int G;        // branch of the birth year's 忌, 0 when unknown
    const int natalLu;  // branch of the birth year's 祿, 0 when unknown

  private:
    const bool decadeView_;
    const int decade_;
    std::array<std::array<int, 4>, 13> landings_{};  // by branch and transformation
    std::array<int, 13> natal_{};                    // the natal palace on each branch
    std::array<int, 13> view_{};                     // the decade palace on each branch
    std::array<BranchMask, 13> jiFrom_{};            // by the branch where the 忌 land
};

// Where the rules put what they find: every entry, or only the rules that fired. Asked only
// which fired, a rule stops at its first entry.
class Found {
  public:
    explicit Found(std::vector<JiFinding>* entries) : entries_(entries) {}

    // Whether another entry of the rule is wanted.
    bool wants(JiRule rule) const { return entries_ != nullptr || !rules_.has(rule); }

    void add(JiRule rule, std::initializer_list<int> palaces) {
        rules_.add(rule);
        if (entries_ == nullptr) return;
        JiFinding f{.rule = rule};
        std::size_t i = 0;
        for (int b : palaces) f.palaces[i++] = Branch::fromNumber(b);
        entries_->push_back(f);
    }
    void add(const JiFinding& f) {
        rules_.add(f.rule);
        if (entries_ != nullptr) entries_->push_back(f);
    }
    JiRuleSet rules() const { return rules_; }

  private:
    std::vector<JiFinding>* entries_;
    JiRuleSet rules_;
};

// Each palace P from 子 to 亥, with T where its 忌 lands, while the rule wants more.
template <class Read>
void eachPalace(const JiChart& c, const Found& found, JiRule rule, Read&& read) {
    for (int P = 1; P <= 12 && found.wants(rule); ++P) read(P, c.ji(P));
}

// A rule that fires on P and T alone and names the two.
template <class Fires>
void palacePairs(const JiChart& c, Found& found, JiRule rule, Fires&& fires) {
    eachPalace(c, found, rule, [&](int P, int T) {
        if (fires(P, T)) found.add(rule, {P, T});
    });
}

void selfJi(const JiChart& c, Found& found) {
    eachPalace(c, found, JiRule::SelfJi, [&](int P, int T) {
        if (T == P) found.add(JiRule::SelfJi, {P});
    });
}

// A pair that flies 忌 into each other is one entry, from the lower branch.
void mutualJi(const JiChart& c, Found& found) {
    palacePairs(c, found, JiRule::MutualJi,
                [&](int P, int T) { return P < T && T == oppositeBranch(P) && c.ji(T) == P; });
}

void chainJi(const JiChart& c, Found& found) {
    eachPalace(c, found, JiRule::ChainJi, [&](int P, int T) {
        if (T == P || c.ji(c.ji(T)) != P) return;
        JiFinding f{.rule = JiRule::ChainJi, .alsoSelfLu = c.to(P, 1) == P};
        f.palaces = {Branch::fromNumber(P), Branch::fromNumber(T), Branch::fromNumber(c.ji(T))};
        found.add(f);
    });
}

void meetingJi(const JiChart& c, Found& found) {
    for (int b = 1; b <= 12 && found.wants(JiRule::MeetingJi); ++b) {
        const BranchMask from = c.jiFrom(b);
        if ((from & (from - 1)) == 0) continue;  // one source or none
        JiFinding f{.rule = JiRule::MeetingJi, .sources = from};
        f.palaces[0] = Branch::fromNumber(b);
        found.add(f);
    }
}

void circleJi(const JiChart& c, Found& found) {
    palacePairs(c, found, JiRule::CircleJi,
                [&](int P, int T) { return P < T && T != oppositeBranch(P) && c.ji(T) == P; });
}

void shotJi(const JiChart& c, Found& found) {
    palacePairs(c, found, JiRule::ShotJi,
                [&](int P, int) { return c.oppositeShot(P) && !c.isMingCaiGuan(P); });
}

void againstWaterJi(const JiChart& c, Found& found) {
    palacePairs(c, found, JiRule::AgainstWaterJi, [&](int P, int T) {
        return c.oppositeShot(P) && T == c.G && !c.selfTransforms(T);
    });
}

void leakWaterJi(const JiChart& c, Found& found) {
    palacePairs(c, found, JiRule::LeakWaterJi,
                [&](int P, int T) { return c.oppositeShot(P) && T == c.G && c.selfTransforms(T); });
}

void waterLifeJi(const JiChart& c, Found& found) {
    palacePairs(c, found, JiRule::WaterLifeJi,
                [&](int P, int T) { return c.oppositeShot(P) && c.isMingCaiGuan(P) && T != c.G; });
}

void luComesJi(const JiChart& c, Found& found) {
    palacePairs(c, found, JiRule::LuComesJi,
                [&](int P, int T) { return T != P && T != oppositeBranch(P) && c.to(T, 1) == P; });
}

void luJiClash(const JiChart& c, Found& found) {
    palacePairs(c, found, JiRule::LuJiClash,
                [&](int P, int T) { return T == oppositeBranch(P) && c.to(T, 1) == P; });
}

bool gOnStorehouse(const JiChart& c) {
    for (int s : kStorehouses) {
        if (c.G == s) return true;
    }
    return false;
}

void storeJi(const JiChart& c, Found& found) {
    if (gOnStorehouse(c) && !c.selfTransforms(c.G)) found.add(JiRule::StoreJi, {c.G});
}

void leakStoreJi(const JiChart& c, Found& found) {
    if (gOnStorehouse(c) && c.selfTransforms(c.G)) found.add(JiRule::LeakStoreJi, {c.G});
}

void breakHorseJi(const JiChart& c, Found& found) {
    for (int h : kHorses) {
        if (c.G == h) found.add(JiRule::BreakHorseJi, {c.G});
    }
    for (int h : kHorses) {
        if (c.ji(h) == h && h != c.G) found.add(JiRule::BreakHorseJi, {h});
    }
}

// Pairs of palaces A before B whose 忌 land on X and on its opposite.
void tangleJi(const JiChart& c, Found& found) {
    for (int a = 1; a <= 11 && found.wants(JiRule::TangleJi); ++a) {
        const int X = c.ji(a);
        if (X == 0) continue;
        const int Y = oppositeBranch(X);
        const auto later = static_cast<BranchMask>(c.jiFrom(Y) & ~((2u << a) - 1));
        eachBranchIn(later, [&](int b) { found.add(JiRule::TangleJi, {a, b, X, Y}); });
    }
}

// 退馬 steps two branches back, 進馬 two on, only between 寅卯 and 子丑; both the step and
// the palace reached must carry the same transformation.
void horseFours(const JiChart& c, Found& found, JiRule rule, std::array<int, 2> froms, int step) {
    for (int t = 1; t <= 4; ++t) {
        for (int from : froms) {
            const int into = from + step;
            if (c.to(from, t) != into || c.to(into, t) != into) continue;
            JiFinding f{.rule = rule, .transformation = t};
            f.palaces = {Branch::fromNumber(from), Branch::fromNumber(into)};
            found.add(f);
        }
    }
}

void retreatHorse(const JiChart& c, Found& found) {
    horseFours(c, found, JiRule::RetreatHorse, {3, 4}, -2);
}

void advanceHorse(const JiChart& c, Found& found) {
    horseFours(c, found, JiRule::AdvanceHorse, {1, 2}, 2);
}

// The decade palaces 1..12 in turn, by branch.
template <class Rule>
void eachDecadePalace(const JiChart& c, Rule&& rule) {
    if (!c.inDecadeView()) return;
    for (int i = 1; i <= 12; ++i) rule(branchOf(c.decade() - i + 1));
}

void samePlaceJi(const JiChart& c, Found& found) {
    eachDecadePalace(c, [&](int P) {
        const int X = c.ji(P);
        const int Z = c.ji(X);
        if (X != 0 && Z != 0 && c.viewPalace(X) == c.natalPalace(Z))
            found.add(JiRule::SamePlaceJi, {P, X, Z});
    });
}

void returnLu(const JiChart& c, Found& found) {
    eachDecadePalace(c, [&](int P) {
        const int O = oppositeBranch(P);
        if (c.to(P, 1) == O && O == c.natalLu) found.add(JiRule::ReturnLu, {P, O});
    });
}

void reverseBowJi(const JiChart& c, Found& found) {
    if (!c.inDecadeView() || !c.isMingCaiGuan(c.decade())) return;
    const int D = c.decade();
    for (int k = 0; k <= 2; ++k) {
        const int T = branchOf(D + 4 * k);
        for (int j = 0; j <= 2; ++j) {
            const int S = branchOf(D + 4 * j + 2);
            if (c.ji(T) == S) found.add(JiRule::ReverseBowJi, {T, S});
        }
    }
}

struct RuleReader {
    JiRule rule;
    void (*find)(const JiChart& c, Found& found);
};

// In the report's order: rule n is kRules[n - 1].
constexpr RuleReader kRules[] = {
    {JiRule::SelfJi, selfJi},
    {JiRule::MutualJi, mutualJi},
    {JiRule::ChainJi, chainJi},
    {JiRule::MeetingJi, meetingJi},
    {JiRule::CircleJi, circleJi},
    {JiRule::ShotJi, shotJi},
    {JiRule::AgainstWaterJi, againstWaterJi},
    {JiRule::LeakWaterJi, leakWaterJi},
    {JiRule::WaterLifeJi, waterLifeJi},
    {JiRule::LuComesJi, luComesJi},
    {JiRule::LuJiClash, luJiClash},
    {JiRule::StoreJi, storeJi},
    {JiRule::LeakStoreJi, leakStoreJi},
    {JiRule::BreakHorseJi, breakHorseJi},
    {JiRule::TangleJi, tangleJi},
    {JiRule::RetreatHorse, retreatHorse},
    {JiRule::AdvanceHorse, advanceHorse},
    {JiRule::SamePlaceJi, samePlaceJi},
    {JiRule::ReturnLu, returnLu},
    {JiRule::ReverseBowJi, reverseBowJi},
};

constexpr bool inReportOrder() {
    for (std::size_t i = 0; i < std::size(kRules); ++i) {
        if (number(kRules[i].rule) != static_cast<int>(i) + 1) return false;
    }
    return std::size(kRules) == kJiRuleCount;
}
static_assert(inReportOrder());

JiRuleSet readRules(const JiInputs& in, std::vector<JiFinding>* entries) {
    const JiChart c(in);
    Found found(entries);
    for (const RuleReader& r : kRules) r.find(c, found);
    return found.rules();
}

}  // namespace

std::vector<JiFinding> jiFindings(const JiInputs& in) {
    std::vector<JiFinding> entries;
    entries.reserve(48);
    readRules(in, &entries);
    return entries;
}

JiRuleSet firedJiRules(const JiInputs& in) {
    return readRules(in, nullptr);
}

}  // namespace orv
