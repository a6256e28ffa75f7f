// The names file: lines and fields split at ".", the hour-period labels, the shipped names, and
// files that do not fit the table.

#include <gtest/gtest.h>

#include <string>

#include "engine/Names.h"
#include "support/TestData.h"

namespace orv::test {
namespace {

// Texts of the fixtures are written in UTF-8 here and stored in Big5, as the file is.
std::string big5(const std::string& utf8) {
    // The value is taken without a check, so a text passed here must be one that Big5 can hold.
    return codec().encode(utf8).value();
}

NamesFile load(const std::string& bytes) {
    return parseNamesFile(bytes, codec());
}

// Neither line carries a line end, so each test adds its own: CR LF, a bare LF, a further dot or
// nothing at all.
const std::string kStemLine = "甲.乙.丙.丁.戊.己.庚.辛.壬.癸";
const std::string kBranchLine = "子.丑.寅.卯.辰.巳.午.未.申.酉.戌.亥";

TEST(NamesFile, FieldsOfALineFillItsRowFromOne) {
    const NamesFile file = load(big5(kStemLine + "\r\n"));
    EXPECT_TRUE(file.problems.empty());
    EXPECT_EQ(file.names.NamesTable(1, 1), "甲");
    EXPECT_EQ(file.names.NamesTable(1, 10), "癸");
    // A row is fifty fields wide; those the line does not reach read as empty text.
    for (int k = 11; k <= 50; ++k) EXPECT_EQ(file.names.NamesTable(1, k), "") << k;
    EXPECT_EQ(file.names.stem(3), "丙");
}

TEST(NamesFile, EmptyLineStillCountsAsALine) {
    const std::string text =
        kStemLine + "\r\n" + kBranchLine + "\r\n命宮\r\n紫微.天機\r\n\r\n台輔.封誥\r\n長生\r\n";
    const NamesFile file = load(big5(text));
    EXPECT_TRUE(file.problems.empty());
    for (int k = 15; k <= 28; ++k) EXPECT_EQ(file.names.star(k), "") << "star " << k;
    for (int k = 1; k <= 50; ++k) EXPECT_EQ(file.names.NamesTable(5, k), "") << k;
    EXPECT_EQ(file.names.NamesTable(6, 1), "台輔");
    EXPECT_EQ(file.names.star(29), "台輔");
    EXPECT_EQ(file.names.star(30), "封誥");
    EXPECT_EQ(file.names.star(63), "長生");
    EXPECT_EQ(file.names.star(2), "天機");
}

TEST(NamesFile, DotsMakeEmptyFields) {
    // Two dots in a row keep the place between them: 丙 stays field 3 and does not slide into field
    // 2.
    const NamesFile file = load(big5(kStemLine + "\r\n" + kBranchLine + ".\r\n甲..丙\r\n"));
    EXPECT_TRUE(file.problems.empty());
    EXPECT_EQ(file.names.NamesTable(2, 12), "亥");
    EXPECT_EQ(file.names.NamesTable(2, 13), "");  // the trailing dot's empty field
    EXPECT_EQ(file.names.NamesTable(3, 1), "甲");
    EXPECT_EQ(file.names.NamesTable(3, 2), "");
    EXPECT_EQ(file.names.NamesTable(3, 3), "丙");
}

TEST(NamesFile, BareLineFeedsAndNoFinalLineEnd) {
    // A lone LF has to end a line, or both lists would run together in row 1; the last line counts
    // although nothing ends it.
    const NamesFile file = load(big5(kStemLine + "\n" + kBranchLine));
    EXPECT_EQ(file.names.NamesTable(1, 10), "癸");
    EXPECT_EQ(file.names.NamesTable(2, 12), "亥");
    EXPECT_EQ(file.names.branch(1), "子");
}

TEST(NamesFile, HourNamesAreTheThirteenPeriodLabels) {
    // The 子 period is split at midnight into an early and a late half, which makes thirteen labels
    // of twelve branches. One-character names carry two blanks so that the brackets line up with
    // the two-character ones.
    const char* const expected[] = {
        "早子(00:00-00:59)", "丑  (01:00-02:59)", "寅  (03:00-04:59)", "卯  (05:00-06:59)",
        "辰  (07:00-08:59)", "巳  (09:00-10:59)", "午  (11:00-12:59)", "未  (13:00-14:59)",
        "申  (15:00-16:59)", "酉  (17:00-18:59)", "戌  (19:00-20:59)", "亥  (21:00-22:59)",
        "晚子(23:00-23:59)",
    };
    // Filled even when the names file is empty.
    const NamesFile file = load("");
    for (int s = 1; s <= 13; ++s) EXPECT_EQ(file.names.HourNames(s), expected[s - 1]) << s;
    EXPECT_EQ(hourNames(), file.names.HourNames);
}

// The shipped names match the stars that the placement rules put on the chart.
TEST(NamesFile, ShippedNamesNameEveryNumber) {
    const Names& names = shippedNames();
    EXPECT_EQ(names.stem(1), "甲");
    EXPECT_EQ(names.stem(10), "癸");
    EXPECT_EQ(names.branch(1), "子");
    EXPECT_EQ(names.branch(12), "亥");
    EXPECT_EQ(names.palace(1), "命宮");
    EXPECT_EQ(names.palace(12), "父母");
    // Many samples are neighbours, such as 14 and 15, 62 and 63 or 86 and 87, so a group of stars
    // read one field off shows at its edge.
    const struct {
        int star;
        const char* name;
    } stars[] = {
        {1, "紫微"},  {7, "天府"},  {14, "破軍"}, {15, "祿存"}, {18, "右弼"}, {24, "鈴星"},
        {27, "地空"}, {28, "地劫"}, {29, "台輔"}, {35, "天月"}, {38, "八座"}, {41, "天官"},
        {44, "天虛"}, {45, "天哭"}, {57, "天壽"}, {62, "空亡"}, {63, "長生"}, {74, "養"},
        {75, "博士"}, {86, "官府"}, {87, "將星"}, {98, "亡神"}, {99, "歲建"}, {110, "病符"},
    };
    for (const auto& s : stars) EXPECT_EQ(names.star(s.star), s.name) << "star " << s.star;
    // This finds gaps among the stars not sampled above, but does not check their spelling.
    for (int k = 1; k <= 110; ++k) EXPECT_FALSE(names.star(k).empty()) << "star " << k;
    EXPECT_EQ(names.NamesTable(10, 1), "化祿");
    EXPECT_EQ(names.NamesTable(10, 4), "化忌");
    // Row 11 goes by element number, not bureau number: entry 1 is 木 with bureau 3, entry 5 is 水
    // with bureau 2, the same pairs bureauNumber gives.
    EXPECT_EQ(names.NamesTable(11, 1), "木三局");
    EXPECT_EQ(names.NamesTable(11, 5), "水二局");
}

TEST(NamesFile, LookupsOffTheTableAreEmpty) {
    // The shipped table is well filled, so an empty answer here does not come from a table without
    // names.
    const Names& names = shippedNames();
    EXPECT_EQ(names.star(0), "");
    EXPECT_EQ(names.star(111), "");
    EXPECT_EQ(names.star(-1), "");
    EXPECT_EQ(names.stem(0), "");
    EXPECT_EQ(names.branch(13), "");
    EXPECT_EQ(names.palace(51), "");
    EXPECT_EQ(names.field(16, 1), "");
    EXPECT_EQ(names.field(1, 51), "");
}

// Lines past the fifteenth and fields past the fiftieth are left out, each reported with its
// line, and nothing else of the file is lost.
TEST(NamesFile, LinesAndFieldsBeyondTheTableAreLeftOutAndReported) {
    std::string text;
    for (int line = 1; line <= 18; ++line) text += "L" + std::to_string(line) + "\r\n";
    const NamesFile lines = load(text);
    EXPECT_EQ(lines.names.NamesTable(15, 1), "L15");
    ASSERT_EQ(lines.problems.size(), 3u);
    EXPECT_EQ(lines.problems[0].line, 16);
    EXPECT_EQ(lines.problems[2].line, 18);

    std::string wide;
    // Each field holds its own number, so a value read back tells which field it came from.
    for (int k = 1; k <= 60; ++k) wide += (k > 1 ? "." : "") + std::to_string(k);
    const NamesFile fields = load("x\r\n" + wide + "\r\n");
    EXPECT_EQ(fields.names.NamesTable(2, 1), "1");
    EXPECT_EQ(fields.names.NamesTable(2, 50), "50");
    // Fields 51 to 60 share one report for their line, whereas surplus lines are reported one by
    // one.
    ASSERT_EQ(fields.problems.size(), 1u);
    EXPECT_EQ(fields.problems[0].line, 2);
}

// A field that is not Big5 stays empty; the other fields of its line are read.
TEST(NamesFile, FieldsThatAreNotBig5StayEmptyAndAreReported) {
    // The bad bytes are written raw. A4 opens a two-byte character, but the dot after it cannot be
    // its second byte and must still split the fields, or 丙 would not be field 3.
    const std::string bytes = big5("甲") + ".\xA4." + big5("丙") + "\r\n\xFF\xFF." + big5("丑") +
                              "\r\n" + big5("命宮") + "\xA4";
    const NamesFile file = load(bytes);
    EXPECT_EQ(file.names.NamesTable(1, 1), "甲");
    EXPECT_EQ(file.names.NamesTable(1, 2), "");
    EXPECT_EQ(file.names.NamesTable(1, 3), "丙");
    EXPECT_EQ(file.names.NamesTable(2, 1), "");
    EXPECT_EQ(file.names.NamesTable(2, 2), "丑");
    // The stray byte at the end costs the whole field, including the valid 命宮 before it.
    EXPECT_EQ(file.names.NamesTable(3, 1), "");
    ASSERT_EQ(file.problems.size(), 3u);
    EXPECT_EQ(file.problems[0].line, 1);
    EXPECT_EQ(file.problems[1].line, 2);
    EXPECT_EQ(file.problems[2].line, 3);
}

}  // namespace
}  // namespace orv::test
