#include "flying/JiReport.h"

#include <array>
#include <string_view>

#include "shared/Numbering.h"
#include "shared/Utf8.h"

namespace orv {

namespace {

constexpr std::string_view kLineBreak = "\r\n";

// The lists in the order the report writes them: seventeen natal, then three of the decade.
enum JiList {
    SelfJi,          // 自化忌: a palace's 忌 stays in it
    MutualJi,        // 互化忌: two opposite palaces fly 忌 into each other
    ChainJi,         // 連環忌: three palaces pass 忌 round
    MeetingJi,       // 交會忌: two or more palaces' 忌 meet in one
    CircleJi,        // 循環忌: two palaces, not opposite, fly 忌 into each other
    ShotJi,          // 射出忌: 忌 shot opposite from a palace other than 命 財 官
    AgainstWaterJi,  // 逆水忌: 忌 shot opposite onto G, whose palace keeps nothing itself
    LeakWaterJi,     // 洩水忌: the same onto G, whose palace does transform into itself
    WaterLifeJi,     // 水命忌: 忌 shot opposite from 命 財 官, not onto G
    LuComesJi,       // 祿來忌: 忌 out, 祿 back, not opposite
    LuJiClash,       // 祿忌沖: 忌 out, 祿 back, opposite
    StoreJi,         // 入庫忌: G on a storehouse, no self-transformation there
    LeakStoreJi,     // 洩庫忌: G on a storehouse that transforms into itself
    BreakHorseJi,    // 拆馬忌: G on a horse branch, or a horse palace's self 忌
    TangleJi,        // 糾纏忌: two palaces' 忌 land in opposite palaces
    RetreatHorse,    // 退馬四化: 寅→子, 卯→丑
    AdvanceHorse,    // 進馬四化: 子→寅, 丑→卯
    SamePlaceJi,     // 同位忌: decade palace's 忌 reaches the natal palace of the same name
    ReturnLu,        // 回歸祿: decade palace's 祿 flies opposite, onto the birth year's 祿
    ReverseBowJi,    // 反弓忌: a decade trine palace's 忌 two branches on
    kListCount
};

constexpr std::array<std::string_view, kListCount> kHeadings = {
    "<<自化忌>>",   "<<互化忌>>",   "<<連環忌>>", "<<交會忌>>", "<<循環忌>>",
    "<<射出忌>>",   "<<逆水忌>>",   "<<洩水忌>>", "<<水命忌>>", "<<祿來忌>>",
    "<<祿忌沖>>",   "<<入庫忌>>",   "<<洩庫忌>>", "<<拆馬忌>>", "<<糾纏忌>>",
    "<<退馬四化>>", "<<進馬四化>>", "<<同位忌>>", "<<回歸祿>>", "<<反弓忌>>",
};

constexpr std::array<int, 4> kStorehouses = {2, 5, 8, 11};  // 丑 辰 未 戌
constexpr std::array<int, 4> kHorses = {3, 6, 9, 12};       // 寅 巳 申 亥

using Lists = std::array<std::string, kListCount>;

// The chart as the rules read it. A branch outside 1..12 is no palace: nothing lands from it.
class JiChart {
  public:
    explicit JiChart(const JiInputs& in)
        : G(isBranch(in.NatalFourPalace4) ? in.NatalFourPalace4 : 0),
          natalLu(isBranch(in.NatalFourPalace1) ? in.NatalFourPalace1 : 0),
          in_(in) {}

    // Where transformation t of the palace on b lands; 0 when it reaches no palace.
    int to(int b, int t) const {
        if (!isBranch(b)) return 0;
        const int landing = in_.FlyTable(b, t);
        return isBranch(landing) ? landing : 0;
    }
    int ji(int b) const { return to(b, 4); }

    bool selfTransforms(int b) const {
        for (int t = 1; t <= 4; ++t) {
            if (to(b, t) == b) return true;
        }
        return false;
    }
    // P's 忌 lands opposite and that palace's 忌 does not come back.
    bool oppositeShot(int P) const { return ji(P) == oppositeBranch(P) && ji(ji(P)) != P; }
    bool isMingCaiGuan(int b) const {
        const std::string initial = natal(b);
        return initial == "命" || initial == "財" || initial == "官";
    }

