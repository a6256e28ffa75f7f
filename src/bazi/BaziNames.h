#pragma once
// The names the BaZi window writes that the names file does not hold: the ten gods (十神) and the
// seventeen auxiliary signs (神煞). Each list is one literal split at ",", read by position.

#include <array>
#include <cstddef>
#include <string_view>

namespace orv {

inline constexpr std::string_view kTenGodNamesText =
    "比肩,劫財,食神,傷官,偏財,正財,偏官,正官,偏印,正印";

inline constexpr std::string_view kSignNamesText =
    "天乙貴人,太極貴人,文昌貴人,福星貴人,天廚貴人,紅艷,羊刃,魁罡,天德貴人,天德合,月德貴人,"
    "月德合,華蓋,驛馬,咸池,劫殺,亡神";

// The N items of a comma-separated list, split once when compiled; a list of another length
// does not compile.
template <std::size_t N>
constexpr std::array<std::string_view, N> splitList(std::string_view list) {
    std::array<std::string_view, N> items{};
    for (std::size_t i = 0; i < N; ++i) {
        const std::size_t comma = list.find(',');
        if ((comma == std::string_view::npos) != (i + 1 == N)) {
            throw "the list does not hold as many items as said";
        }
        items[i] = list.substr(0, comma);
        if (comma != std::string_view::npos) list.remove_prefix(comma + 1);
    }
    return items;
}

inline constexpr auto kTenGodNames = splitList<10>(kTenGodNamesText);
inline constexpr auto kSignNames = splitList<17>(kSignNamesText);

// Item k (1-based) of a list; empty for k below 1 or past the list's end.
template <std::size_t N>
constexpr std::string_view listItem(const std::array<std::string_view, N>& list, int k) {
    return k >= 1 && static_cast<std::size_t>(k) <= N ? list[static_cast<std::size_t>(k - 1)]
                                                      : std::string_view{};
}

// 1 比肩 .. 10 正印.
constexpr std::string_view tenGodName(int n) {
    return listItem(kTenGodNames, n);
}

// 1 天乙貴人 .. 17 亡神.
constexpr std::string_view signName(int code) {
    return listItem(kSignNames, code);
}

// The code of a sign by its name; 0 for a name that is not a sign.
constexpr int signCodeNamed(std::string_view name) {
    for (int code = 1; !signName(code).empty(); ++code) {
        if (signName(code) == name) return code;
    }
    return 0;
}

static_assert(tenGodName(1) == "比肩" && tenGodName(10) == "正印" && tenGodName(11).empty() &&
              tenGodName(0).empty());
static_assert(signName(8) == "魁罡" && signName(17) == "亡神" && signName(18).empty());
static_assert(signCodeNamed("華蓋") == 13 && signCodeNamed("天德") == 0);

}  // namespace orv
