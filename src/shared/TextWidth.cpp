/*
 * Adds up terminal columns by splitting the text into characters, decoding each to its code point
 * and looking that up in a list of wide ranges.
 */
#include "shared/TextWidth.h"

#include "shared/Utf8.h"

namespace orv {
namespace {

// Strips the marker bits and joins the payloads: 男 is E7 94 B7, giving 0x7000 | 0x500 | 0x37 =
// 0x7537. The length alone selects the formula; the bytes are not validated.
char32_t codePoint(std::string_view ch) {
    const auto b = [&](std::size_t i) {
        return static_cast<char32_t>(static_cast<unsigned char>(ch[i]));
    };
    switch (ch.size()) {
        case 2:
            return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
        case 3:
            return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
        case 4:
            return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) |
                   (b(3) & 0x3F);
        default:
            return ch.empty() ? 0 : b(0);
    }
}

// Whatever lies outside these ranges counts as one column, half-width katakana from 0xFF61
// included.
bool isWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

}  // namespace

int displayWidth(std::string_view text) {
    int width = 0;
    for (const auto ch : utf8::chars(text)) width += isWide(codePoint(ch)) ? 2 : 1;
    return width;
}

}  // namespace orv
