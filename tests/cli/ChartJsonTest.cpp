// What orvane-cast writes is JSON whatever a text holds, and both layouts say the same.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "casting/CastSession.h"
#include "cli/ChartJson.h"
#include "support/TestData.h"

namespace orv {
namespace {

// A text between quotes, as a document holds it, read back by RapidJSON's parser.
std::optional<std::string> readBack(std::string_view json) {
    rapidjson::Document doc;
    std::string array(1, '[');
    (array += json) += ']';
    doc.Parse(array.c_str(), array.size());
    if (doc.HasParseError() || !doc.IsArray() || doc.Size() != 1 || !doc[0].IsString()) {
        return std::nullopt;
    }
    return std::string(doc[0].GetString(), doc[0].GetStringLength());
}

bool holdsAControlByte(std::string_view json) {
    return std::any_of(json.begin(), json.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

TEST(ChartJson, EveryTextIsWrittenAsJsonWhereverItsBytesToEscapeFall) {
    ChartJsonWriter json;
    // Every byte below 0x80 alone, and at each place of texts that span one to three blocks of
    // sixteen bytes, between Chinese, ASCII and line breaks.
    std::vector<std::string> texts;
    for (int c = 0; c < 0x80; ++c) texts.emplace_back(1, static_cast<char>(c));
    const std::string filler = "天機 廟\r\n紫微\"x\\";
    std::mt19937 random(20261222);
    for (int length = 1; length <= 48; ++length) {
        for (int at = 0; at < length; ++at) {
            std::string text;
            while (static_cast<int>(text.size()) < length) text += filler[random() % filler.size()];
            text.resize(static_cast<std::size_t>(length));
            text[static_cast<std::size_t>(at)] = static_cast<char>(0x1A + random() % 6);
            texts.push_back(text);
        }
    }
    for (const std::string& text : texts) {
        const std::string written(json.text(text));
        EXPECT_FALSE(holdsAControlByte(written)) << written;
        EXPECT_EQ(readBack(written), text) << written;
    }
}

// The compact document and the indented one hold the same values.
TEST(ChartJson, TheCompactDocumentHoldsWhatTheIndentedOneHolds) {
    const CastSession session{test::dataFolder(), test::codec(), test::shippedNames()};
    ChartJsonWriter json;
    // The name is in the record, the caption and a label of the window: a control byte in it is
    // escaped in all three.
    const std::string names[] = {"王小明", "", "A \"quoted\" \\ name", "歐陽\x1b靜"};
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
        const std::string compactText(json.document(model.value(), JsonLayout::Compact));
        EXPECT_FALSE(holdsAControlByte(compactText)) << "chart " << i;
        const std::string indentedText(json.document(model.value(), JsonLayout::Indented));
        compact.Parse(compactText.data(), compactText.size());
        indented.Parse(indentedText.data(), indentedText.size());
        ASSERT_FALSE(compact.HasParseError() || indented.HasParseError()) << i;
        EXPECT_TRUE(compact == indented) << "chart " << i;
    }
}

}  // namespace
}  // namespace orv
