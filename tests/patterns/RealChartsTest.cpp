// One real chart per pattern row: the row's text must appear in the right output of the view
// given (life branch L, and the stem whose transformations are painted). The dates were found
// by RealChartSearch.cpp; all of them are natal views (L the life palace, the year stem).

#include <gtest/gtest.h>

#include <string>

#include "patterns/PatternFixtures.h"
#include "support/TestData.h"

namespace orv::test {
namespace {

struct RealCase {
    int row;
    const char* text;
    int year, month, day, hour, sex;  // hour period 1..13; sex 1 male, 0 female
    int L, stem;
};

// clang-format off
const RealCase kRealCases[] = {
    {1, "紫府同宮", 1903, 3, 30, 3, 1, 3, 10},
    {2, "紫府朝垣", 1901, 1, 3, 11, 1, 3, 7},
    {3, "天府朝垣", 1903, 9, 2, 11, 1, 11, 10},
    {4, "君臣慶會", 1901, 1, 5, 7, 1, 7, 7},
    {5, "府相朝垣", 1901, 1, 2, 2, 1, 12, 7},
    {6, "機月同梁", 1901, 1, 4, 3, 1, 11, 7},
    {7, "機梁加會", 1901, 1, 6, 9, 1, 5, 7},
    {8, "文梁振紀", 1901, 1, 8, 11, 1, 3, 7},
    {9, "巨日同宮", 1901, 1, 10, 5, 1, 9, 7},
    {10, "金燦光輝", 1901, 1, 6, 7, 1, 7, 7},
    {11, "日照雷門", 1901, 1, 3, 10, 1, 4, 7},
    {12, "陽梁昌(曲)祿", 1901, 1, 1, 13, 1, 1, 7},
    {13, "明珠出海", 1901, 1, 5, 6, 1, 8, 7},
    {14, "月朗天門", 1901, 1, 3, 2, 1, 12, 7},
    {15, "日月並明", 1901, 1, 4, 12, 1, 2, 7},
    {16, "日月同宮", 1901, 1, 8, 12, 1, 2, 7},
    {17, "月生滄海", 1901, 1, 13, 13, 1, 1, 7},
    {18, "壽星入廟", 1901, 1, 25, 8, 1, 7, 7},
    {19, "英星入廟", 1901, 1, 1, 1, 1, 1, 7},
    {20, "石中隱玉", 1901, 1, 11, 13, 1, 1, 7},
    {21, "七殺朝斗", 1901, 1, 1, 7, 1, 7, 7},
    {22, "七殺仰斗", 1901, 1, 1, 11, 1, 3, 7},
    {23, "馬頭帶箭", 1906, 2, 23, 10, 1, 7, 3},
    {24, "馬頭帶箭", 1906, 2, 27, 10, 1, 7, 3},
    {25, "巨機同臨", 1901, 1, 5, 10, 1, 4, 7},
    {26, "天乙拱命", 1901, 1, 1, 6, 1, 8, 7},
    {27, "三奇加會", 1901, 2, 20, 3, 1, 1, 8},
    {28, "權祿巡逢", 1901, 2, 21, 7, 1, 9, 8},
    {29, "科權祿夾", 1901, 1, 12, 6, 1, 8, 7},
    {30, "雙祿夾命", 1901, 1, 6, 6, 1, 8, 7},
    {31, "左右同宮", 1901, 5, 18, 11, 1, 8, 8},
    {32, "文桂文華", 1901, 4, 19, 4, 1, 2, 8},
    {33, "貪武同行", 1901, 1, 12, 6, 1, 8, 7},
    {34, "三合火貪", 1901, 1, 1, 3, 1, 11, 7},
    {35, "三合鈴貪", 1901, 1, 4, 10, 1, 4, 7},
    {36, "紫府夾命", 1901, 1, 2, 5, 1, 9, 7},
    {37, "日月夾命", 1901, 1, 2, 12, 1, 2, 7},
    {38, "左右夾命", 1901, 1, 1, 12, 1, 2, 7},
    {39, "昌曲夾命", 1901, 9, 13, 3, 1, 8, 8},
    {40, "魁鉞夾命", 1902, 2, 5, 10, 1, 5, 9},
    {41, "廉貞文武", 1901, 2, 19, 10, 1, 6, 8},
    {42, "權煞入廟", 1901, 1, 1, 6, 1, 8, 7},
    {43, "雄宿朝垣", 1901, 1, 25, 6, 1, 9, 7},
    {44, "輔拱文星", 1901, 10, 12, 3, 1, 9, 8},
    {45, "祿文拱命", 1901, 1, 1, 5, 1, 9, 7},
    {46, "祿合鴛鴦", 1901, 1, 10, 5, 1, 9, 7},
    {47, "雙祿朝垣", 1901, 1, 1, 9, 1, 5, 7},
    {48, "祿馬佩印", 1904, 2, 16, 13, 1, 3, 1},
    {49, "祿馬交馳", 1901, 1, 1, 5, 1, 9, 7},
    {50, "丹墀桂墀", 1901, 1, 4, 9, 1, 5, 7},
    {51, "甲第登庸", 1901, 2, 20, 6, 1, 10, 8},
    {52, "科名會祿", 1901, 1, 3, 2, 1, 12, 7},
    {53, "極向離明", 1901, 1, 5, 7, 1, 7, 7},
    {54, "化星返貴", 1901, 2, 16, 10, 1, 5, 8},
    {55, "武曲守垣", 1901, 1, 7, 3, 1, 11, 7},
    {56, "日月照壁", 1901, 1, 2, 9, 1, 5, 7},
    {57, "財祿夾馬", 1903, 2, 8, 10, 1, 6, 10},
    {58, "明祿暗祿", 1901, 1, 4, 5, 1, 9, 7},
    {59, "科明祿暗", 1901, 1, 24, 9, 1, 6, 7},
    {60, "命無正曜", 1901, 1, 1, 4, 1, 10, 7},
    {61, "極居卯酉", 1901, 1, 4, 10, 1, 4, 7},
    {62, "殺拱廉貞", 1901, 1, 6, 8, 1, 6, 7},
    {63, "巨逢四煞", 1901, 1, 1, 9, 1, 5, 7},
    {64, "馬頭帶劍", 1901, 1, 1, 4, 1, 10, 7},
    {65, "命裏逢空", 1901, 10, 2, 6, 1, 5, 8},
    {66, "天梁拱月", 1901, 2, 12, 10, 1, 5, 8},
    {67, "文星遇夾", 1901, 10, 12, 6, 1, 6, 8},
    {68, "文星失位", 1901, 1, 1, 3, 1, 11, 7},
    {69, "科星煞湊(逢破)", 1901, 1, 3, 2, 1, 12, 7},
    {70, "魁鉞凶沖", 1901, 1, 1, 6, 1, 8, 7},
    {71, "武貪守身", 1901, 4, 20, 4, 1, 2, 8},
    {72, "巨機化酉", 1901, 10, 18, 2, 1, 10, 8},
    {73, "刑囚夾印", 1902, 2, 20, 3, 1, 1, 9},
    {74, "月同遇煞", 1901, 1, 29, 2, 1, 1, 7},
    {75, "馬落空亡", 1901, 11, 10, 13, 1, 12, 8},
    // 76 "梁馬飄蕩": no chart from 1901 to 2049 (nor any chart: see Patterns.Row76NeverHolds)
    {77, "祿逢兩煞", 1901, 1, 6, 7, 1, 7, 7},
    {78, "日月反背", 1901, 1, 1, 13, 1, 1, 7},
    {79, "財與囚仇", 1901, 1, 3, 3, 1, 11, 7},
    {80, "一生孤貧", 1901, 1, 16, 10, 1, 4, 7},
    {81, "羊陀夾忌", 1901, 1, 14, 5, 1, 9, 7},
    {82, "火鈴夾命", 1902, 2, 7, 13, 1, 3, 9},
    {83, "劫空夾命", 1901, 1, 1, 2, 1, 12, 7},
};
// clang-format on

TEST(PatternsOnRealCharts, EveryRowHoldsOnItsChart) {
    for (const RealCase& c : kRealCases) {
        SCOPED_TRACE("row " + std::to_string(c.row) + " " + c.text);
        const ChartRecord chart = castOf(c.year, c.month, c.day, c.hour, c.sex);
        const OneBased<int, 4> four = fourPalaceOf(chart, c.stem);
        const PatternTexts texts = findPatterns(chart, c.L, four);
        const bool auspicious = c.row <= kLastAuspiciousRow;
        const std::string& own = auspicious ? texts.GoodPatternText : texts.BadPatternText;
        const std::string& other = auspicious ? texts.BadPatternText : texts.GoodPatternText;
        const std::string entry = std::string(c.text) + std::string(PatternSeparator);
        EXPECT_NE(own.find(entry), std::string::npos) << own;
        EXPECT_EQ(other.find(entry), std::string::npos) << other;
        EXPECT_TRUE(fires(chart, c.L, four, c.row));
        EXPECT_EQ(patternRowText(c.row), c.text);
    }
}

// 1901-01-01 酉 (hour period 10), a man: life palace 卯 holding 天同 alone, year stem 庚.
// Nothing holds in the natal view; the view from 申 (紫微 天府 祿存 地劫 there) shows patterns,
// and which ones depends on the stem whose transformations are painted.
TEST(PatternsOnRealCharts, TheViewMovesThePatterns) {
    const ChartRecord chart = castOf(1901, 1, 1, 10, 1);
    ASSERT_EQ(chart.PalaceTable(1, 2), 4);
    ASSERT_EQ(chart.BirthInfo(1, 3), 7);
    EXPECT_EQ(findPatterns(chart, 4, fourPalaceOf(chart, 7)), PatternTexts{});

    const std::string sep{PatternSeparator};
    // 甲 (the stem of 申's palace): 化祿 廉貞 on 子 joins 祿存 in the group; 地劫 in 申 with
    // 火星 on 亥 (L+3) gives 祿逢兩煞; 地空 and 地劫 in the group keep 紫府同宮 away.
    EXPECT_EQ(findPatterns(chart, 9, fourPalaceOf(chart, 1)),
              (PatternTexts{"雙祿朝垣" + sep + "祿馬交馳" + sep, "祿逢兩煞" + sep}));
    // 庚: 化祿 太陽 on 巳, the 六合 partner of 申, where 祿存 stands.
    EXPECT_EQ(findPatterns(chart, 9, fourPalaceOf(chart, 7)),
              (PatternTexts{"祿馬交馳" + sep + "明祿暗祿" + sep, "祿逢兩煞" + sep}));
}

}  // namespace
}  // namespace orv::test
