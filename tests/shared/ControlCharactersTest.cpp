/*
 * Checks how control characters in UTF-8 text are found, with code and position, and how they are
 * made visible for messages.
 */
#include <gtest/gtest.h>

#include "shared/Utf8.h"

namespace orv {
namespace {

// Offsets count bytes, not characters: 王 takes three, so what follows it stands at 3. C2 85 is one
// character, 2 * 64 + 5 = 0x85, found at its first byte.
TEST(ControlCharacters, C0DeleteAndC1AreFoundWhereTheyStand) {
    struct Case {
        std::string text;
        char32_t code;
        std::size_t offset;
    };
    const Case cases[] = {
        {"王\n小明", 0x0A, 3}, {"\x1B[2J", 0x1B, 0},      {std::string("a\0b", 3), 0x00, 1},
        {"王\x7F", 0x7F, 3},   {"小\xC2\x85明", 0x85, 3}, {"明\xC2\x9F", 0x9F, 3},
    };
    for (const Case& c : cases) {
        const auto found = utf8::firstControlCharacter(c.text);
        ASSERT_TRUE(found.has_value()) << c.text;
        EXPECT_EQ(found->code, c.code) << c.text;
        EXPECT_EQ(found->offset, c.offset) << c.text;
    }
}

TEST(ControlCharacters, PrintableTextsHaveNone) {
    // U+00A0 (C2 A0) follows the C1 block and U+0100 starts with C4: neither is a control.
    for (const std::string text : {"王小明", "Ann Lee", "\xC2\xA0", "\xC4\x80", "堃喆", ""}) {
        EXPECT_FALSE(utf8::firstControlCharacter(text).has_value()) << text;
    }
}

TEST(ControlCharacters, AreShownByTheirCodePoints) {
    // Only the escape character is replaced; the printable "[1m" after it stays.
    EXPECT_EQ(utf8::withControlsShown("王\n\x1B[1m"), "王<U+000A><U+001B>[1m");
    EXPECT_EQ(utf8::withControlsShown("小\xC2\x85"), "小<U+0085>");
    EXPECT_EQ(utf8::withControlsShown("王小明"), "王小明");
    EXPECT_EQ(utf8::codePointName(0x7F), "U+007F");
}

}  // namespace
}  // namespace orv