    const std::string& name(int b) const { return in_.names.branch(b); }
    std::string natal(int b) const { return std::string(utf8::firstChar(in_.natalNames(b))); }
    std::string view(int b) const { return std::string(utf8::firstChar(in_.viewNames(b))); }
    std::string own(int b) const { return name(b) + "(本" + natal(b) + ")"; }
    const std::string& fourName(int t) const { return in_.names.field(10, t); }

    const int G;        // branch of the birth year's 忌, 0 when unknown
    const int natalLu;  // branch of the birth year's 祿, 0 when unknown

  private:
    const JiInputs& in_;
};

bool contains(const std::string& list, const std::string& text) {
    return list.find(text) != std::string::npos;
}

std::string onBranch(const JiChart& c, int b) {
    return c.own(b) + "  , ";
}
std::string pair(const JiChart& c, int P, int T) {
    return c.name(P) + "←→" + c.name(T) + " ,";
}
std::string arrow(const JiChart& c, int P, int T) {
    return c.name(P) + "→" + c.name(T) + " ,";
}

// A rule read palace by palace: P runs 子..亥 and T is where P's 忌 lands.
struct PalaceRule {
    JiList list;
    bool (*fires)(const JiChart& c, int P, int T, const std::string& list);
    std::string (*entry)(const JiChart& c, int P, int T);
};

const PalaceRule kPalaceRules[] = {
    {SelfJi, [](const JiChart&, int P, int T, const std::string&) { return T == P; },
     [](const JiChart& c, int P, int) { return onBranch(c, P); }},
    {MutualJi,
     [](const JiChart& c, int P, int T, const std::string& list) {
         return T != P && T == oppositeBranch(P) && c.ji(T) == P &&
                !contains(list, c.name(T) + "←→" + c.name(P));
     },
     pair},
    {ChainJi,
     [](const JiChart& c, int P, int T, const std::string&) {
         return T != P && c.ji(c.ji(T)) == P;
     },
     [](const JiChart& c, int P, int T) {
         const int Y = c.ji(T);
         return c.name(P) + "→" + c.name(T) + "→" + c.name(Y) +
                (c.to(P, 1) == P ? "(又自化祿)" : "") + " ,";
     }},
    {CircleJi,
     [](const JiChart& c, int P, int T, const std::string& list) {
         return T != P && T != oppositeBranch(P) && c.ji(T) == P &&
                !contains(list, c.name(T) + "←→" + c.name(P));
     },
     pair},
    {ShotJi,
     [](const JiChart& c, int P, int, const std::string&) {
         return c.oppositeShot(P) && !c.isMingCaiGuan(P);
     },
     arrow},
    {AgainstWaterJi,
     [](const JiChart& c, int P, int T, const std::string&) {
         return c.oppositeShot(P) && T == c.G && !c.selfTransforms(T);
     },
     arrow},
    {LeakWaterJi,
     [](const JiChart& c, int P, int T, const std::string&) {
         return c.oppositeShot(P) && T == c.G && c.selfTransforms(T);
     },
     arrow},
    {WaterLifeJi,
     [](const JiChart& c, int P, int T, const std::string&) {
         return c.oppositeShot(P) && c.isMingCaiGuan(P) && T != c.G;
     },
     arrow},
    {LuComesJi,
     [](const JiChart& c, int P, int T, const std::string&) {
         return T != P && T != oppositeBranch(P) && c.to(T, 1) == P;
     },
     [](const JiChart& c, int P, int T) { return pair(c, P, T) + std::string(kLineBreak); }},
    {LuJiClash,
     [](const JiChart& c, int P, int T, const std::string&) {
         return T == oppositeBranch(P) && c.to(T, 1) == P;
     },
     [](const JiChart& c, int P, int T) { return pair(c, P, T) + std::string(kLineBreak); }},
};

void meetingJi(const JiChart& c, std::string& list) {
    OneBased<std::string, 12> sources;
    for (int P = 1; P <= 12; ++P) {
        const int T = c.ji(P);
        if (T != 0) sources(T) += c.name(P) + ",";
    }
    for (int b = 1; b <= 12; ++b) {
        if (utf8::length(sources(b)) > 2) {
            list += "交會於" + c.name(b) + "宮 (本" + c.natal(b) + ") : " + sources(b) +
                    std::string(kLineBreak);
        }
    }
}

void storehouseJi(const JiChart& c, Lists& lists) {
    bool onStorehouse = false;
    for (int s : kStorehouses) onStorehouse = onStorehouse || c.G == s;
    if (!onStorehouse) return;
    lists[c.selfTransforms(c.G) ? LeakStoreJi : StoreJi] += onBranch(c, c.G);
}

void breakHorseJi(const JiChart& c, std::string& list) {
    for (int h : kHorses) {
        if (c.G == h) list += onBranch(c, c.G);
    }
    for (int h : kHorses) {
        if (c.ji(h) == h && h != c.G) list += onBranch(c, h);
    }
}

void tangleJi(const JiChart& c, std::string& list) {
    for (int a = 1; a <= 11; ++a) {
        for (int b = a + 1; b <= 12; ++b) {
            const int X = c.ji(a);
            const int Y = c.ji(b);
            if (X == 0 || Y != oppositeBranch(X)) continue;
            list += c.own(a) + "←→" + c.own(b) + "    在" + c.own(X) + c.own(Y) + "  相沖" +
                    std::string(kLineBreak);
        }
    }
}

// 退馬 steps two branches back, 進馬 two on, only between 寅卯 and 子丑; both the step and
// the palace reached must carry the same transformation.
void horseFours(const JiChart& c, Lists& lists) {
    for (int t = 1; t <= 4; ++t) {
        const std::string mark(utf8::lastChar(c.fourName(t)));
        auto step = [&](JiList list, const char* word, int from, int into) {
            if (c.to(from, t) == into && c.to(into, t) == into) {
                lists[list] += std::string(word) + mark + ":" + c.own(from) + "→" + c.own(into) +
                               std::string(kLineBreak);
            }
        };
        for (int M : {3, 4}) step(RetreatHorse, "退馬", M, M - 2);
        for (int M : {1, 2}) step(AdvanceHorse, "進馬", M, M + 2);
    }
}

void decadeLists(const JiChart& c, int D, Lists& lists) {
    auto decade = [&](int b) { return "大" + c.view(b) + "(" + c.name(b) + ")"; };
    for (int i = 1; i <= 12; ++i) {
        const int P = branchOf(D - i + 1);
        const int X = c.ji(P);
        const int Z = c.ji(X);
        if (X != 0 && Z != 0 && c.view(X) == c.natal(Z)) {
            lists[SamePlaceJi] += decade(P) + "  忌入 " + decade(X) + "   再忌入  本" + c.natal(Z) +
                                  "(" + c.name(Z) + ") " + std::string(kLineBreak);
        }
        const int O = oppositeBranch(P);
        if (c.to(P, 1) == O && O == c.natalLu) {
            lists[ReturnLu] += decade(P) + "  祿入 " + decade(O) + " " + std::string(kLineBreak);
        }
    }
    if (!c.isMingCaiGuan(D)) return;
    for (int k = 0; k <= 2; ++k) {
        const int T = branchOf(D + 4 * k);
        for (int j = 0; j <= 2; ++j) {
            const int S = branchOf(D + 4 * j + 2);
            if (c.ji(T) == S) {
                lists[ReverseBowJi] += decade(T) + " 忌入 本" + c.natal(S) + "(" + c.name(S) + ")" +
                                       std::string(kLineBreak);
            }
        }
    }
}

}  // namespace

std::string SayG(const JiInputs& in) {
    const JiChart c(in);
    Lists lists;
    for (int P = 1; P <= 12; ++P) {
        const int T = c.ji(P);
        for (const PalaceRule& rule : kPalaceRules) {
            std::string& list = lists[rule.list];
            if (rule.fires(c, P, T, list)) list += rule.entry(c, P, T);
        }
    }
    meetingJi(c, lists[MeetingJi]);
    storehouseJi(c, lists);
    breakHorseJi(c, lists[BreakHorseJi]);
    tangleJi(c, lists[TangleJi]);
    horseFours(c, lists);
    if (in.ViewMode == 1 && isBranch(in.DecadeBranch)) decadeLists(c, in.DecadeBranch, lists);

    std::string JiReport;
    for (int i = 0; i < kListCount; ++i) {
        const std::string& list = lists[static_cast<std::size_t>(i)];
        if (list.empty()) continue;
        JiReport += kHeadings[static_cast<std::size_t>(i)];
        JiReport += std::string(20, '-') + std::string(kLineBreak);
        // Each list's entries end in a separator; only the 同位忌 list keeps its last one.
        JiReport += i == SamePlaceJi ? list : utf8::dropLast(list);
        JiReport += std::string(kLineBreak) + std::string(kLineBreak);
    }
    return JiReport;
}

}  // namespace orv
