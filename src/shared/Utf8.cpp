/*
 * Cuts UTF-8 text into characters by the length each lead byte announces, and finds or spells out
 * control characters. Most functions pass a visitor to forEachChar; continuation bytes are not
 * checked. The views handed back point into the caller's text, which must outlive them, while
 * dropLast and withControlsShown return strings of their own.
 */
#include "shared/Utf8.h"

#include <algorithm>
#include <cstdio>

namespace orv::utf8 {
namespace {

// Hands each character of the text, as its own bytes, to `visit`; a sequence cut short by the
// end of the text counts as one character.
template <class Visit>
void forEachChar(std::string_view text, Visit&& visit) {
    // sequenceLength gives at least 1, so the loop moves on even over stray bytes.
    for (std::size_t at = 0; at < text.size();) {
        std::size_t len =
            static_cast<std::size_t>(sequenceLength(static_cast<unsigned char>(text[at])));
        // With E4 B8 at the very end, the lead announces 3 bytes but 2 are left, so the character
        // is those 2.
        if (at + len > text.size()) len = text.size() - at;
        visit(text.substr(at, len));
        at += len;
    }
}

}  // namespace

std::vector<std::string_view> chars(std::string_view text) {
    std::vector<std::string_view> out;
    forEachChar(text, [&](std::string_view ch) { out.push_back(ch); });
    return out;
}

std::string_view charAt(std::string_view text, int i) {
    if (i < 1) return {};
    int n = 0;
    // Walks the text itself, because a forEachChar visitor could not stop at character i.
    for (std::size_t at = 0; at < text.size();) {
        std::size_t len =
            static_cast<std::size_t>(sequenceLength(static_cast<unsigned char>(text[at])));
        if (at + len > text.size()) len = text.size() - at;
        if (++n == i) return text.substr(at, len);
        at += len;
    }
    return {};
}

std::string_view firstChar(std::string_view text) {
    return charAt(text, 1);
}

// Reads from the front, as the lead bytes decide where characters begin; an empty text gives an
// empty view.
std::string_view lastChar(std::string_view text) {
    std::string_view last;
    forEachChar(text, [&](std::string_view ch) { last = ch; });
    return last;
}

int length(std::string_view text) {
    int n = 0;
    forEachChar(text, [&](std::string_view) { ++n; });
    return n;
}

int multiByteCount(std::string_view text) {
    int n = 0;
    forEachChar(text, [&](std::string_view ch) { n += ch.size() > 1 ? 1 : 0; });
    return n;
}

std::string dropLast(std::string_view text) {
    const auto last = lastChar(text);
    return std::string(text.substr(0, text.size() - last.size()));
}

namespace {

// C1 controls are U+0080-U+009F, written in UTF-8 as C2 80 to C2 9F.
bool isC1(std::string_view ch) {
    // The size test comes first, since a C2 cut off by the end of the text has no second byte. C2
    // A9 is two bytes as well, but A9 lies above 9F, so it is no control.
    return ch.size() == 2 && static_cast<unsigned char>(ch[0]) == 0xC2 &&
           static_cast<unsigned char>(ch[1]) >= 0x80 && static_cast<unsigned char>(ch[1]) <= 0x9F;
}

bool isC0OrDelete(std::string_view ch) {
    // Reads the first byte before testing the size, so ch must not be empty; forEachChar never
    // hands over an empty one.
    const auto byte = static_cast<unsigned char>(ch[0]);
    return ch.size() == 1 && (byte < 0x20 || byte == 0x7F);
}

// Holds only for characters that isC0OrDelete or isC1 has accepted.
char32_t controlCode(std::string_view ch) {
    if (ch.size() == 1) return static_cast<unsigned char>(ch[0]);
    return static_cast<unsigned char>(ch[1]);  // C2 xx is U+00xx
}

}  // namespace

bool mayHoldControlCharacter(std::string_view text, bool lineEndsAllowed) {
    return std::ranges::any_of(text, [lineEndsAllowed](char c) {
        const auto byte = static_cast<unsigned char>(c);
        if (lineEndsAllowed && (c == '\n' || c == '\r')) return false;
        // C2 also starts printable characters such as U+00A9, so true only means that a closer
        // look is needed.
        return byte < 0x20 || byte == 0x7F || byte == 0xC2;
    });
}

std::optional<ControlCharacter> firstControlCharacter(std::string_view text) {
    // Most texts hold none: one pass over the bytes tells so before the characters are read.
    if (!mayHoldControlCharacter(text, false)) return std::nullopt;
    std::optional<ControlCharacter> found;
    std::size_t offset = 0;
    forEachChar(text, [&](std::string_view ch) {
        // The walk runs to the end, so !found keeps the first hit. The offset grows after the test
        // and is still the start of ch: in "甲\n" the line feed is reported at 3.
        if (!found && (isC0OrDelete(ch) || isC1(ch)))
            found = ControlCharacter{controlCode(ch), offset};
        offset += ch.size();
    });
    return found;
}

std::string codePointName(char32_t code) {
    // At most eight hex digits, with "U+" and the closing zero, take 11 characters.
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
    return name;
}

std::string withControlsShown(std::string_view text) {
    // Line ends count as controls here too: "a\nb" becomes "a<U+000A>b". A text without controls
    // is copied unchanged.
    if (!firstControlCharacter(text)) return std::string(text);
    std::string out;
    forEachChar(text, [&](std::string_view ch) {
        if (isC0OrDelete(ch) || isC1(ch)) {
            out.append("<").append(codePointName(controlCode(ch))).append(">");
        } else {
            out += ch;
        }
    });
    return out;
}

}  // namespace orv::utf8
