#include "flying/JiReport.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "shared/Utf8.h"

namespace orv {

namespace {

constexpr std::string_view kLineBreak = "\r\n";

// The heading of rule n is kHeadings[n - 1].
constexpr std::array<std::string_view, kJiRuleCount> kHeadings = {
    "<<自化忌>>",   "<<互化忌>>",   "<<連環忌>>", "<<交會忌>>", "<<循環忌>>",
    "<<射出忌>>",   "<<逆水忌>>",   "<<洩水忌>>", "<<水命忌>>", "<<祿來忌>>",
    "<<祿忌沖>>",   "<<入庫忌>>",   "<<洩庫忌>>", "<<拆馬忌>>", "<<糾纏忌>>",
    "<<退馬四化>>", "<<進馬四化>>", "<<同位忌>>", "<<回歸祿>>", "<<反弓忌>>",
};

// Appends the pieces to `out` in turn: an entry is written into the report piece by piece,
// without a string made for each piece and another for their sum.
template <class... Pieces>
void append(std::string& out, const Pieces&... pieces) {
    (out.append(std::string_view(pieces)), ...);
}

// The words an entry is written in: branches by name, palaces by their name's first character
// (命, 兄, 夫 ..), natal or of the decade.
class JiWords {
  public:
    explicit JiWords(const JiInputs& in) : in_(in) {}

    const std::string& name(Branch b) const { return in_.names.branch(b.number()); }
    std::string_view natal(Branch b) const {
        return initial(b.ok() ? in_.natalPalaces(b.number()) : 0);
    }
    std::string_view decade(Branch b) const {
        return initial(b.ok() ? in_.viewPalaces(b.number()) : 0);
    }
    // The last character of the transformation's name: 祿 of 化祿.
    std::string_view mark(int t) const { return utf8::lastChar(in_.names.field(10, t)); }

    // The palace by its branch and its natal palace: 子(本命).
    void own(std::string& out, Branch b) const { append(out, name(b), "(本", natal(b), ")"); }
    // A decade palace by its name's first character and its branch: 大命(子).
    void ofDecade(std::string& out, Branch b) const {
        append(out, "大", decade(b), "(", name(b), ")");
    }

  private:
    std::string_view initial(int palace) const { return utf8::firstChar(in_.names.palace(palace)); }
    const JiInputs& in_;
};

using Writer = void (*)(const JiWords& w, const JiFinding& f, std::string& out);

void onBranch(const JiWords& w, const JiFinding& f, std::string& out) {
    w.own(out, f.palaces[0]);
    append(out, "  , ");
}
void pair(const JiWords& w, const JiFinding& f, std::string& out) {
    append(out, w.name(f.palaces[0]), "←→", w.name(f.palaces[1]), " ,");
}
void pairLine(const JiWords& w, const JiFinding& f, std::string& out) {
    pair(w, f, out);
    append(out, kLineBreak);
}
void arrow(const JiWords& w, const JiFinding& f, std::string& out) {
    append(out, w.name(f.palaces[0]), "→", w.name(f.palaces[1]), " ,");
}

void chain(const JiWords& w, const JiFinding& f, std::string& out) {
    append(out, w.name(f.palaces[0]), "→", w.name(f.palaces[1]), "→", w.name(f.palaces[2]),
           f.alsoSelfLu ? "(又自化祿)" : "", " ,");
}

void meeting(const JiWords& w, const JiFinding& f, std::string& out) {
    const Branch at = f.palaces[0];
    append(out, "交會於", w.name(at), "宮 (本", w.natal(at), ") : ");
    for (int b = 1; b <= 12; ++b) {
        if ((f.sources >> b & 1u) != 0) append(out, w.name(Branch::fromNumber(b)), ",");
    }
    append(out, kLineBreak);
}

void tangle(const JiWords& w, const JiFinding& f, std::string& out) {
    w.own(out, f.palaces[0]);
    append(out, "←→");
    w.own(out, f.palaces[1]);
    append(out, "    在");
    w.own(out, f.palaces[2]);
    w.own(out, f.palaces[3]);
    append(out, "  相沖", kLineBreak);
}

void horse(const JiWords& w, const JiFinding& f, std::string& out) {
    append(out, f.rule == JiRule::RetreatHorse ? "退馬" : "進馬", w.mark(f.transformation), ":");
    w.own(out, f.palaces[0]);
    append(out, "→");
    w.own(out, f.palaces[1]);
    append(out, kLineBreak);
}

void samePlace(const JiWords& w, const JiFinding& f, std::string& out) {
    w.ofDecade(out, f.palaces[0]);
    append(out, "  忌入 ");
    w.ofDecade(out, f.palaces[1]);
    const Branch Z = f.palaces[2];
    append(out, "   再忌入  本", w.natal(Z), "(", w.name(Z), ") ", kLineBreak);
}

void returnLu(const JiWords& w, const JiFinding& f, std::string& out) {
    w.ofDecade(out, f.palaces[0]);
    append(out, "  祿入 ");
    w.ofDecade(out, f.palaces[1]);
    append(out, " ", kLineBreak);
}

void reverseBow(const JiWords& w, const JiFinding& f, std::string& out) {
    w.ofDecade(out, f.palaces[0]);
    const Branch S = f.palaces[1];
    append(out, " 忌入 本", w.natal(S), "(", w.name(S), ")", kLineBreak);
}

// The entry writer of rule n is kWriters[n - 1].
constexpr std::array<Writer, kJiRuleCount> kWriters = {
    onBranch,    // 自化忌
    pair,        // 互化忌
    chain,       // 連環忌
    meeting,     // 交會忌
    pair,        // 循環忌
    arrow,       // 射出忌
    arrow,       // 逆水忌
    arrow,       // 洩水忌
    arrow,       // 水命忌
    pairLine,    // 祿來忌
    pairLine,    // 祿忌沖
    onBranch,    // 入庫忌
    onBranch,    // 洩庫忌
    onBranch,    // 拆馬忌
    tangle,      // 糾纏忌
    horse,       // 退馬四化
    horse,       // 進馬四化
    samePlace,   // 同位忌
    returnLu,    // 回歸祿
    reverseBow,  // 反弓忌
};

std::size_t indexOf(JiRule rule) {
    return static_cast<std::size_t>(number(rule) - 1);
}

}  // namespace

std::string_view jiHeading(int rule) {
    return rule >= 1 && rule <= kJiRuleCount ? kHeadings[static_cast<std::size_t>(rule - 1)]
                                             : std::string_view();
}

std::string jiReportText(const std::vector<JiFinding>& findings, const JiInputs& in) {
    constexpr std::string_view kUnderline = "--------------------";
    const JiWords words(in);
    std::string report;
    for (auto f = findings.begin(); f != findings.end();) {
        const JiRule rule = f->rule;
        append(report, kHeadings[indexOf(rule)], kUnderline, kLineBreak);
        for (; f != findings.end() && f->rule == rule; ++f)
            kWriters[indexOf(rule)](words, *f, report);
        // Each entry ends in a separator whose last character is a one-byte one (a comma, a
        // space or a line feed); only the 同位忌 list keeps its last one.
        if (rule != JiRule::SamePlaceJi) report.pop_back();
        append(report, kLineBreak, kLineBreak);
    }
    return report;
}

std::string jiReport(const JiInputs& in) {
    return jiReportText(jiFindings(in), in);
}

}  // namespace orv
