#pragma once
// The program keeps its texts in UTF-8; these helpers count and cut them by characters.

#include <cstddef>
#include <optional>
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

// A control character (C0 U+0000-U+001F, DEL U+007F, C1 U+0080-U+009F) found in a text: what a
// name or any other text a person typed may never hold, since a line feed in it would forge
// lines of a text output and an ESC would reach the terminal.
struct ControlCharacter {
    char32_t code = 0;
    std::size_t offset = 0;  // byte offset of the character in the text
};
std::optional<ControlCharacter> firstControlCharacter(std::string_view text);

// False when the text surely holds no control character (but, where allowed, line feeds and
// carriage returns), found by one quick pass over its bytes: a byte below 0x20, DEL, or the
// lead byte 0xC2 that every C1 control starts with.
bool mayHoldControlCharacter(std::string_view text, bool lineEndsAllowed);

// "U+000A", as a message names a character.
std::string codePointName(char32_t code);

// The text with each control character written as its code point in angle brackets
// ("<U+001B>"), for texts that must never carry one raw to a terminal or a file.
std::string withControlsShown(std::string_view text);

}  // namespace orv::utf8
