#pragma once
// The program keeps its texts in UTF-8; these helpers count and cut them by characters.

#include <string>
#include <string_view>
#include <vector>

namespace orv::utf8 {

// Number of bytes of the character that starts with this byte (1 for a stray byte).
constexpr int sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

// The characters of a text, each as its own bytes.
std::vector<std::string_view> chars(std::string_view text);

// Character i (1-based), or empty past the end.
std::string_view charAt(std::string_view text, int i);

std::string_view firstChar(std::string_view text);
std::string_view lastChar(std::string_view text);
int length(std::string_view text);
// The characters of more than one byte (in Big5 these take two bytes, the others one).
int multiByteCount(std::string_view text);

// The text without its last character (empty stays empty).
std::string dropLast(std::string_view text);

}  // namespace orv::utf8
