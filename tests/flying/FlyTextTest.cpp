// The flying-star texts on a small chart: natal life palace on 寅, palace p with stem p
// (wrapping past 癸). Stars 1 and 6 on 寅, 2 and 5 on 申, 3 on 卯, 7 on 巳, 8 on 亥, 13..16 on
// 戌; star 4 stands nowhere, and the Four line of 乙 names only two stars.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlyFixtures.h"
#include "flying/FlyText.h"

namespace orv {
namespace {

struct SmallChart {
    PalaceGrid palaces;
    TransformationGrid transformations;
    StarTable stars;

    SmallChart() {
        for (int p = 1; p <= 12; ++p) {
            palaces(p, 1) = Stem::of(p).number();
            palaces(p, 2) = Branch::of(4 - p).number();
        }
        const auto four = [&](int stem, std::array<int, 4> named) {
            for (int t = 1; t <= 4; ++t)
                transformations(stem, t) = named[static_cast<std::size_t>(t - 1)];
        };
        for (int s = 1; s <= 10; ++s) four(s, {13, 14, 15, 16});
        four(1, {1, 2, 3, 4});
        four(2, {1, 2, 0, 0});
        four(7, {5, 6, 7, 8});
        for (const auto& [star, branch] : std::vector<std::pair<int, int>>{{1, 3},
                                                                           {6, 3},
                                                                           {2, 9},
                                                                           {5, 9},
                                                                           {3, 4},
                                                                           {7, 6},
                                                                           {8, 12},
                                                                           {13, 11},
                                                                           {14, 11},
                                                                           {15, 11},
                                                                           {16, 11}}) {
            stars.place(star, Branch::of(branch));
        }
    }

