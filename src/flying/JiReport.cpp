#include "flying/JiReport.h"

#include <array>
#include <string_view>

#include "shared/Numbering.h"
#include "shared/Utf8.h"

namespace orv {

namespace {

constexpr std::string_view kLineBreak = "\r\n";

// The report's rules, numbered in the order it writes them; each fills the list under its
// heading. Rules 1-17 read the natal flying table, 18-20 read it against the decade palaces.
enum JiRule {
    SelfJi = 1,          // 1 <<自化忌>>: a palace's 忌 stays in it
    MutualJi = 2,        // 2 <<互化忌>>: two opposite palaces fly 忌 into each other
    ChainJi = 3,         // 3 <<連環忌>>: three palaces pass 忌 round
    MeetingJi = 4,       // 4 <<交會忌>>: two or more palaces' 忌 meet in one
    CircleJi = 5,        // 5 <<循環忌>>: two palaces, not opposite, fly 忌 into each other
    ShotJi = 6,          // 6 <<射出忌>>: 忌 shot opposite from a palace other than 命 財 官
    AgainstWaterJi = 7,  // 7 <<逆水忌>>: 忌 shot opposite onto G, whose palace keeps nothing
    LeakWaterJi = 8,     // 8 <<洩水忌>>: the same onto G, whose palace transforms into itself
    WaterLifeJi = 9,     // 9 <<水命忌>>: 忌 shot opposite from 命 財 官, not onto G
    LuComesJi = 10,      // 10 <<祿來忌>>: 忌 out, 祿 back, not opposite
    LuJiClash = 11,      // 11 <<祿忌沖>>: 忌 out, 祿 back, opposite
    StoreJi = 12,        // 12 <<入庫忌>>: G on a storehouse, no self-transformation there
    LeakStoreJi = 13,    // 13 <<洩庫忌>>: G on a storehouse that transforms into itself
    BreakHorseJi = 14,   // 14 <<拆馬忌>>: G on a horse branch, or a horse palace's self 忌
    TangleJi = 15,       // 15 <<糾纏忌>>: two palaces' 忌 land in opposite palaces
    RetreatHorse = 16,   // 16 <<退馬四化>>: 寅→子, 卯→丑
    AdvanceHorse = 17,   // 17 <<進馬四化>>: 子→寅, 丑→卯
    SamePlaceJi = 18,    // 18 <<同位忌>>: decade palace's 忌 reaches the natal one of its name
    ReturnLu = 19,      // 19 <<回歸祿>>: decade palace's 祿 flies opposite, onto the year's 祿
    ReverseBowJi = 20,  // 20 <<反弓忌>>: a decade trine palace's 忌 two branches on
};
constexpr int kRuleCount = kJiRuleCount;

// The heading of rule n is kHeadings[n - 1].
constexpr std::array<std::string_view, kRuleCount> kHeadings = {
    "<<自化忌>>",   "<<互化忌>>",   "<<連環忌>>", "<<交會忌>>", "<<循環忌>>",
    "<<射出忌>>",   "<<逆水忌>>",   "<<洩水忌>>", "<<水命忌>>", "<<祿來忌>>",
    "<<祿忌沖>>",   "<<入庫忌>>",   "<<洩庫忌>>", "<<拆馬忌>>", "<<糾纏忌>>",
    "<<退馬四化>>", "<<進馬四化>>", "<<同位忌>>", "<<回歸祿>>", "<<反弓忌>>",
};

constexpr std::array<int, 4> kStorehouses = {2, 5, 8, 11};  // 丑 辰 未 戌
constexpr std::array<int, 4> kHorses = {3, 6, 9, 12};       // 寅 巳 申 亥

// The entries found, by rule: lists[n - 1] for rule n.
class Lists {
  public:
    std::string& operator[](JiRule rule) { return lists_[static_cast<std::size_t>(rule - 1)]; }
    const std::string& operator[](JiRule rule) const {
        return lists_[static_cast<std::size_t>(rule - 1)];
    }

