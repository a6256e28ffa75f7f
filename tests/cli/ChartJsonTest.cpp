// The compact writer escapes texts itself, sixteen bytes at a time; what it writes must be what
// RapidJSON's writer makes of the same text byte by byte, wherever the bytes to escape fall.
// (RapidJSON's own sixteen-byte scan lets 0x1A..0x1F through unescaped where they fall in an
// aligned block, which JSON does not allow; its byte-by-byte writer escapes every byte below
// 0x20, and so does the compact writer.)

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <chrono>
#include <random>
#include <string>

#include "cli/CastSession.h"
#include "cli/ChartJson.h"
#include "support/TestData.h"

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

// The compact document writes its cells, star lists and BaZi window straight into its text;
// the indented one goes through the writer and the BaZi view. Both hold the same values.
TEST(ChartJson, TheCompactDocumentHoldsWhatTheIndentedOneHolds) {
    const CastSession session{test::dataFolder(), test::codec(), test::shippedNames()};
    ChartJsonWriter json;
    const std::string names[] = {"王小明", "", "A \"quoted\" \\ name", "歐陽 靜"};
    for (int i = 0; i < 120; ++i) {
        CastRequest r;
        const std::chrono::year_month_day date{
            std::chrono::sys_days{std::chrono::year{1901} / 2 / 1} + std::chrono::days{i * 449}};
        r.year = static_cast<int>(date.year());
        r.month = static_cast<int>(static_cast<unsigned>(date.month()));
        r.day = static_cast<int>(static_cast<unsigned>(date.day()));
        r.hourPeriod = 1 + i % 13;
        r.sex = i % 2 ? Sex::Male : Sex::Female;
        r.name = names[i % 4];
        r.source = i % 3 == 0 ? 1 : 0;
        r.view = i % 7;
        r.palace = 1 + i % 12;
        r.flying = i % 5 == 0;
        r.haveClock = true;
        r.atYear = 2026, r.atMonth = 12, r.atDay = 22, r.atHour = 10;
        const auto model = runCast(session, r, Clock{});
        ASSERT_TRUE(model.ok());
        rapidjson::Document compact, indented;
        compact.Parse(std::string(json.document(model.value(), JsonLayout::Compact)).c_str());
        indented.Parse(std::string(json.document(model.value(), JsonLayout::Indented)).c_str());
        ASSERT_FALSE(compact.HasParseError() || indented.HasParseError()) << i;
        EXPECT_TRUE(compact == indented) << "chart " << i;
    }
}

}  // namespace
}  // namespace orv
