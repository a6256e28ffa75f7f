// Whole casts: a real chart checked star by star against one worked out by hand, the birth
// record, and casts from rule files that are missing or broken.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "calendar/LunarCalendar.h"
#include "engine/EngineFixtures.h"
#include "support/TestData.h"

namespace orv::test {
namespace {

// A man born 1984-02-05 at 10:00 (the 巳 period), worked out by hand from the placement rules:
//   lunar 1984, month 1, day 4; pillars 甲子 丙寅 己巳 己巳; a yang year and a man, so every
//   cycle runs forward.
//   Life palace 1 - 6 + 3 = -2, that is 酉; the 甲 year starts the 寅 palace at 丙, so the life
//   palace is 癸酉, 納音 metal, bureau number 4. Body palace 6 + 1 + 1 = 8 (未, palace 3, 辛).
//   紫微: 1 × 4 ≥ 4, x = 0, even: 2 + 1 = 3 (寅); 天府 6 - 3 = 3 (寅).
//   祿存 甲 寅, 天馬 申子辰 寅, 左輔 辰, 右弼 戌, 文昌 巳, 文曲 酉, 魁鉞 丑未, 火星 申子辰 H + 2
//   (未), 鈴星 H + 10 (卯), 地空 午, 地劫 辰; day stars from 左輔, 右弼, 文昌, 文曲 with day 4;
//   長生 for metal on 巳, 博士 on 祿存 (寅), 將星 申子辰 子, 歲建 子.
//   子年斗君 6 - 1 + 1 = 巳; 命主 子 貪狼 (9); 身主 子 火星 (23).
struct ExpectedStars {
    int first;
    std::string_view branches;
};
const ExpectedStars kChart1984[] = {
    {1, "寅丑亥戌酉午寅卯辰巳午未申子"},   // 紫微 .. 破軍
    {15, "寅寅辰戌巳酉丑未未卯卯丑午辰"},  // 祿存 .. 地劫
    {29, "亥未酉丑申巳戌寅未未未亥未酉丑午午辰戌卯酉寅戌申巳辰酉酉未巳寅辰申酉"},  // 台輔 .. 空亡
    {63, "巳午未申酉戌亥子丑寅卯辰"},                                              // 長生 .. 養
    {75, "寅卯辰巳午未申酉戌亥子丑"},  // 博士 .. 官府
    {87, "子丑寅卯辰巳午未申酉戌亥"},  // 將星 .. 亡神
    {99, "子丑寅卯辰巳午未申酉戌亥"},  // 歲建 .. 病符
};

TEST(RealChart, Man1984February5thAtTen) {
    const ChartRecord chart = castOf(1984, 2, 5, 6, 1);

    const int birth[6][4] = {
        {1984, 1984, 1, 1},  // year: Gregorian, lunar, 甲, 子
        {2, 1, 3, 3},        // month: 丙寅
        {5, 4, 6, 6},        // day: 己巳
        {10, 6, 6, 6},       // hour: 己巳
        {1, 1, 2, 0},        // yang, man, TermDays 2 (立春 on 4 February)
        {6, 9, 23, 0},       // 斗君 巳, 命主 貪狼, 身主 火星
    };
    for (int r = 1; r <= 6; ++r) {
        for (int c = 1; c <= 4; ++c)
            EXPECT_EQ(chart.BirthInfo(r, c), birth[r - 1][c - 1])
                << "BirthInfo(" << r << "," << c << ")";
    }

    const std::string_view palaceBranches = "酉申未午巳辰卯寅丑子亥戌";
    const std::string_view palaceStems = "癸壬辛庚己戊丁丙丁丙乙甲";
    for (int p = 1; p <= 12; ++p) {
        EXPECT_EQ(chart.PalaceTable(p, 2), branchAt(palaceBranches, p)) << "palace " << p;
        EXPECT_EQ(chart.PalaceTable(p, 1), numberIn(kStemNames, utf8::charAt(palaceStems, p)))
            << "palace " << p;
    }
    EXPECT_EQ(chart.PalaceTable(13, 2), 8);  // 未
    EXPECT_EQ(chart.PalaceTable(13, 1), 8);  // 辛
    EXPECT_EQ(chart.BureauElement, 4);

    int checked = 0;
    for (const ExpectedStars& group : kChart1984) {
        for (int i = 1; i <= utf8::length(group.branches); ++i) {
            const int k = group.first + i - 1;
            EXPECT_EQ(branchName(chart.StarPos(k, 1)), branchName(branchAt(group.branches, i)))
                << "star " << k << " " << shippedNames().star(k);
            ++checked;
        }
    }
    EXPECT_EQ(checked, 110);

    EXPECT_EQ(branchStarList(chart.StarPos, Branch::of(3)),
              "001 007 015 016 036 050 059 072 075 089 101");
    EXPECT_EQ(stemsByBranch(chart.PalaceTable), "030403040506070809100102");
    // The 戌 palace has the stem 甲 (廉貞 祿, 破軍 權, 武曲 科, 太陽 忌 in the shipped file), the
    // life palace 癸 (破軍, 巨門, 太陰, 貪狼).
    EXPECT_EQ(chart.FlyTable(11, 1), 7);
    EXPECT_EQ(chart.FlyTable(11, 2), 1);
    EXPECT_EQ(chart.FlyTable(11, 3), 11);
    EXPECT_EQ(chart.FlyTable(11, 4), 12);
    EXPECT_EQ(chart.FlyTable(10, 1), 1);
    EXPECT_EQ(chart.FlyTable(10, 2), 6);
    EXPECT_EQ(chart.FlyTable(10, 3), 4);
    EXPECT_EQ(chart.FlyTable(10, 4), 5);
    // Shipped brightness: 紫微 on 寅 旺, 天機 on 丑 陷.
    EXPECT_EQ(chart.StarPos(1, 2), 4);
    EXPECT_EQ(chart.BrightnessWords(4), "旺");
    EXPECT_EQ(chart.StarPos(2, 2), 1);
    EXPECT_EQ(chart.BrightnessWords(1), "陷");
}

// Each branch lists its stars in rising order, three digits each, one blank between; every star
// is listed once, and every branch has at least one star of each cycle of twelve.
TEST(RealChart, BranchStarListsHoldEveryStarOnce) {
    for (const auto& [y, m, d, hour, sex] :
         {std::array{1984, 2, 5, 6, 1}, std::array{1957, 10, 1, 13, 0},
          std::array{2033, 12, 22, 1, 1}}) {
        const ChartRecord chart = castOf(y, m, d, hour, sex);
        int listed = 0;
        for (int b = 1; b <= 12; ++b) {
            const std::string list = branchStarList(chart.StarPos, Branch::of(b));
            ASSERT_GE(list.size(), 15u);  // four stars at least
            ASSERT_EQ(list.size() % 4, 3u) << list;
            int previous = 0;
            for (std::size_t at = 0; at < list.size(); at += 4) {
                if (at > 0) {
                    EXPECT_EQ(list[at - 1], ' ');
                }
                const int k = std::stoi(list.substr(at, 3));
                EXPECT_GT(k, previous);
                EXPECT_EQ(chart.StarPos(k, 1), b) << "star " << k;
                previous = k;
                ++listed;
            }
        }
        EXPECT_EQ(listed, 110) << y << "-" << m << "-" << d;
    }
}

// The twelve lists made in one text are the lists made one branch at a time: in real charts,
// and in a table where some branches hold no star and some stars stand nowhere.
TEST(RealChart, BranchStarListsInOneTextMatchEachBranchsList) {
    StarTable sparse;
    sparse.place(1, Branch::of(5));
    sparse.place(2, Branch::of(5));
    sparse.place(110, Branch::of(12));
    sparse.place(37, Branch::of(1));
    for (const StarTable& stars : {castOf(1984, 2, 5, 6, 1).StarPos,
                                   castOf(2033, 12, 22, 1, 1).StarPos, sparse, StarTable{}}) {
        const BranchStarLists lists(stars);
        for (int b = 1; b <= 12; ++b) {
            EXPECT_EQ(lists[b - 1], branchStarList(stars, Branch::of(b))) << "branch " << b;
        }
    }
}

// A birth at 23:00 on 31 January keeps its Gregorian day and hour, and is charted with the lunar
// day, day pillar and hour branch of 1 February.
TEST(BirthRecord, LateZiOnTheLastDayOfJanuary) {
    const ChartRecord late = castOf(2001, 1, 31, 13, 0);
    const ChartRecord next = castOf(2001, 2, 1, 1, 0);
    EXPECT_EQ(late.BirthInfo(1, 1), 2001);
    EXPECT_EQ(late.BirthInfo(2, 1), 1);
    EXPECT_EQ(late.BirthInfo(3, 1), 31);
    EXPECT_EQ(late.BirthInfo(4, 1), 23);
    EXPECT_EQ(late.BirthInfo(4, 2), 1);
    for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(late.BirthInfo(r, 2), next.BirthInfo(r, 2)) << "lunar, row " << r;
        EXPECT_EQ(late.BirthInfo(r, 3), next.BirthInfo(r, 3)) << "stem, row " << r;
        EXPECT_EQ(late.BirthInfo(r, 4), next.BirthInfo(r, 4)) << "branch, row " << r;
    }
    EXPECT_EQ(late.PalaceTable, next.PalaceTable);
    EXPECT_EQ(late.StarPos, next.StarPos);
    EXPECT_EQ(late.FlyTable, next.FlyTable);
}

TEST(BirthRecord, YearPolarityAndTermDays) {
    const ChartRecord jia = castOf(1984, 6, 1, 7, 1);  // 甲子
    ASSERT_EQ(jia.BirthInfo(1, 3), 1);
    EXPECT_EQ(jia.BirthInfo(5, 1), 1);
    const ChartRecord yi = castOf(1985, 6, 1, 7, 1);  // 乙丑
    ASSERT_EQ(yi.BirthInfo(1, 3), 2);
    EXPECT_EQ(yi.BirthInfo(5, 1), 0);
    EXPECT_EQ(yi.BirthInfo(5, 3), yi.DateState.TermDays);
    EXPECT_EQ(castOf(2000, 1, 3, 1, 0).BirthInfo(5, 3), -2);
    EXPECT_EQ(castOf(2000, 1, 3, 1, 0).BirthInfo(5, 2), 0);
}

TEST(Casting, UnconvertedDateCastsNothing) {
    ChartRecord chart;
    chart.DateState.SolarYear = 2050;
    chart.DateState.SolarMonth = 1;
    chart.DateState.SolarDay = 1;
    convertDate(chart.DateState, chart.Pillars);
    const ChartRecord before = chart;
    EXPECT_FALSE(castChart(chart, shippedRules()));
    EXPECT_EQ(chart, before);
}

ChartRecord converted(int y, int m, int d, int hourPeriod, int sex) {
    return convertedChart(y, m, d, hourPeriod, sex);
}

TEST(Casting, FromTheShippedFilesOnDisk) {
    TempFolder folder;
    folder.copyShippedData();
    ChartRecord chart = converted(1984, 2, 5, 6, 1);
    const auto cast = castChartFromFolder(chart, folder.path(), codec());
    ASSERT_TRUE(cast.ok()) << cast.error();
    EXPECT_EQ(chart, castOf(1984, 2, 5, 6, 1));
}

TEST(Casting, MissingRuleFileIsNamed) {
    TempFolder folder;
    ChartRecord chart = converted(1984, 2, 5, 6, 1);
    const auto noMia = castChartFromFolder(chart, folder.path(), codec());
    ASSERT_FALSE(noMia.ok());
    EXPECT_NE(noMia.error().find("Mia"), std::string::npos) << noMia.error();

    folder.write("Mia", codec().encode("陷平利旺廟\r\n01254434554434\r\n").value());
    const auto noFour = castChartFromFolder(chart, folder.path(), codec());
    ASSERT_FALSE(noFour.ok());
    EXPECT_NE(noFour.error().find("Four"), std::string::npos) << noFour.error();

    std::string four;
    for (int line = 1; line <= 10; ++line) four += "06140403\r\n";
    folder.write("Four", four);
    ChartRecord unconverted;
    EXPECT_FALSE(castChartFromFolder(unconverted, folder.path(), codec()).ok());
}

// Rule files full of rows and lines that do not fit: reading them from the folder refuses them,
// and a cast made from them all the same still places every star where the shipped files would,
// uses the rows that do fit, and never reaches outside a table.
TEST(Casting, BrokenRuleFilesStillCast) {
    const std::string mia =
        "\xFF\xFF\r\n"
        "00123456701234\r\n"
        "0112345\r\n"
        "ab123456701234\r\n"
        "01123456781234\r\n"
        "\xA4\r\n"
        "\r\n"
        "99777777777777\r\n"
        "02333333333333\r\n";
    std::string four = "0614\r\n00ab0000\r\n\xA4\r\n\xFF\xFF\r\n\r\n99\r\n";
    for (int line = 7; line <= 14; ++line) four += "01020304\r\n";
    TempFolder folder;
    folder.write("Mia", mia);
    folder.write("Four", four);
    ChartRecord refused = converted(1984, 2, 5, 6, 1);
    EXPECT_FALSE(castChartFromFolder(refused, folder.path(), codec()).ok());
    const RuleFiles rules{parseMia(mia, codec()), parseFour(four, codec())};

    for (const auto& [y, m, d, hour, sex] :
         {std::array{1984, 2, 5, 6, 1}, std::array{1903, 7, 24, 13, 0},
          std::array{2049, 12, 31, 13, 1}}) {
        SCOPED_TRACE(testing::Message() << y << "-" << m << "-" << d);
        ChartRecord chart = converted(y, m, d, hour, sex);
        bool cast = false;
        ASSERT_NO_THROW(cast = castChart(chart, rules));
        ASSERT_TRUE(cast);
        const ChartRecord shipped = castOf(y, m, d, hour, sex);
        EXPECT_EQ(chart.PalaceTable, shipped.PalaceTable);
        for (int k = 1; k <= 110; ++k) {
            EXPECT_EQ(chart.StarPos(k, 1), shipped.StarPos(k, 1)) << "star " << k;
            const int level = k == 99 ? 7 : k == 2 ? 3 : 0;
            EXPECT_EQ(chart.StarPos(k, 2), level) << "star " << k;
        }
        for (int i = 1; i <= 7; ++i) EXPECT_EQ(chart.BrightnessWords(i), "");
        EXPECT_EQ(chart.FourTable(1), "0614");
        EXPECT_EQ(chart.FourTable(3), "");
        for (int b = 1; b <= 12; ++b) {
            const int stem = chart.PalaceTable.stemOn(Branch::of(b)).number();
            for (int t = 1; t <= 4; ++t) {
                const int star = fourStar(chart.FourTable(stem), t);
                EXPECT_EQ(chart.FlyTable(b, t), star == 0 ? 0 : chart.StarPos(star, 1));
                if (stem >= 2 && stem <= 5) {
                    EXPECT_EQ(chart.FlyTable(b, t), 0);
                }
            }
        }
    }
}

}  // namespace
}  // namespace orv::test
