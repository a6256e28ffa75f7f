#include "bazi/AuxSigns.h"

#include <array>
#include <string_view>
#include <utility>

#include "bazi/BaziNames.h"
#include "bazi/LookupRows.h"
#include "shared/DigitString.h"

namespace orv {
namespace {

using bazi::entryOf;
using bazi::rowOf;

// Day-stem signs: a row per day stem, a four-digit cell per branch 子 .. 亥; every non-zero digit
// of a cell is a sign code (1 天乙貴人, 2 太極貴人, 3 文昌貴人, 4 福星貴人, 5 天廚貴人, 6 紅艷,
// 7 羊刃). Kept as digit strings, each cell being two entries.
constexpr std::array<DigitString<49>, 10> kDayStemSigns{{
    {"000200010004000700000035002600010000000000000000"},  // 甲
    {"001200040000000000070000023500000016000000000004"},  // 乙
    {"000400000006000200000005000700000003001200040001"},  // 丙
    {"000000000000000200000000000500670000123400000001"},  // 丁
    {"000000120000000000260000000700120345000000020000"},  // 戊
    {"000100020000000000260000000002470001003500020000"},  // 己
    {"000000010002000000000000000400010000000700060235"},  // 庚
    {"003500000012000000000004000100000000000600070000"},  // 辛
    {"006700000035000100040012000000000002000000000000"},  // 壬
    {"000000470000013500000012000000000026000000000000"},  // 癸
}};

// 天德 and 月德 with their 合 that fall on a stem, by the month branch: each stem that carries
// a sign, then its signs in the order shown.
constexpr std::array<std::string_view, 12> kMonthStemSigns{
    "丁 月德合; 壬 月德貴人",                          // 子
    "乙 天德合, 月德合; 庚 天德貴人, 月德貴人",        // 丑
    "丙 月德貴人; 丁 天德貴人; 辛 月德合; 壬 天德合",  // 寅
    "甲 月德貴人; 己 月德合",                          // 卯
    "丁 天德合, 月德合; 壬 天德貴人, 月德貴人",        // 辰
    "乙 月德合; 丙 天德合; 庚 月德貴人; 辛 天德貴人",  // 巳
    "丙 月德貴人; 辛 月德合",                          // 午
    "甲 天德貴人, 月德貴人; 己 天德合, 月德合",        // 未
    "丁 月德合; 戊 天德合; 壬 月德貴人; 癸 天德貴人",  // 申
    "乙 月德合; 庚 月德貴人",                          // 酉
    "丙 天德貴人, 月德貴人; 辛 天德合, 月德合",        // 戌
    "甲 月德貴人; 乙 天德貴人; 己 月德合; 庚 天德合",  // 亥
};

constexpr std::string_view kStemChars = "甲乙丙丁戊己庚辛壬癸";

// Two codes per stem cell, 0 where the cell has no sign.
using StemCell = std::array<int, 2>;
using MonthStemRow = std::array<StemCell, 10>;

// The cells of one month: ten per month, one per stem 甲 .. 癸. A misspelt stem or sign, or a
// third sign on a stem, stops the build.
consteval MonthStemRow monthStemRow(std::string_view text) {
    MonthStemRow row{};
    while (!text.empty()) {
        const std::size_t end = text.find("; ");
        std::string_view entry = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 2);

        const std::size_t space = entry.find(' ');
        const std::size_t at = kStemChars.find(entry.substr(0, space));
        if (space == std::string_view::npos || at == std::string_view::npos || at % 3 != 0)
            throw "a month row names a stem that is not one";
        StemCell& cell = row[at / 3];
        std::string_view signs = entry.substr(space + 1);
        for (std::size_t slot = 0; !signs.empty(); ++slot) {
            const std::size_t comma = signs.find(", ");
            const int code = signCodeNamed(signs.substr(0, comma));
            if (code == 0) throw "a month row names a sign that is not one";
            if (slot >= cell.size()) throw "a stem cell holds two signs at most";
            cell[slot] = code;
            signs = comma == std::string_view::npos ? std::string_view{} : signs.substr(comma + 2);
        }
    }
    return row;
}

consteval std::array<MonthStemRow, 12> monthStemCells() {
    std::array<MonthStemRow, 12> cells{};
    for (std::size_t m = 0; m < cells.size(); ++m) cells[m] = monthStemRow(kMonthStemSigns[m]);
    return cells;
}

constexpr std::array<MonthStemRow, 12> kMonthStemCells = monthStemCells();

// Month-branch signs on a branch: a row per month branch, one code per branch 子 .. 酉 (戌 and
// 亥 have no cell): 9 天德貴人, 10 天德合, 11 月德貴人, 13 華蓋.
constexpr std::array<DigitString<21>, 12> kMonthBranchSigns{{
    {"00000000130900001100"},  // 子
    {"00130000000000000000"},  // 丑
    {"00000000000000000000"},  // 寅
    {"00000000001000130900"},  // 卯
    {"00000000130000000000"},  // 辰
    {"00130000000000000000"},  // 巳
    {"00001000000000000000"},  // 午
    {"00000000000000130000"},  // 未
    {"00000000130000000000"},  // 申
    {"00130900000000000000"},  // 酉
    {"00000000000000000000"},  // 戌
    {"00000000000000130000"},  // 亥
}};

// Three-harmony group signs on a branch 子 .. 亥: 14 驛馬, 15 咸池, 16 劫殺, 17 亡神.
constexpr std::array<DigitString<25>, 4> kGroupSigns{{
    {"000014000016000000150017"},  // 申子辰
    {"000016000000150017000014"},  // 巳酉丑
    {"000000150017000014000016"},  // 寅午戌
    {"150017000014000016000000"},  // 亥卯未
}};

// 魁罡 pillars: 戊戌, 庚戌, 庚辰, 壬辰.
constexpr std::array<std::pair<Stem, Branch>, 4> kKuiGangPillars{{
    {Stem::of(5), Branch::of(11)},
    {Stem::of(7), Branch::of(11)},
    {Stem::of(7), Branch::of(5)},
    {Stem::of(9), Branch::of(5)},
}};

}  // namespace

