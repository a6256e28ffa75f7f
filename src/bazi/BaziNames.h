#pragma once
// The names the BaZi window writes that the names file does not hold: the ten gods (十神) and the
// seventeen auxiliary signs (神煞). Each list is one literal split at ",", read by position.

#include <string_view>

namespace orv {

inline constexpr std::string_view kTenGodNamesText =
    "比肩,劫財,食神,傷官,偏財,正財,偏官,正官,偏印,正印";

inline constexpr std::string_view kSignNamesText =
    "天乙貴人,太極貴人,文昌貴人,福星貴人,天廚貴人,紅艷,羊刃,魁罡,天德貴人,天德合,月德貴人,"
    "月德合,華蓋,驛馬,咸池,劫殺,亡神";

// Item k (1-based) of a comma-separated list; empty for k below 1 or past the list's end.
constexpr std::string_view listItem(std::string_view list, int k) {
    if (k < 1) return {};
    for (int i = 1;; ++i) {
        const std::size_t comma = list.find(',');
        if (i == k) return list.substr(0, comma);
        if (comma == std::string_view::npos) return {};
        list.remove_prefix(comma + 1);
    }
}

// 1 比肩 .. 10 正印.
constexpr std::string_view tenGodName(int n) {
    return listItem(kTenGodNamesText, n);
}

// 1 天乙貴人 .. 17 亡神.
constexpr std::string_view signName(int code) {
    return listItem(kSignNamesText, code);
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
