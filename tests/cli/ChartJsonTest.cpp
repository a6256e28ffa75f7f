// The compact writer escapes texts itself, sixteen bytes at a time; what it writes must be what
// RapidJSON's writer makes of the same text byte by byte, wherever the bytes to escape fall.
// (RapidJSON's own sixteen-byte scan lets 0x1A..0x1F through unescaped where they fall in an
// aligned block, which JSON does not allow; its byte-by-byte writer escapes every byte below
// 0x20, and so does the compact writer.)

#include <gtest/gtest.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <random>
#include <string>

#include "cli/ChartJson.h"

namespace orv {
namespace {

// A writer with flags of its own is not the StringBuffer writer that RapidJSON's scan is made
// for: it writes byte by byte.
std::string rapidJsonString(const std::string& text) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer, rapidjson::UTF8<>, rapidjson::UTF8<>,
                      rapidjson::CrtAllocator, rapidjson::kWriteNanAndInfFlag>
        writer(buffer);
    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
    return {buffer.GetString(), buffer.GetSize()};
}

TEST(ChartJson, TextsAreEscapedAsRapidJsonEscapesThem) {
    ChartJsonWriter json;
    // Every byte alone, and every byte at each place of texts that span one to three blocks of
    // sixteen, between Chinese, ASCII and line breaks.
    for (int c = 0; c < 256; ++c) {
        const std::string one(1, static_cast<char>(c));
        ASSERT_EQ(std::string(json.text(one)), rapidJsonString(one)) << c;
    }
    const std::string filler = "天機 廟\r\n紫微\"x\\";
    std::mt19937 random(20261222);
    for (int length = 1; length <= 48; ++length) {
        for (int at = 0; at < length; ++at) {
            std::string text;
            while (static_cast<int>(text.size()) < length) text += filler[random() % filler.size()];
            text.resize(static_cast<std::size_t>(length));
            text[static_cast<std::size_t>(at)] = static_cast<char>(random() % 256);
            ASSERT_EQ(std::string(json.text(text)), rapidJsonString(text))
                << "length " << length << ", at " << at;
        }
    }
}

}  // namespace
}  // namespace orv