std::vector<int> dayStemSigns(Branch on, Stem dayStem) {
    const DigitString<49>* row = rowOf(kDayStemSigns, dayStem.number());
    if (row == nullptr || !on.ok()) return {};
    std::vector<int> codes;
    const int b = on.number();
    for (const int pair : {entryOf(row, 2 * b - 1), entryOf(row, 2 * b)}) {
        for (const int code : {pair / 10, pair % 10}) {
            if (code != 0) codes.push_back(code);
        }
    }
    return codes;
}

std::vector<int> monthStemSigns(Stem on, Branch monthBranch) {
    const MonthStemRow* row = rowOf(kMonthStemCells, monthBranch.number());
    const StemCell* cell = row == nullptr ? nullptr : rowOf(*row, on.number());
    if (cell == nullptr) return {};
    std::vector<int> codes;
    for (const int code : *cell) {
        if (code != 0) codes.push_back(code);
    }
    return codes;
}

int monthBranchSign(Branch on, Branch monthBranch) {
    return entryOf(rowOf(kMonthBranchSigns, monthBranch.number()), on.number());
}

// 子 辰 申 share the first group row, 丑 巳 酉 the second, and so on.
int harmonyGroupSign(Branch on, Branch member) {
    if (!member.ok()) return 0;
    return entryOf(rowOf(kGroupSigns, member.cell() % 4 + 1), on.number());
}

bool isKuiGang(Stem stem, Branch branch) {
    for (const auto& [s, b] : kKuiGangPillars) {
        if (stem == s && branch == b) return true;
    }
    return false;
}

}  // namespace orv