    FlyTextInputs inputs() const {
        FlyTextInputs in{.palaces = palaces,
                         .transformations = transformations,
                         .stars = stars,
                         .names = test::shippedNames()};
        in.view = View::Year;
        in.levels[FlyLevel::Natal] = {Stem::of(1), Branch::of(3)};
        in.levels[FlyLevel::Decade] = {Stem::of(7), Branch::of(9)};
        in.levels[FlyLevel::Year] = {Stem(), Branch::of(9)};
        in.decadeFirstAge = 22;
        in.shownYear = 2024;
        in.shownAge = 25;
        in.birthYear = 2000;
        return in;
    }
};

int count(const std::string& text, const std::string& piece) {
    int n = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
        ++n;
    return n;
}

TEST(FlyingText, NatalIntoNatalTagsOwnAndOppositePalaces) {
    const SmallChart chart;
    FlyTextInputs in = chart.inputs();
    in.fromLevel = 0;
    in.toLevel = 0;
    const std::string text = flyingText(in);
    EXPECT_EQ(text.substr(0, text.find("本兄弟")),
              "本命 飛星至 本命  文字整理\r\n\r\n"
              "本命宮  紫微化祿  至  本命宮  坐入\r\n"
              "本命宮  天機化權  至  本遷移  沖照\r\n"
              "本命宮  太陽化科  至  本父母  \r\n"
              "本命宮  武曲化忌  至  本  \r\n"  // star 4 stands nowhere
              "\r\n");
    // 乙's line names no star for 科 and 忌.
    EXPECT_NE(text.find("本兄弟  紫微化祿  至  本命宮  \r\n"
                        "本兄弟  天機化權  至  本遷移  \r\n"
                        "本兄弟  化科  至  本  \r\n"
                        "本兄弟  化忌  至  本  \r\n\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("本遷移  天同化祿  至  本遷移  坐入\r\n"
                        "本遷移  廉貞化權  至  本命宮  沖照\r\n"
                        "本遷移  天府化科  至  本田宅  \r\n"
                        "本遷移  太陰化忌  至  本子女  \r\n\r\n"),
              std::string::npos);
    // Heading and blank line, twelve palaces of four lines and a blank one, a closing break.
    EXPECT_EQ(count(text, "\r\n"), 2 + 12 * 5 + 1);
    EXPECT_EQ(text.substr(text.size() - 8), "  \r\n\r\n\r\n");
}

TEST(FlyingText, LinesAreValuesTheTextIsWrittenFrom) {
    const SmallChart chart;
    FlyTextInputs in = chart.inputs();
    in.fromLevel = 0;
    in.toLevel = 0;
    const std::vector<FlyLine> lines = flyingLines(in);
    ASSERT_EQ(lines.size(), 48u);
    // 命宮 on 寅 flies with 甲: 紫微 on 寅 itself, 天機 on 申 opposite, 太陽 on 卯 (父母),
    // 武曲 nowhere.
    const std::vector<FlyLine> life = {{.palace = 1, .star = 1, .transformation = 1, .landing = 1},
                                       {.palace = 1, .star = 2, .transformation = 2, .landing = 7},
                                       {.palace = 1, .star = 3, .transformation = 3, .landing = 12},
                                       {.palace = 1, .star = 4, .transformation = 4, .landing = 0}};
    EXPECT_EQ(std::vector<FlyLine>(lines.begin(), lines.begin() + 4), life);
    EXPECT_TRUE(lines[0].sitsIn() && !lines[0].faces());
    EXPECT_TRUE(lines[1].faces() && !lines[1].sitsIn());
    EXPECT_FALSE(lines[2].sitsIn() || lines[2].faces());
    EXPECT_FALSE(lines[3].sitsIn() || lines[3].faces());
    // 兄弟 flies with 乙, whose line names no star for 科 and 忌.
    EXPECT_EQ(lines[6], (FlyLine{.palace = 2, .star = 0, .transformation = 3, .landing = 0}));

    // The decade of ages 22-31 holds 2021 (age 22) to 2030; each year the decade's 7th
    // palace's four lines, then its 9th's.
    const std::vector<FlyYear> years = decadeWorkYears(in);
    ASSERT_EQ(years.size(), 10u);
    EXPECT_EQ(years.front().year, 2021);
    EXPECT_EQ(years.back().year, 2030);
    for (const FlyYear& year : years) {
        ASSERT_EQ(year.lines.size(), 8u);
        EXPECT_EQ(year.lines[0].palace, 7);
        EXPECT_EQ(year.lines[4].palace, 9);
    }
}

TEST(FlyingText, TagsComparePalaceNumbersOfTheTwoLevels) {
    const SmallChart chart;
    FlyTextInputs in = chart.inputs();
    in.fromLevel = 0;
    in.toLevel = 2;  // the year's life palace on 申
    const std::string natalToYear = flyingText(in);
    EXPECT_EQ(natalToYear.substr(0, natalToYear.find("本命宮  太陽")),
              "本命 飛星至 流年  文字整理\r\n\r\n"
              "本命宮  紫微化祿  至  流遷移  沖照\r\n"    // on the palace's own branch
              "本命宮  天機化權  至  流命宮  坐入\r\n");  // on the opposite branch

    in.fromLevel = 1;  // the decade's life palace on 申 flies with the stem of natal 遷移
    in.toLevel = 0;
    const std::string decadeToNatal = flyingText(in);
    EXPECT_EQ(decadeToNatal.substr(0, decadeToNatal.find("大命宮  天府")),
              "大限 飛星至 本命  文字整理\r\n\r\n"
              "大命宮  天同化祿  至  本遷移  沖照\r\n"
              "大命宮  廉貞化權  至  本命宮  坐入\r\n");
}

TEST(FlyingText, EmptyOutsideTheYearView) {
    const SmallChart chart;
    FlyTextInputs in = chart.inputs();
    for (int mode : {0, 1, 2, 4, 5, 6}) {
        in.view = static_cast<View>(mode);
        EXPECT_EQ(flyingText(in), "") << mode;
        EXPECT_EQ(decadeWorkText(in), "") << mode;
    }
}

TEST(DecadeWorkText, DecadeSeventhAndNinthPalacesIntoEachYear) {
    const SmallChart chart;
    const std::string text = decadeWorkText(chart.inputs());
    EXPECT_EQ(text.substr(0, text.find("2022年")),
              "庚申大限飛星至流年  (一月運)\r\n\r\n"
              "2021年\r\n"
              "大限遷移  紫微化祿  至  流年子女  \r\n"
              "大限遷移  天機化權  至  流年田宅  \r\n"
              "大限遷移  太陽化科  至  流年夫妻  \r\n"
              "大限遷移  武曲化忌  至  流年  \r\n"
              "\r\n"
              "大限官祿  七殺化祿  至  流年交友  \r\n"
              "大限官祿  破軍化權  至  流年交友  \r\n"
              "大限官祿  祿存化科  至  流年交友  \r\n"
              "大限官祿  天馬化忌  至  流年交友  \r\n"
              "\r\n\r\n");
    // Three years before the one shown the year's life palace stood on 巳; in the year shown it
    // is the recorded year palace, 申.
    EXPECT_NE(text.find("2024年\r\n"
                        "大限遷移  紫微化祿  至  流年遷移  坐入\r\n"
                        "大限遷移  天機化權  至  流年命宮  沖照\r\n"),
              std::string::npos);
}

std::vector<int> yearsListed(const std::string& text) {
    std::vector<int> years;
    for (std::size_t at = text.find("年\r\n"); at != std::string::npos;
         at = text.find("年\r\n", at + 1)) {
        if (at >= 4 && (at == 4 || text.compare(at - 6, 2, "\r\n") == 0)) {
            years.push_back(std::stoi(text.substr(at - 4, 4)));
        }
    }
    return years;
}

TEST(DecadeWorkText, TenYearsOfTheDecadeNotBeforeBirth) {
    struct YearsCase {
        int birthYear;
        int age;
        int firstAge;
        int first;
        int last;
    };
    // Born in, aged, the decade's first age, the first and last year listed (0: none).
    const std::vector<YearsCase> cases = {
        {2000, 25, 22, 2021, 2030},  // the decade began three years before the year shown
        {2023, 25, 22, 2023, 2030},  // clipped at birth; the last year stays
        {2021, 25, 22, 2021, 2030},  // born in the decade's first year
        {2000, 22, 22, 2024, 2033},  // the year shown opens the decade
        {2000, 31, 22, 2015, 2024},  // the year shown closes it
        {2031, 25, 22, 0, 0},        // the whole decade before birth: no year
    };
    const SmallChart chart;
    for (const YearsCase& c : cases) {
        FlyTextInputs in = chart.inputs();
        in.birthYear = c.birthYear;
        in.shownAge = c.age;
        in.decadeFirstAge = c.firstAge;
        std::vector<int> expected;
        for (int y = c.first; c.first != 0 && y <= c.last; ++y) expected.push_back(y);
        EXPECT_EQ(yearsListed(decadeWorkText(in)), expected) << c.birthYear << " " << c.age;
    }
}

TEST(DecadeWorkText, NothingWhileTheDecadeIsNotRecorded) {
    const SmallChart chart;
    FlyTextInputs in = chart.inputs();
    in.levels[FlyLevel::Decade].branch = Branch();
    EXPECT_EQ(decadeWorkText(in), "");
}

}  // namespace
}  // namespace orv
