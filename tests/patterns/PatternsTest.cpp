// Pattern rules on small made-up charts: only the stars a test places stand anywhere, so each
// case shows the one rule it is about.

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "patterns/PatternFixtures.h"
#include "shared/Numbering.h"
#include "support/TestData.h"

namespace orv::test {
namespace {

const std::string kSep{PatternSeparator};

// No star stands anywhere until placed. The body palace needs a real branch: with it and 武曲
// and 廉貞 all off the chart, 財與囚仇 would hold on the equal zeros.
struct Bare {
    ChartRecord chart;

    explicit Bare(int body = 5, int yearStem = 1, int hourBranch = 2) {
        chart.PalaceTable(13, 2) = body;
        chart.BirthInfo(1, 3) = yearStem;
        chart.BirthInfo(4, 4) = hourBranch;
    }
    Bare& star(int k, int branch, int level = 0) {
        chart.StarPos(k, 1) = branch;
        chart.StarPos(k, 2) = level;
        return *this;
    }
    Bare& stars(std::initializer_list<int> ks, int branch) {
        for (int k : ks) star(k, branch);
        return *this;
    }
};

OneBased<int, 4> four(int lu = 0, int quan = 0, int ke = 0, int ji = 0) {
    return OneBased<int, 4>({lu, quan, ke, ji});
}

int occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(Patterns, NothingHoldsLeavesBothTextsEmpty) {
    Bare bare;
    bare.star(13, 2);  // a main star in the life palace, or 命無正曜 would hold
    EXPECT_EQ(findPatterns(bare.chart, 2, four()), PatternTexts{});
    EXPECT_TRUE(firedPatternRows(bare.chart, 2, four()).empty());
}

TEST(Patterns, EveryNameIsFollowedByOneIdeographicSpace) {
    EXPECT_EQ(PatternSeparator, "\xE3\x80\x80");
    Bare bare(8);
    bare.stars({1, 7}, 3).star(15, 3);
    const PatternTexts texts = findPatterns(bare.chart, 3, four());
    EXPECT_EQ(texts.GoodPatternText, "紫府同宮" + kSep + "君臣慶會" + kSep);
    EXPECT_EQ(texts.BadPatternText, "");

    bare.star(13, 0).star(1, 0).star(7, 0);  // empty life palace, 擎羊 on 子
    bare.star(15, 0).star(25, 1);
    EXPECT_EQ(findPatterns(bare.chart, 1, four()).BadPatternText,
              "命無正曜" + kSep + "馬頭帶劍" + kSep);
}

// 紫府同宮 wants no star 23..28 in the group; 君臣慶會 also wants one of 15..22 there.
TEST(Patterns, ZiFuTogetherAndJunChenHangOnTheGroupCounts) {
    struct Case {
        int L;
        int goodStar, goodAt;  // star 0: none placed
        int badStar, badAt;
        std::vector<int> rows;  // of 1 and 4, those that hold
    };
    const Case cases[] = {
        {3, 0, 0, 0, 0, {1}},      // nothing else: 紫府同宮 alone
        {3, 21, 9, 0, 0, {1, 4}},  // 天魁 opposite
        {3, 15, 4, 0, 0, {1}},     // 祿存 beside the life palace is outside the group
        {3, 0, 0, 23, 7, {}},      // 火星 in a trine
        {3, 16, 3, 28, 11, {}},
        {3, 17, 7, 24, 2, {1, 4}},  // 鈴星 beside the life palace does not count
        {9, 22, 1, 0, 0, {1, 4}},
        {9, 22, 1, 27, 5, {}},  // L = 9: 地空 on 9 + 8 = 17 - 12 = 5
        {5, 0, 0, 0, 0, {}},    // 紫微 and 天府 on 辰 is not the pattern
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("L " + std::to_string(c.L) + " good " + std::to_string(c.goodStar) + " bad " +
                     std::to_string(c.badStar));
        Bare bare;
        bare.stars({1, 7}, c.L);
        if (c.goodStar) bare.star(c.goodStar, c.goodAt);
        if (c.badStar) bare.star(c.badStar, c.badAt);
        EXPECT_EQ(firedAmong(bare.chart, c.L, four(), {1, 4}), c.rows);
    }
}

TEST(Patterns, CountsVisitTheFourGroupBranchesWithWrapAround) {
    Bare bare;
    // L = 12: the group is 亥, 卯, 巳, 未 (12, 4, 6, 8).
    bare.star(15, 4).star(16, 6).star(17, 8).star(18, 12).star(19, 1).star(20, 11).star(21, 10);
    bare.star(23, 8).star(24, 2).star(27, 12).star(28, 3);
    EXPECT_EQ(countLifeGroup(bare.chart, 12, four(0, 0, 0, 6)), (LifeGroupCounts{4, 2, 1}));
    EXPECT_EQ(countLifeGroup(bare.chart, 12, four(0, 0, 0, 11)), (LifeGroupCounts{4, 2, 0}));
    // L = 1: the group is 子, 辰, 午, 申.
    EXPECT_EQ(countLifeGroup(bare.chart, 1, four(0, 0, 0, 7)), (LifeGroupCounts{1, 0, 1}));

    LifeGroupCounts counts{10, 20, 30};  // the two counters add to what they are given
    countGoodStars(bare.chart, 12, counts);
    countBadStars(bare.chart, 12, four(0, 0, 0, 12), counts);
    EXPECT_EQ(counts, (LifeGroupCounts{14, 22, 31}));
}

// A transformation that names no star is on no branch: in particular not on 亥, which a
// wrapped 0 would be.
TEST(Patterns, ATransformationNamingNoStarIsNowhere) {
    Bare bare;
    bare.star(15, 12).star(13, 12);
    EXPECT_EQ(countLifeGroup(bare.chart, 12, four()).GroupJiCount, 0);
    EXPECT_EQ(firedAmong(bare.chart, 12, four(), {27, 28, 29, 46, 47, 51, 52, 58, 59, 69, 81}),
              std::vector<int>{});
    EXPECT_TRUE(fires(bare.chart, 12, four(12, 12, 0, 12), 28));
    EXPECT_TRUE(fires(bare.chart, 12, four(0, 0, 0, 12), 81));
}

TEST(Patterns, NeighboursAndOffsetsWrapAroundTheTwelveBranches) {
    struct Case {
        const char* what;
        int L;
        std::vector<std::pair<int, int>> placed;  // star, branch
        OneBased<int, 4> f;
        int row;
        bool holds;
    };
    const Case cases[] = {
        {"紫府夾命 across 亥/子", 12, {{1, 1}, {7, 11}}, four(), 36, true},
        {"紫府夾命 on one side only", 12, {{1, 1}, {7, 2}}, four(), 36, false},
        {"日月照壁 nine on from 亥", 12, {{3, 9}, {8, 9}}, four(), 56, true},
        {"日月照壁 not the opposite", 12, {{3, 6}, {8, 6}}, four(), 56, false},
        {"劫空夾命 across 子/亥", 1, {{27, 2}, {28, 12}}, four(), 83, true},
        {"火鈴夾命 across 子/亥", 1, {{23, 12}, {24, 2}}, four(), 82, true},
        {"雙祿夾命 祿存 on 亥, 化祿 on 丑", 1, {{15, 12}}, four(2), 30, true},
        {"科權祿夾 亥 子 丑", 1, {}, four(12, 1, 2), 29, true},
        {"科權祿夾 a branch counts once", 1, {}, four(1, 1, 2), 29, false},
        {"明祿暗祿 子's partner 丑", 1, {{15, 1}}, four(2), 58, true},
        {"明祿暗祿 亥's partner 寅", 12, {{15, 3}}, four(12), 58, true},
        {"科明祿暗 寅's partner 亥", 3, {{15, 12}}, four(0, 0, 3), 59, true},
        {"祿逢兩煞 L = 12 looks at 寅", 12, {{15, 12}, {27, 12}, {23, 3}}, four(), 77, true},
        {"祿逢兩煞 L = 12 looks at 卯", 12, {{15, 12}, {61, 12}, {26, 4}}, four(), 77, true},
        {"祿逢兩煞 L = 12 looks at 巳", 12, {{15, 12}, {62, 12}, {24, 6}}, four(12), 77, true},
        {"祿逢兩煞 not the life palace", 12, {{15, 12}, {28, 12}, {25, 12}}, four(), 77, false},
        {"祿逢兩煞 not the other trine", 12, {{15, 12}, {28, 12}, {25, 8}}, four(), 77, false},
        {"財祿夾馬 亥 between 子 and 戌", 12, {{16, 12}, {4, 1}, {15, 11}}, four(), 57, true},
        {"財祿夾馬 化祿 for 祿存", 12, {{16, 12}, {4, 11}}, four(1), 57, true},
        {"財祿夾馬 not on 午", 7, {{16, 7}, {4, 8}, {15, 6}}, four(), 57, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bare bare;
        bare.star(13, c.L);  // keep the life palace from being empty
        for (auto [k, b] : c.placed) bare.star(k, b);
        EXPECT_EQ(fires(bare.chart, c.L, c.f, c.row), c.holds);
    }
}

TEST(Patterns, MaTouDaiJianIsAppendedByEachOfItsTwoRows) {
    Bare bare;
    bare.stars({8, 5, 25, 9}, 7);
    const PatternTexts both = findPatterns(bare.chart, 7, four());
    EXPECT_EQ(occurrences(both.GoodPatternText, "馬頭帶箭" + kSep), 2);

    Bare moonOnly;
    moonOnly.stars({8, 5, 25}, 7);
    EXPECT_EQ(occurrences(findPatterns(moonOnly.chart, 7, four()).GoodPatternText, "馬頭帶箭"), 1);
    EXPECT_EQ(firedAmong(moonOnly.chart, 7, four(), {23, 24}), std::vector<int>{23});

    Bare wolfOnly;
    wolfOnly.stars({9, 25}, 7);
    EXPECT_EQ(occurrences(findPatterns(wolfOnly.chart, 7, four()).GoodPatternText, "馬頭帶箭"), 1);
    EXPECT_EQ(firedAmong(wolfOnly.chart, 7, four(), {23, 24}), std::vector<int>{24});
    EXPECT_EQ(firedAmong(wolfOnly.chart, 1, four(), {23, 24}), std::vector<int>{});
}

// 巨逢四煞: a foe in the body palace counts as a hit, but the row still needs G- > 0.
TEST(Patterns, JuFengSiShaCountsTheBodyPalace) {
    struct Case {
        const char* what;
        int juLevel;
        int foeAt;   // 火星's branch, 0 for none
        int kongAt;  // 地空's branch, 0 for none
        bool holds;
    };
    // L = 5: the group is 辰, 申, 戌, 子; the body palace is on 丑.
    const Case cases[] = {
        {"foe in the body palace, 地空 in the group", 1, 2, 9, true},
        {"foe in the body palace, nothing in the group", 1, 2, 0, false},
        {"level 0 qualifies", 0, 2, 9, true},
        {"level 3 does not", 3, 2, 9, false},
        {"foe nowhere that counts", 1, 3, 9, false},
        {"foe in the group", 2, 11, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bare bare(2);
        bare.star(10, 5, c.juLevel);
        if (c.foeAt) bare.star(23, c.foeAt);
        if (c.kongAt) bare.star(27, c.kongAt);
        EXPECT_EQ(fires(bare.chart, 5, four(), 63), c.holds);
    }
}

// 科星煞湊: 化科 in the life palace needs 化忌 in the group or a star 23..28 there.
TEST(Patterns, KeXingShaCouNeedsJiOrAFoe) {
    Bare bare;
    bare.star(13, 4);
    EXPECT_FALSE(fires(bare.chart, 4, four(0, 0, 4, 0), 69));
    EXPECT_FALSE(fires(bare.chart, 4, four(0, 0, 4, 5), 69));  // 化忌 beside L
    EXPECT_TRUE(fires(bare.chart, 4, four(0, 0, 4, 10), 69));  // 化忌 opposite
    EXPECT_TRUE(fires(bare.chart, 4, four(0, 0, 4, 4), 69));
    EXPECT_FALSE(fires(bare.chart, 4, four(0, 0, 5, 10), 69));  // 化科 elsewhere
    bare.star(28, 8);
    EXPECT_TRUE(fires(bare.chart, 4, four(0, 0, 4, 0), 69));
}

TEST(Patterns, RowsThatWantNoGoodStarInTheGroup) {
    // 命裏逢空: 地空 in an empty life palace.
    Bare kong;
    kong.star(27, 4);
    EXPECT_TRUE(fires(kong.chart, 4, four(), 65));
    kong.star(22, 10);
    EXPECT_FALSE(fires(kong.chart, 4, four(), 65));
    kong.star(22, 11).star(13, 4);
    EXPECT_FALSE(fires(kong.chart, 4, four(), 65));  // a main star in the life palace

    // 天梁拱月, both halves.
    const std::pair<int, int> liangOrMoon[] = {{6, 12}, {9, 12}, {12, 12}, {4, 8}, {7, 8}, {6, 8}};
    for (auto [L, star] : liangOrMoon) {
        SCOPED_TRACE("L " + std::to_string(L) + " star " + std::to_string(star));
        Bare liang;
        liang.star(star, L);
        EXPECT_TRUE(fires(liang.chart, L, four(), 66));
        liang.star(21, branchOf(L + 8));
        EXPECT_FALSE(fires(liang.chart, L, four(), 66));
    }
    Bare wrongPalace;
    wrongPalace.star(12, 7);
    EXPECT_FALSE(fires(wrongPalace.chart, 7, four(), 66));
}

// 梁馬飄蕩 puts 天馬, one of the stars 15..22, on L or O, so G+ is never 0 and the row cannot
// hold on any chart. 天梁拱月, with the same count condition, is held back alike.
TEST(Patterns, Row76NeverHolds) {
    for (int L : {6, 12}) {
        for (int horse : {L, branchOf(L + 6)}) {
            Bare bare;
            bare.star(12, L).star(16, horse);
            EXPECT_GT(countLifeGroup(bare.chart, L, four()).GroupGoodStars, 0);
            EXPECT_FALSE(fires(bare.chart, L, four(), 76));
            EXPECT_FALSE(fires(bare.chart, L, four(), 66));
        }
    }
    for (int year = 1901; year <= 2049; year += 7) {
        for (int hour = 1; hour <= 13; hour += 3) {
            const ChartRecord chart = castOf(year, 5, 17, hour, year % 2);
            for (int L = 1; L <= 12; ++L) EXPECT_FALSE(fires(chart, L, four(), 76));
        }
    }
}

TEST(Patterns, TransformationsInTheGroupIncludeTheLifePalace) {
    Bare bare;
    bare.star(13, 5).star(15, 9).star(16, 11);
    EXPECT_TRUE(fires(bare.chart, 5, four(5), 47));   // 祿存 in a trine, 化祿 on L
    EXPECT_FALSE(fires(bare.chart, 5, four(6), 47));  // 化祿 beside L
    EXPECT_TRUE(fires(bare.chart, 5, four(9), 47));   // both on one branch: still two hits
    EXPECT_TRUE(fires(bare.chart, 5, four(5), 49));
    EXPECT_TRUE(fires(bare.chart, 5, four(5, 9, 11), 27));
    EXPECT_FALSE(fires(bare.chart, 5, four(5, 9, 12), 27));
}

TEST(Patterns, RowsThatLookPastTheLifePalace) {
    Bare bare;
    bare.star(13, 3).star(19, 3);
    EXPECT_FALSE(fires(bare.chart, 3, four(), 44));
    bare.star(17, 3);
    EXPECT_FALSE(fires(bare.chart, 3, four(), 44));  // 左輔 with 文昌 in L itself
    bare.star(17, 9);
    EXPECT_TRUE(fires(bare.chart, 3, four(), 44));  // opposite

    EXPECT_FALSE(fires(bare.chart, 3, four(0, 3, 3), 51));  // 化權 on L itself
    EXPECT_TRUE(fires(bare.chart, 3, four(0, 11, 3), 51));
    EXPECT_FALSE(fires(bare.chart, 3, four(3, 0, 3), 52));
    EXPECT_TRUE(fires(bare.chart, 3, four(7, 0, 3), 52));
}

// 文星失位: a weak 文昌 or 文曲 counts wherever it stands; 化忌 in the group or a foe there is
// also needed.
TEST(Patterns, WenXingShiWei) {
    Bare bare;
    bare.star(13, 2).star(19, 8, 1);
    EXPECT_FALSE(fires(bare.chart, 2, four(), 68));
    EXPECT_TRUE(fires(bare.chart, 2, four(0, 0, 0, 10), 68));
    EXPECT_FALSE(fires(bare.chart, 2, four(0, 0, 0, 9), 68));
    bare.star(19, 8, 2);
    EXPECT_FALSE(fires(bare.chart, 2, four(0, 0, 0, 10), 68));
    bare.star(20, 2, 4);
    EXPECT_TRUE(fires(bare.chart, 2, four(0, 0, 0, 2), 68));
    bare.star(26, 6);
    EXPECT_TRUE(fires(bare.chart, 2, four(), 68));
}

TEST(Patterns, BirthChartValuesStayWhateverTheView) {
    // 日月反背 reads the hour branch of the birth.
    Bare night(5, 1, 11);
    night.star(3, 12);
    EXPECT_TRUE(fires(night.chart, 12, four(), 78));
    Bare day(5, 1, 7);
    day.star(3, 12);
    EXPECT_FALSE(fires(day.chart, 12, four(), 78));

    // 化星返貴 reads the year stem: 丁 with 天同 on 戌, 辛 with 巨門 on 辰.
    Bare ding(5, 4);
    ding.star(5, 11);
    EXPECT_TRUE(fires(ding.chart, 11, four(), 54));
    Bare xin(6, 8);
    xin.star(10, 5);
    EXPECT_TRUE(fires(xin.chart, 5, four(), 54));
    EXPECT_FALSE(fires(ding.chart, 5, four(), 54));

    // 財與囚仇 and 武貪守身 read the body palace.
    Bare body(9);
    body.star(4, 9).star(6, 3).star(9, 9);
    EXPECT_EQ(firedAmong(body.chart, 3, four(), {71, 79}), (std::vector<int>{71, 79}));
    EXPECT_FALSE(fires(body.chart, 4, four(), 79));
}

TEST(Patterns, CountedConditionsOverTheGroup) {
    Bare jiYue;  // 機月同梁 needs all four in the group
    jiYue.star(2, 1).star(8, 5).star(5, 7).star(12, 9);
    EXPECT_TRUE(fires(jiYue.chart, 1, four(), 6));
    jiYue.star(12, 10);
    EXPECT_FALSE(fires(jiYue.chart, 1, four(), 6));

    Bare yang;  // 陽梁昌祿: 太陽 and 天梁 in the group, 文昌 or 文曲, and 化祿 or 祿存
    yang.star(3, 4).star(12, 12).star(20, 8);
    EXPECT_FALSE(fires(yang.chart, 4, four(), 12));
    EXPECT_TRUE(fires(yang.chart, 4, four(10), 12));
    EXPECT_FALSE(fires(yang.chart, 4, four(11), 12));
    yang.star(15, 8);
    EXPECT_TRUE(fires(yang.chart, 4, four(), 12));

    Bare lian;  // 廉貞文武 needs 廉貞 in L and both 文 stars in the group
    lian.star(6, 3).star(19, 7).star(20, 11);
    EXPECT_TRUE(fires(lian.chart, 3, four(), 41));
    lian.star(20, 12);
    EXPECT_FALSE(fires(lian.chart, 3, four(), 41));

    Bare quan;  // 權煞入廟: a foe of level 5 in L, and a good star in the group
    quan.star(13, 6).star(24, 6, 5);
    EXPECT_FALSE(fires(quan.chart, 6, four(), 42));
    quan.star(22, 12);
    EXPECT_TRUE(fires(quan.chart, 6, four(), 42));
    quan.star(24, 6, 6);
    EXPECT_FALSE(fires(quan.chart, 6, four(), 42));
}

// Rows of several conditions, each on a chart where all of them hold and on charts where one
// of them fails: a row that holds without that condition shows on the near miss.
struct Placed {
    int star, branch, level = 0;
};

struct Fixture {
    int L;
    std::vector<Placed> stars;
    OneBased<int, 4> f = four();
    int body = 5;
};

// The one change that makes a condition fail: stars placed again, and perhaps another life
// branch, other transformations or another body palace.
struct Miss {
    const char* fails;
    std::vector<Placed> stars;
    int L = 0;  // 0: the fixture's
    std::optional<OneBased<int, 4>> f{};
    int body = 0;  // 0: the fixture's
};

struct NearMisses {
    int row;
    Fixture holds;
    std::vector<Miss> misses;
};

ChartRecord chartOf(const Fixture& fixture) {
    Bare bare(fixture.body);
    for (const Placed& p : fixture.stars) bare.star(p.star, p.branch, p.level);
    return bare.chart;
}

Fixture changed(Fixture fixture, const Miss& miss) {
    fixture.stars.insert(fixture.stars.end(), miss.stars.begin(), miss.stars.end());
    if (miss.L != 0) fixture.L = miss.L;
    if (miss.f) fixture.f = *miss.f;
    if (miss.body != 0) fixture.body = miss.body;
    return fixture;
}

const std::vector<NearMisses> kNearMisses = {
    {3,
     {11, {{6, 11}, {7, 11}}},  // 天府朝垣: 廉貞 天府 in 戌, no foe in the group
     {{"viewed from 辰, the pair there", {{6, 5}, {7, 5}}, 5},
      {"天府 opposite", {{7, 5}}},
      {"擎羊 in a trine", {{25, 3}}}}},
    {7,
     {5, {{2, 5}, {12, 5}}},  // 機梁加會: 天機 天梁 in 辰 or 戌
     {{"viewed from 丑, the pair there", {{2, 2}, {12, 2}}, 2}, {"天梁 opposite", {{12, 11}}}}},
    {15,
     {2, {{3, 6}, {8, 10}, {12, 2}}},  // 日月並明: 太陽 巳, 太陰 酉, 天梁 in the life palace
     {{"太陰 on 戌", {{8, 11}}}, {"太陽 on 午", {{3, 7}}}, {"天梁 opposite", {{12, 8}}}}},
    {23,
     {7, {{8, 7}, {5, 7}, {25, 7}}},  // 馬頭帶箭: 太陰 天同 擎羊 in 午
     {{"天同 beside", {{5, 8}}},
      {"擎羊 opposite", {{25, 1}}},
      {"viewed from 子, the three there", {{8, 1}, {5, 1}, {25, 1}}, 1}}},
    {26,
     {1, {{21, 1}, {22, 7}}},  // 天乙拱命: 天魁 in the life palace, 天鉞 opposite
     {{"天鉞 in a trine", {{22, 9}}}, {"天鉞 beside", {{22, 2}}}}},
    {42,
     {6, {{24, 6, 5}, {22, 12}}},  // 權煞入廟: 鈴星 廟 in the life palace, 天鉞 in the group
     {{"鈴星 旺", {{24, 6, 4}}},
      {"鈴星 廟 beside", {{24, 7, 5}}},
      {"天鉞 beside, outside the group", {{22, 7}}}}},
    {48,
     {3, {{16, 3}, {11, 3}, {15, 3}}},  // 祿馬佩印: 天馬 天相 祿存 in the life palace
     {{"祿存 beside, no 化祿", {{15, 4}}},
      {"天馬 opposite", {{16, 9}}},
      {"天相 in a trine", {{11, 7}}}}},
    {61,
     {4, {{1, 4}, {9, 4}, {23, 8}}},  // 極居卯酉: 紫微 貪狼 in 卯, 火星 in a trine
     {{"火星 beside", {{23, 5}}},
      {"紫微 opposite", {{1, 10}}},
      {"viewed from 辰, the pair there, 火星 in its trine", {{1, 5}, {9, 5}, {23, 9}}, 5}}},
    {62,
     {3, {{13, 3}, {6, 7}, {25, 9}}},  // 殺拱廉貞: 七殺 in L, 廉貞 in a trine, 擎羊 opposite
     {{"廉貞 beside", {{6, 4}}}, {"擎羊 beside", {{25, 2}}}, {"七殺 in a trine", {{13, 11}}}}},
    {64,
     {1, {{25, 1}}},  // 馬頭帶劍: 擎羊 alone in 子
     {{"viewed from 寅, 擎羊 there", {{25, 3}}, 3}, {"a main star with it", {{13, 1}}}}},
    {72,
     {10, {{10, 10}, {2, 10}}, four(0, 0, 0, 10)},  // 巨機化酉: 巨門 天機 化忌 in 酉
     {{"化忌 opposite", {}, 0, four(0, 0, 0, 4)},
      {"viewed from 卯, all there", {{10, 4}, {2, 4}}, 4, four(0, 0, 0, 4)},
      {"天機 beside", {{2, 11}}}}},
    {73,
     {1, {{11, 1}, {6, 1}, {25, 1}}},  // 刑囚夾印: 天相 廉貞 擎羊 in the life palace
     {{"擎羊 beside", {{25, 2}}}, {"廉貞 opposite", {{6, 7}}}}},
    {75,
     {6, {{27, 6}, {16, 6}}},  // 馬落空亡: 地空 and 天馬 in the life palace
     {{"天馬 opposite", {{16, 12}}}, {"地空 beside", {{27, 7}}}}},
    {79,
     {3, {{4, 3}, {6, 7}}, four(), 7},  // 財與囚仇: 武曲 in L, 廉貞 in the body palace
     {{"廉貞 in the other trine", {{6, 11}}},
      {"the body palace on 亥", {}, 0, {}, 11},
      {"武曲 beside", {{4, 4}}}}},
    {80,
     {1, {{14, 1, 1}}},  // 一生孤貧: 破軍 陷 in the life palace
     {{"破軍 平", {{14, 1, 2}}}, {"破軍 陷 opposite", {{14, 7, 1}}}}},
    {81,
     {8, {{15, 8}}, four(0, 0, 0, 8)},  // 羊陀夾忌: 祿存 and 化忌 in the life palace
     {{"化忌 opposite", {}, 0, four(0, 0, 0, 2)}, {"祿存 beside", {{15, 9}}}}},
};

TEST(Patterns, OneFailingConditionKeepsTheRowAway) {
    for (const NearMisses& n : kNearMisses) {
        SCOPED_TRACE("row " + std::to_string(n.row) + " " + std::string(patternRowText(n.row)));
        EXPECT_TRUE(fires(chartOf(n.holds), n.holds.L, n.holds.f, n.row));
        for (const Miss& miss : n.misses) {
            const Fixture near = changed(n.holds, miss);
            EXPECT_FALSE(fires(chartOf(near), near.L, near.f, n.row)) << miss.fails;
        }
    }
}

TEST(Patterns, LifeBranchOutsideTheTwelveIsRefused) {
    Bare bare;
    for (int L : {0, 13, -1}) {
        EXPECT_THROW(findPatterns(bare.chart, L, four()), std::out_of_range);
        EXPECT_THROW(countLifeGroup(bare.chart, L, four()), std::out_of_range);
    }
    EXPECT_THROW(patternRowText(0), std::out_of_range);
    EXPECT_THROW(patternRowText(84), std::out_of_range);
}

}  // namespace
}  // namespace orv::test
