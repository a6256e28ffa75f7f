// Conversion between the program's UTF-8 texts and the Big5 bytes of the data files.

#include <gtest/gtest.h>

#include <string>

#include "cp950/Cp950.h"
#include "cp950/TextFile.h"
#include "support/TestData.h"

namespace orv::test {
namespace {

// Each pair is checked both ways, so a table that is right in one direction only would fail. ASCII
// text keeps its bytes, and an empty text gives empty bytes rather than an error.
TEST(Cp950, KnownBytes) {
    struct Case {
        const char* text;
        std::string bytes;
    };
    const Case cases[] = {
        {"一", "\xA4\x40"}, {"乙", "\xA4\x41"},   {"　", "\xA1\x40"},  // the ideographic space
        {"€", "\xA3\xE1"},  {"碁", "\xF9\xD6"},  // ETEN characters that code page 950 carries
        {"裏", "\xF9\xD8"}, {"Mia 01", "Mia 01"}, {"", ""},
    };
    for (const Case& c : cases) {
        const auto encoded = codec().encode(c.text);
        ASSERT_TRUE(encoded.ok()) << c.text << ": " << encoded.error();
        EXPECT_EQ(encoded.value(), c.bytes) << c.text;
        const auto decoded = codec().decode(c.bytes);
        ASSERT_TRUE(decoded.ok()) << c.text;
        EXPECT_EQ(decoded.value(), c.text);
    }
}

TEST(Cp950, RealNamesRoundTrip) {
    const char* const names[] = {
        "王小明",
        "張三",
        "陳美玲",
        "歐陽修",
        "紫微",
        "廉貞",
        "祿存",
        "擎羊",
        "陀羅",
        "蜚廉",
        "弔客",
        "化祿.化權.化科.化忌",
        "早子(00:00-00:59)",
        "陰曆  西元",
        "木三局",
    };
    for (const char* name : names) {
        const auto bytes = codec().encode(name);
        ASSERT_TRUE(bytes.ok()) << name << ": " << bytes.error();
        // This holds because each name in the list has at least one Chinese character. A purely
        // ASCII name encodes to itself and would fail here.
        EXPECT_NE(bytes.value(), name);  // stored as Big5, not as UTF-8
        const auto back = codec().decode(bytes.value());
        ASSERT_TRUE(back.ok()) << name;
        EXPECT_EQ(back.value(), name);
    }
}

// Every name the program ships comes back byte for byte.
TEST(Cp950, ShippedNamesFileRoundTrips) {
    const auto bytes = readFileBytes(dataFolder() / "ProperN");
    ASSERT_TRUE(bytes.ok()) << bytes.error();
    const auto text = codec().decode(bytes.value());
    ASSERT_TRUE(text.ok()) << text.error();
    EXPECT_NE(text.value().find("紫微"), std::string::npos);
    // Starting from the bytes is the stricter round trip: two Big5 codes that decode to one
    // character could not both come back as they were.
    const auto again = codec().encode(text.value());
    ASSERT_TRUE(again.ok()) << again.error();
    EXPECT_EQ(again.value(), bytes.value());
}

// A character that code page 950 cannot hold is refused, and the message names it.
TEST(Cp950, RefusesWhatCodePage950CannotHold) {
    struct Case {
        const char* text;
        const char* culprit;
    };
    const Case cases[] = {
        {"𠀋", "𠀋"}, {"😀", "😀"}, {"王😀明", "😀"}, {"紫微𠀋天機", "𠀋"}, {"abc😀", "😀"},
    };
    for (const Case& c : cases) {
        const auto encoded = codec().encode(c.text);
        ASSERT_FALSE(encoded.ok()) << c.text;
        // The brackets are part of what is searched for, so the message has to single out the
        // character. Quoting the whole of 王😀明 would not pass, as that gives 「王😀明」 and not 「😀」.
        EXPECT_NE(encoded.error().find(std::string("「") + c.culprit + "」"), std::string::npos)
            << encoded.error();
    }
}

// The C library's converter drops the tag characters (U+E0000-U+E007F) without a word, so a
// name with one would be stored as another name: the text comes back whole or is refused,
// naming the character by its code point, since it shows as nothing.
TEST(Cp950, RefusesACharacterTheConverterWouldDropSilently) {
    struct Case {
        std::string text;
        const char* codePoint;
    };
    const Case cases[] = {
        {"王\U000E0027小明", "U+E0027"},
        {"\U000E0001", "U+E0001"},
        {"abc\U000E007F", "U+E007F"},
        {"紫微\U000E0041天機\U000E0042", "U+E0041"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codePoint);
        const auto encoded = codec().encode(c.text);
        ASSERT_FALSE(encoded.ok()) << "stored as " << encoded.value().size() << " bytes";
        EXPECT_NE(encoded.error().find(c.codePoint), std::string::npos) << encoded.error();
    }
    // Text around such a character is still held as it was.
    EXPECT_EQ(codec().decode(codec().encode("王小明").value()).value(), "王小明");
}

TEST(Cp950, RefusesBytesThatAreNotBig5) {
    // The cases cover a lead byte with nothing after it, alone or following good text, and pairs
    // that stand for no character. In the last one, A4 40 is a whole 一 and the final A4 is cut
    // short.
    for (const std::string bytes : {"\xA4", "\xFF\xFF", "\xFE\xFE", "abc\xA4", "\xA4\x40\xA4"}) {
        const auto decoded = codec().decode(bytes);
        EXPECT_FALSE(decoded.ok()) << "bytes of length " << bytes.size();
        EXPECT_FALSE(decoded.error().empty());
    }
    // The refusal leaves the codec usable.
    EXPECT_EQ(codec().decode("\xA4\x40").value(), "一");
}

// The width is the number of Big5 bytes a character takes, and 0 means that code page 950 cannot
// hold it.
TEST(Cp950, ByteWidth) {
    EXPECT_EQ(codec().byteWidth("a"), 1);
    EXPECT_EQ(codec().byteWidth(" "), 1);
    EXPECT_EQ(codec().byteWidth("紫"), 2);
    EXPECT_EQ(codec().byteWidth("　"), 2);
    EXPECT_EQ(codec().byteWidth("😀"), 0);
    EXPECT_EQ(codec().byteWidth("𠀋"), 0);
}

}  // namespace
}  // namespace orv::test
