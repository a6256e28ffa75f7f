/*
 * Walks UTF-8 text from the front, taking each character's length from its first byte alone; the
 * bytes that follow are not checked. The functions that return views point into the caller's text,
 * which must outlive them, while dropLast() returns a copy of its own.
 */
#include "shared/Utf8.h"

namespace orv::utf8 {
namespace {

// Hands each character of the text, as its own bytes, to `visit`; a sequence cut short by the
// end of the text counts as one character.
template <class Visit>
void forEachChar(std::string_view text, Visit&& visit) {
    for (std::size_t at = 0; at < text.size();) {
        std::size_t len =
            static_cast<std::size_t>(sequenceLength(static_cast<unsigned char>(text[at])));
        // Without this cut a truncated last character would be counted beyond the end of the text.
        // The length is at least 1, so the loop moves on even over stray bytes.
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

// Has its own loop so that it can stop at character i. Each call starts again from the front, so
// chars() is cheaper for visiting a whole text.
std::string_view charAt(std::string_view text, int i) {
    if (i < 1) return {};
    int n = 0;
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

// Keeps overwriting the view until the walk ends; an empty text leaves it empty.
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

// Cuts by the byte size of the last character: "A男" has 4 bytes, 男 takes 3, and "A" remains.
std::string dropLast(std::string_view text) {
    const auto last = lastChar(text);
    return std::string(text.substr(0, text.size() - last.size()));
}

}  // namespace orv::utf8
