/*
 * Reads a decimal number with std::from_chars, independent of the locale, and accepts it only if
 * the whole text is used.
 */
#include "shared/NumberText.h"

#include <charconv>
#include <cmath>

namespace orv {

std::optional<double> parseDecimal(std::string_view text) {
    if (text.empty() || text.front() == '+') return std::nullopt;
    double value = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    // "1e5" stops at the e in fixed format and fails the end check; "inf" and "nan" do parse, so
    // isfinite refuses them.
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

}  // namespace orv
