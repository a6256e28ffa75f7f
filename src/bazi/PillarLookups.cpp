#include "bazi/PillarLookups.h"

#include <array>
#include <limits>

#include "bazi/LookupRows.h"
#include "shared/DigitString.h"

namespace orv {
namespace {

using bazi::entryOf;
using bazi::rowOf;

enum StemNumber : int { Jia = 1, Yi, Bing, Ding, Wu, Ji, Geng, Xin, Ren, Gui };

// 十神 of a stem: a row per day stem, an entry per other stem 甲 .. 癸. Same element 比肩/劫財,
// the element the day produces 食神/傷官, the one it controls 偏財/正財, the one controlling it
// 偏官/正官, the one producing it 偏印/正印; the first of each pair for the same polarity.
constexpr std::array<DigitString<21>, 10> kStemGods{{
    {"01020304050607080910"},  // 甲
    {"02010403060508071009"},  // 乙
    {"09100102030405060708"},  // 丙
    {"10090201040306050807"},  // 丁
    {"07080910010203040506"},  // 戊
    {"08071009020104030605"},  // 己
    {"05060708091001020304"},  // 庚
    {"06050807100902010403"},  // 辛
    {"03040506070809100102"},  // 壬
    {"04030605080710090201"},  // 癸
}};

// 十神 of a branch, read as the stem of its element and place: 子 壬, 丑 己, 寅 甲, 卯 乙, 辰 戊,
// 巳 丁, 午 丙, 未 己, 申 庚, 酉 辛, 戌 戊, 亥 癸. A row per day stem, an entry per branch 子 ..
// 亥.
constexpr std::array<DigitString<25>, 10> kBranchGods{{
    {"090601020504030607080510"},  // 甲
    {"100502010603040508070609"},  // 乙
    {"070409100302010405060308"},  // 丙
    {"080310090401020306050407"},  // 丁
    {"050207080110090203040106"},  // 戊
    {"060108070209100104030205"},  // 己
    {"031005060908071001020904"},  // 庚
    {"040906051007080902011003"},  // 辛
    {"010803040706050809100702"},  // 壬
    {"020704030805060710090801"},  // 癸
}};

// 十二長生: phase 1 on the day stem's 長生 branch (甲 亥, 乙 午, 丙 寅, 丁 酉, 戊 寅, 己 酉, 庚 巳,
// 辛 子, 壬 申, 癸 卯), then one branch a phase, forward for yang stems and backward for yin.
// A row per day stem, an entry per branch 子 .. 亥.
constexpr std::array<DigitString<25>, 10> kGrowthPhases{{
    {"020304050607080910111201"},  // 甲
    {"070605040302011211100908"},  // 乙
    {"111201020304050607080910"},  // 丙
    {"100908070605040302011211"},  // 丁
    {"111201020304050607080910"},  // 戊
    {"100908070605040302011211"},  // 己
    {"080910111201020304050607"},  // 庚
    {"011211100908070605040302"},  // 辛
    {"050607080910111201020304"},  // 壬
    {"040302011211100908070605"},  // 癸
}};

// 司令: a stem holds command of its branch while the day count is at most `through`.
struct CommandPeriod {
    int through = 0;
    int stem = 0;  // 0: the branch has no such period
};
constexpr int kMonthEnd = std::numeric_limits<int>::max();
using CommandRow = std::array<CommandPeriod, 3>;

constexpr std::array<CommandRow, 12> kCommand{{
    {{{10, Ren}, {kMonthEnd, Gui}}},              // 子  d ≤ 10 壬, d ≥ 11 癸
    {{{9, Gui}, {12, Xin}, {kMonthEnd, Ji}}},     // 丑  d ≤ 9 癸, 10–12 辛, d ≥ 13 己
    {{{7, Wu}, {14, Bing}, {kMonthEnd, Jia}}},    // 寅  d ≤ 7 戊, 8–14 丙, d ≥ 15 甲
    {{{10, Jia}, {kMonthEnd, Yi}}},               // 卯  d ≤ 10 甲, d ≥ 11 乙
    {{{9, Yi}, {12, Gui}, {kMonthEnd, Wu}}},      // 辰  d ≤ 9 乙, 10–12 癸, d ≥ 13 戊
    {{{7, Wu}, {14, Geng}, {kMonthEnd, Bing}}},   // 巳  d ≤ 7 戊, 8–14 庚, d ≥ 15 丙
    {{{10, Bing}, {20, Ji}, {kMonthEnd, Ding}}},  // 午  d ≤ 10 丙, 11–20 己, d ≥ 21 丁
    {{{9, Ding}, {12, Yi}, {kMonthEnd, Ji}}},     // 未  d ≤ 9 丁, 10–12 乙, d ≥ 13 己
    {{{7, Wu}, {14, Ren}, {kMonthEnd, Geng}}},    // 申  d ≤ 7 戊, 8–14 壬, d ≥ 15 庚
    {{{10, Geng}, {kMonthEnd, Xin}}},             // 酉  d ≤ 10 庚, d ≥ 11 辛
    {{{9, Xin}, {12, Ding}, {kMonthEnd, Wu}}},    // 戌  d ≤ 9 辛, 10–12 丁, d ≥ 13 戊
    {{{7, Wu}, {14, Jia}, {kMonthEnd, Ren}}},     // 亥  d ≤ 7 戊, 8–14 甲, d ≥ 15 壬
}};

}  // namespace

int stemTenGod(Stem stem, Stem dayStem) {
    return entryOf(rowOf(kStemGods, dayStem.number()), stem.number());
}

int branchTenGod(Branch branch, Stem dayStem) {
    return entryOf(rowOf(kBranchGods, dayStem.number()), branch.number());
}

// 地支藏干's first stem: 子 癸, 丑 己, 寅 甲, 卯 乙, 辰 戊, 巳 丙, 午 丁, 未 己, 申 庚, 酉 辛,
// 戌 戊, 亥 壬 (子藏癸, 午藏丁己, 巳藏丙戊庚, 亥藏壬甲 of the hidden-stem verse).
Stem mainQiStem(Branch branch) {
    constexpr std::array<int, 12> kMainQi{Gui, Ji, Jia, Yi, Wu, Bing, Ding, Ji, Geng, Xin, Wu, Ren};
    return branch.ok() ? Stem::fromNumber(kMainQi[static_cast<std::size_t>(branch.cell())])
                       : Stem();
}

int mainQiTenGod(Branch branch, Stem dayStem) {
    return stemTenGod(mainQiStem(branch), dayStem);
}

int growthPhase(Branch branch, Stem dayStem) {
    return entryOf(rowOf(kGrowthPhases, dayStem.number()), branch.number());
}

Stem stemInCommand(Branch branch, int termDays) {
    const CommandRow* row = rowOf(kCommand, branch.number());
    if (row == nullptr) return {};
    for (const CommandPeriod& period : *row) {
        if (period.stem != 0 && termDays <= period.through) return Stem::fromNumber(period.stem);
    }
    return {};
}

}  // namespace orv
