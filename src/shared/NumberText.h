#pragma once
// The one reader of a number written in a file, a list or an option.

#include <optional>
#include <string_view>

namespace orv {

// A whole number written in decimal digits only: no sign, no blanks, at most nine digits.
// Nothing for any other text.
constexpr std::optional<int> parseNumber(std::string_view text) {
    if (text.empty() || text.size() > 9) return std::nullopt;
    int n = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

// A decimal number with an optional sign and fraction ("121.5", "-118.24"); nothing for any
// other text.
std::optional<double> parseDecimal(std::string_view text);

static_assert(parseNumber("0042") == 42 && !parseNumber("") && !parseNumber("-1") &&
              !parseNumber(" 1") && !parseNumber("1x") && !parseNumber("1234567890"));

}  // namespace orv