  private:
    std::array<std::string, kRuleCount> lists_;
};

// The chart as the rules read it. A branch outside 1..12 is no palace: nothing lands from it.
class JiChart {
  public:
    explicit JiChart(const JiInputs& in)
        : G(in.natalJi.number()), natalLu(in.natalLu.number()), in_(in) {
        // Every rule asks where flights land, many times over: the table is read once.
        for (int b = 1; b <= 12; ++b) {
            for (int t = 1; t <= 4; ++t) {
                landings_[static_cast<std::size_t>(b)][static_cast<std::size_t>(t - 1)] =
                    in.flights.landing(Branch::fromNumber(b), t).number();
            }
        }
        // Most entries name palaces by branch and natal palace, the same twelve texts again and
        // again: each is written once here.
        for (int b = 0; b <= 12; ++b) {
            auto& own = owns_[static_cast<std::size_t>(b)];
            own.append(name(b)).append("(本").append(natal(b)).append(")");
        }
    }

    // Where transformation t of the palace on b lands; 0 when it reaches no palace.
    int to(int b, int t) const {
        return isBranch(b) ? landings_[static_cast<std::size_t>(b)][static_cast<std::size_t>(t - 1)]
                           : 0;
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
    // 命宮, 財帛 and 官祿, the palaces of the self, its wealth and its work.
    bool isMingCaiGuan(int b) const {
        const int p = natalPalace(b);
        return p == 1 || p == 5 || p == 9;
    }
    int natalPalace(int b) const { return isBranch(b) ? in_.natalPalaces(b) : 0; }
    int viewPalace(int b) const { return isBranch(b) ? in_.viewPalaces(b) : 0; }

    const std::string& name(int b) const { return in_.names.branch(b); }
    // A palace is written by the first character of its name: 命, 兄, 夫 ..
    std::string_view natal(int b) const { return initial(natalPalace(b)); }
    std::string_view view(int b) const { return initial(viewPalace(b)); }
    const std::string& fourName(int t) const { return in_.names.field(10, t); }
    // The palace on b by its branch and its natal palace, 子(本命); b is 0 (no palace, as a
    // flight that lands nowhere gives) or a branch, as every landing and every mark is.
    const std::string& own(int b) const { return owns_[static_cast<std::size_t>(b)]; }

    const int G;        // branch of the birth year's 忌, 0 when unknown
    const int natalLu;  // branch of the birth year's 祿, 0 when unknown

  private:
    std::string_view initial(int palace) const { return utf8::firstChar(in_.names.palace(palace)); }
    const JiInputs& in_;
    std::array<std::array<int, 4>, 13> landings_{};  // by branch 1..12 and transformation
    std::array<std::string, 13> owns_;               // own(b) by branch, 0 for none
};

// Appends the pieces to `out` in turn: an entry is written into its list piece by piece,
// without a string made for each piece and another for their sum.
template <class... Pieces>
void append(std::string& out, const Pieces&... pieces) {
    (out.append(std::string_view(pieces)), ...);
}

void appendOwn(std::string& out, const JiChart& c, int b) {
    out += c.own(b);
}

// Whether the list holds `from`←→`to`, as a search for that text would find it.
bool containsPair(std::string_view list, std::string_view from, std::string_view to) {
    constexpr std::string_view link = "←→";
    for (auto at = list.find(from); at != std::string_view::npos; at = list.find(from, at + 1)) {
        const std::string_view rest = list.substr(at + from.size());
        if (rest.starts_with(link) && rest.substr(link.size()).starts_with(to)) return true;
    }
    return false;
}

void onBranch(const JiChart& c, int b, std::string& list) {
    appendOwn(list, c, b);
    append(list, "  , ");
}
void pair(const JiChart& c, int P, int T, std::string& list) {
    append(list, c.name(P), "←→", c.name(T), " ,");
}
void arrow(const JiChart& c, int P, int T, std::string& list) {
    append(list, c.name(P), "→", c.name(T), " ,");
}

// A rule read palace by palace: P runs 子..亥 and T is where P's 忌 lands.
struct PalaceRule {
    JiRule rule;
    bool (*fires)(const JiChart& c, int P, int T, const std::string& list);
    void (*write)(const JiChart& c, int P, int T, std::string& list);
};

const PalaceRule kPalaceRules[] = {
    {SelfJi, [](const JiChart&, int P, int T, const std::string&) { return T == P; },
     [](const JiChart& c, int P, int, std::string& list) { onBranch(c, P, list); }},
    {MutualJi,
     [](const JiChart& c, int P, int T, const std::string& list) {
         return T != P && T == oppositeBranch(P) && c.ji(T) == P &&
                !containsPair(list, c.name(T), c.name(P));
     },
     pair},
    {ChainJi,
     [](const JiChart& c, int P, int T, const std::string&) {
         return T != P && c.ji(c.ji(T)) == P;
     },
     [](const JiChart& c, int P, int T, std::string& list) {
         const int Y = c.ji(T);
         append(list, c.name(P), "→", c.name(T), "→", c.name(Y),
                c.to(P, 1) == P ? "(又自化祿)" : "", " ,");
     }},
    {CircleJi,
     [](const JiChart& c, int P, int T, const std::string& list) {
         return T != P && T != oppositeBranch(P) && c.ji(T) == P &&
                !containsPair(list, c.name(T), c.name(P));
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
     [](const JiChart& c, int P, int T, std::string& list) {
         pair(c, P, T, list);
         append(list, kLineBreak);
     }},
    {LuJiClash,
     [](const JiChart& c, int P, int T, const std::string&) {
         return T == oppositeBranch(P) && c.to(T, 1) == P;
     },
     [](const JiChart& c, int P, int T, std::string& list) {
         pair(c, P, T, list);
         append(list, kLineBreak);
     }},
};

void meetingJi(const JiChart& c, std::string& list) {
    OneBased<std::string, 12> sources;
    for (int P = 1; P <= 12; ++P) {
        const int T = c.ji(P);
        if (T != 0) append(sources(T), c.name(P), ",");
    }
    for (int b = 1; b <= 12; ++b) {
        if (utf8::length(sources(b)) > 2) {
            append(list, "交會於", c.name(b), "宮 (本", c.natal(b), ") : ", sources(b), kLineBreak);
        }
    }
}

void storehouseJi(const JiChart& c, Lists& lists) {
    bool onStorehouse = false;
    for (int s : kStorehouses) onStorehouse = onStorehouse || c.G == s;
    if (!onStorehouse) return;
    onBranch(c, c.G, lists[c.selfTransforms(c.G) ? LeakStoreJi : StoreJi]);
}

void breakHorseJi(const JiChart& c, std::string& list) {
    for (int h : kHorses) {
        if (c.G == h) onBranch(c, c.G, list);
    }
    for (int h : kHorses) {
        if (c.ji(h) == h && h != c.G) onBranch(c, h, list);
    }
}

void tangleJi(const JiChart& c, std::string& list) {
    for (int a = 1; a <= 11; ++a) {
        for (int b = a + 1; b <= 12; ++b) {
            const int X = c.ji(a);
            const int Y = c.ji(b);
            if (X == 0 || Y != oppositeBranch(X)) continue;
            appendOwn(list, c, a);
            append(list, "←→");
            appendOwn(list, c, b);
            append(list, "    在");
            appendOwn(list, c, X);
            appendOwn(list, c, Y);
            append(list, "  相沖", kLineBreak);
        }
    }
}

// 退馬 steps two branches back, 進馬 two on, only between 寅卯 and 子丑; both the step and
// the palace reached must carry the same transformation.
void horseFours(const JiChart& c, Lists& lists) {
    for (int t = 1; t <= 4; ++t) {
        const std::string_view mark = utf8::lastChar(c.fourName(t));
        auto step = [&](JiRule rule, const char* word, int from, int into) {
            if (c.to(from, t) == into && c.to(into, t) == into) {
                std::string& list = lists[rule];
                append(list, word, mark, ":");
                appendOwn(list, c, from);
                append(list, "→");
                appendOwn(list, c, into);
                append(list, kLineBreak);
            }
        };
        for (int M : {3, 4}) step(RetreatHorse, "退馬", M, M - 2);
        for (int M : {1, 2}) step(AdvanceHorse, "進馬", M, M + 2);
    }
}

// A decade palace by its name's first character and its branch: 大命(子).
void appendDecade(std::string& out, const JiChart& c, int b) {
    append(out, "大", c.view(b), "(", c.name(b), ")");
}

void decadeLists(const JiChart& c, int D, Lists& lists) {
    for (int i = 1; i <= 12; ++i) {
        const int P = branchOf(D - i + 1);
        const int X = c.ji(P);
        const int Z = c.ji(X);
        if (X != 0 && Z != 0 && c.viewPalace(X) == c.natalPalace(Z)) {
            std::string& list = lists[SamePlaceJi];
            appendDecade(list, c, P);
            append(list, "  忌入 ");
            appendDecade(list, c, X);
            append(list, "   再忌入  本", c.natal(Z), "(", c.name(Z), ") ", kLineBreak);
        }
        const int O = oppositeBranch(P);
        if (c.to(P, 1) == O && O == c.natalLu) {
            std::string& list = lists[ReturnLu];
            appendDecade(list, c, P);
            append(list, "  祿入 ");
            appendDecade(list, c, O);
            append(list, " ", kLineBreak);
        }
    }
    if (!c.isMingCaiGuan(D)) return;
    for (int k = 0; k <= 2; ++k) {
        const int T = branchOf(D + 4 * k);
        for (int j = 0; j <= 2; ++j) {
            const int S = branchOf(D + 4 * j + 2);
            if (c.ji(T) == S) {
                std::string& list = lists[ReverseBowJi];
                appendDecade(list, c, T);
                append(list, " 忌入 本", c.natal(S), "(", c.name(S), ")", kLineBreak);
            }
        }
    }
}

}  // namespace

std::string_view jiHeading(int rule) {
    return rule >= 1 && rule <= kRuleCount ? kHeadings[static_cast<std::size_t>(rule - 1)]
                                           : std::string_view();
}

std::string jiReport(const JiInputs& in) {
    const JiChart c(in);
    Lists lists;
    for (int P = 1; P <= 12; ++P) {
        const int T = c.ji(P);
        for (const PalaceRule& rule : kPalaceRules) {
            std::string& list = lists[rule.rule];
            if (rule.fires(c, P, T, list)) rule.write(c, P, T, list);
        }
    }
    meetingJi(c, lists[MeetingJi]);
    storehouseJi(c, lists);
    breakHorseJi(c, lists[BreakHorseJi]);
    tangleJi(c, lists[TangleJi]);
    horseFours(c, lists);
    if (in.view == View::Decade && in.decadeBranch.ok())
        decadeLists(c, in.decadeBranch.number(), lists);

    constexpr std::string_view kUnderline = "--------------------";
    std::string report;
    for (int n = 1; n <= kRuleCount; ++n) {
        const auto rule = static_cast<JiRule>(n);
        const std::string_view list = lists[rule];
        if (list.empty()) continue;
        // Each list's entries end in a separator, whose last character is a one-byte one (a
        // comma, a space or a line feed); only the 同位忌 list keeps it.
        const std::string_view entries =
            rule == SamePlaceJi ? list : list.substr(0, list.size() - 1);
        append(report, kHeadings[static_cast<std::size_t>(n - 1)], kUnderline, kLineBreak, entries,
               kLineBreak, kLineBreak);
    }
    return report;
}

}  // namespace orv
