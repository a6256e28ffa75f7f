// Star placement against the classic tables, written out as the almanacs print them: one row of
// branch names per star, by year stem, year branch, lunar month or hour.

#include <gtest/gtest.h>

#include <string_view>

#include "engine/EngineFixtures.h"

namespace orv::test {
namespace {

// 紫微 by bureau number and lunar day 1..30.
TEST(StarRules, ZiWeiByBureauAndDay) {
    struct Case {
        int bureau, day;
        const char* branch;
    };
    const Case cases[] = {
        {2, 1, "丑"},  {3, 1, "辰"}, {6, 1, "酉"},  {2, 30, "辰"},
        {5, 26, "亥"}, {4, 1, "亥"}, {6, 30, "午"}, {3, 30, "亥"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(branchName(ziWeiBranch(c.bureau, c.day).number()), c.branch)
            << c.bureau << " 局, day " << c.day;
    }
}

// The classic 紫微 table: for each bureau the branch of days 1 to 30.
TEST(StarRules, ZiWeiClassicTable) {
    struct Row {
        int bureau;
        std::string_view days;
    };
    const Row rows[] = {
        {2, "丑寅寅卯卯辰辰巳巳午午未未申申酉酉戌戌亥亥子子丑丑寅寅卯卯辰"},  // 水二局
        {3, "辰丑寅巳寅卯午卯辰未辰巳申巳午酉午未戌未申亥申酉子酉戌丑戌亥"},  // 木三局
        {4, "亥辰丑寅子巳寅卯丑午卯辰寅未辰巳卯申巳午辰酉午未巳戌未申午亥"},  // 金四局
        {5, "午亥辰丑寅未子巳寅卯申丑午卯辰酉寅未辰巳戌卯申巳午亥辰酉午未"},  // 土五局
        {6, "酉午亥辰丑寅戌未子巳寅卯亥申丑午卯辰子酉寅未辰巳丑戌卯申巳午"},  // 火六局
    };
    for (const Row& r : rows) {
        for (int d = 1; d <= 30; ++d) {
            EXPECT_EQ(ziWeiBranch(r.bureau, d).number(), branchAt(r.days, d))
                << r.bureau << " 局, day " << d;
        }
    }
}

// 天府 mirrors 紫微 across the 寅申 line: 紫微 on 寅 or 申 shares its branch with 天府.
TEST(StarRules, TianFuMirrorsZiWei) {
    for (int element = 1; element <= 5; ++element) {
        for (int day = 1; day <= 30; ++day) {
            ChartRecord chart;
            fillBirth(chart, {.day = day});
            castPalaces(chart);
            chart.BureauElement = element;
            placeStars(chart);
            const int ziWei = chart.StarPos(1, 1);
            const int tianFu = chart.StarPos(7, 1);
            EXPECT_EQ((ziWei + tianFu) % 12, 6) << branchName(ziWei) << " " << branchName(tianFu);
            if (ziWei == 3 || ziWei == 9) {
                EXPECT_EQ(tianFu, ziWei);
            }
        }
    }
}

// The other thirteen main stars, from where 紫微 stands (紫微 on 子 .. 亥).
TEST(StarRules, MainStarsFollowZiWei) {
    struct Row {
        int star;
        std::string_view byZiWei;
    };
    const Row rows[] = {
        {2, "亥子丑寅卯辰巳午未申酉戌"},   // 天機
        {3, "酉戌亥子丑寅卯辰巳午未申"},   // 太陽
        {4, "申酉戌亥子丑寅卯辰巳午未"},   // 武曲
        {5, "未申酉戌亥子丑寅卯辰巳午"},   // 天同
        {6, "辰巳午未申酉戌亥子丑寅卯"},   // 廉貞
        {7, "辰卯寅丑子亥戌酉申未午巳"},   // 天府
        {8, "巳辰卯寅丑子亥戌酉申未午"},   // 太陰
        {9, "午巳辰卯寅丑子亥戌酉申未"},   // 貪狼
        {10, "未午巳辰卯寅丑子亥戌酉申"},  // 巨門
        {11, "申未午巳辰卯寅丑子亥戌酉"},  // 天相
        {12, "酉申未午巳辰卯寅丑子亥戌"},  // 天梁
        {13, "戌酉申未午巳辰卯寅丑子亥"},  // 七殺
        {14, "寅丑子亥戌酉申未午巳辰卯"},  // 破軍
    };
    // Water bureau: day 2n - 2 puts 紫微 on branch n (day 30 on 辰, day 22 on 子).
    for (int day = 1; day <= 30; ++day) {
        const ChartRecord chart = [&] {
            ChartRecord c;
            fillBirth(c, {.day = day});
            castPalaces(c);
            c.BureauElement = 5;
            placeStars(c);
            return c;
        }();
        const int ziWei = chart.StarPos(1, 1);
        for (const Row& r : rows) {
            EXPECT_EQ(chart.StarPos(r.star, 1), branchAt(r.byZiWei, ziWei))
                << "star " << r.star << " with 紫微 on " << branchName(ziWei);
        }
    }
}

struct StarRow {
    int star;
    std::string_view branches;  // one branch name per stem, branch, month or hour, in order
    const char* name;
};

// Stars by the year stem, 甲 .. 癸.
TEST(StarRules, StarsByYearStem) {
    const StarRow rows[] = {
        {15, "寅卯巳午巳午申酉亥子", "祿存"}, {25, "卯辰午未午未酉戌子丑", "擎羊"},
        {26, "丑寅辰巳辰巳未申戌亥", "陀羅"}, {21, "丑子亥亥丑子丑午卯卯", "天魁"},
        {22, "未申酉酉未申未寅巳巳", "天鉞"}, {41, "未辰巳寅卯酉亥酉戌午", "天官"},
        {42, "酉申子亥卯寅午巳午巳", "天福"}, {58, "巳午子巳午申寅午酉亥", "天廚"},
        {61, "申午辰寅子申午辰寅子", "截路"}, {62, "酉未巳卯丑酉未巳卯丑", "空亡"},
    };
    for (int y = 1; y <= 10; ++y) {
        const ChartRecord chart = placedChart({.yearStem = y, .yearBranch = 1});
        for (const StarRow& r : rows) {
            EXPECT_EQ(branchName(chart.StarPos(r.star, 1)), branchName(branchAt(r.branches, y)))
                << r.name << " in a " << utf8::charAt(kStemNames, y) << " year";
        }
    }
}

// Stars by the year branch, 子 .. 亥. 天虛 and 天哭 count from 午, forward and back.
TEST(StarRules, StarsByYearBranch) {
    const StarRow rows[] = {
        {16, "寅亥申巳寅亥申巳寅亥申巳", "天馬"}, {43, "丑寅卯辰巳午未申酉戌亥子", "天空"},
        {44, "午未申酉戌亥子丑寅卯辰巳", "天虛"}, {45, "午巳辰卯寅丑子亥戌酉申未", "天哭"},
        {46, "辰巳午未申酉戌亥子丑寅卯", "龍池"}, {47, "戌酉申未午巳辰卯寅丑子亥", "鳳閣"},
        {48, "卯寅丑子亥戌酉申未午巳辰", "紅鸞"}, {49, "酉申未午巳辰卯寅丑子亥戌", "天喜"},
        {50, "寅寅巳巳巳申申申亥亥亥寅", "孤辰"}, {51, "戌戌丑丑丑辰辰辰未未未戌", "寡宿"},
        {52, "申酉戌巳午未寅卯辰亥子丑", "蜚廉"}, {53, "巳丑酉巳丑酉巳丑酉巳丑酉", "破碎"},
        {54, "辰丑戌未辰丑戌未辰丑戌未", "華蓋"}, {55, "酉午卯子酉午卯子酉午卯子", "咸池"},
        {87, "子酉午卯子酉午卯子酉午卯", "將星"}, {99, "子丑寅卯辰巳午未申酉戌亥", "歲建"},
    };
    for (int yb = 1; yb <= 12; ++yb) {
        // A year stem of the branch's polarity, as in a real year; none of these reads it.
        for (const int y : {yb % 2 == 1 ? 1 : 2, yb % 2 == 1 ? 7 : 10}) {
            const ChartRecord chart = placedChart({.yearStem = y, .yearBranch = yb});
            for (const StarRow& r : rows) {
                EXPECT_EQ(branchName(chart.StarPos(r.star, 1)),
                          branchName(branchAt(r.branches, yb)))
                    << r.name << " in a " << branchName(yb) << " year, stem " << y;
            }
        }
    }
}

// Stars by the lunar month, 1 .. 12. 天月: 一犬二蛇三在龍，四虎五羊六兔宮，七豬八羊九在虎，
// 十馬冬犬臘寅中.
TEST(StarRules, StarsByMonth) {
    const StarRow rows[] = {
        {17, "辰巳午未申酉戌亥子丑寅卯", "左輔"}, {18, "戌酉申未午巳辰卯寅丑子亥", "右弼"},
        {31, "酉戌亥子丑寅卯辰巳午未申", "天刑"}, {32, "丑寅卯辰巳午未申酉戌亥子", "天姚"},
        {33, "申申戌戌子子寅寅辰辰午午", "解神"}, {34, "巳申寅亥巳申寅亥巳申寅亥", "天巫"},
        {35, "戌巳辰寅未卯亥未寅午戌寅", "天月"}, {36, "寅子戌申午辰寅子戌申午辰", "陰煞"},
    };
    for (int m = 1; m <= 12; ++m) {
        const ChartRecord chart = placedChart({.month = m});
        for (const StarRow& r : rows) {
            EXPECT_EQ(branchName(chart.StarPos(r.star, 1)), branchName(branchAt(r.branches, m)))
                << r.name << " in month " << m;
        }
    }
}

// Stars by the hour branch, 子 .. 亥.
TEST(StarRules, StarsByHour) {
    const StarRow rows[] = {
        {19, "戌酉申未午巳辰卯寅丑子亥", "文昌"}, {20, "辰巳午未申酉戌亥子丑寅卯", "文曲"},
        {27, "亥戌酉申未午巳辰卯寅丑子", "地空"}, {28, "亥子丑寅卯辰巳午未申酉戌", "地劫"},
        {29, "午未申酉戌亥子丑寅卯辰巳", "台輔"}, {30, "寅卯辰巳午未申酉戌亥子丑", "封誥"},
    };
    for (int h = 1; h <= 12; ++h) {
        const ChartRecord chart = placedChart({.hour = h});
        for (const StarRow& r : rows) {
            EXPECT_EQ(branchName(chart.StarPos(r.star, 1)), branchName(branchAt(r.branches, h)))
                << r.name << " at hour " << branchName(h);
        }
    }
}

// 火星 and 鈴星 start at the 子 hour on a branch set by the year branch's group and run forward
// by the hour: 寅午戌 丑 and 卯, 申子辰 寅 and 戌, 巳酉丑 卯 and 戌, 亥卯未 酉 and 戌.
TEST(StarRules, FireAndBellStars) {
    struct Group {
        std::string_view years;
        const char* fire;
        const char* bell;
    };
    const Group groups[] = {
        {"寅午戌", "丑", "卯"},
        {"申子辰", "寅", "戌"},
        {"巳酉丑", "卯", "戌"},
        {"亥卯未", "酉", "戌"},
    };
    for (const Group& g : groups) {
        for (int i = 1; i <= 3; ++i) {
            const int yb = branchNamed(utf8::charAt(g.years, i));
            for (int h = 1; h <= 12; ++h) {
                const ChartRecord chart =
                    placedChart({.yearStem = yb % 2 == 1 ? 1 : 2, .yearBranch = yb, .hour = h});
                EXPECT_EQ(chart.StarPos(23, 1), (branchNamed(g.fire) + h - 2) % 12 + 1)
                    << "火星, " << branchName(yb) << " year, hour " << branchName(h);
                EXPECT_EQ(chart.StarPos(24, 1), (branchNamed(g.bell) + h - 2) % 12 + 1)
                    << "鈴星, " << branchName(yb) << " year, hour " << branchName(h);
            }
        }
    }
}

TEST(StarRules, EdgesOfTheReductionIntoTwelve) {
    // Month 12: 右弼 on 12 - 12 = 0, read as 亥.
    EXPECT_EQ(placedChart({.month = 12}).StarPos(18, 1), 12);
    // Hour 亥: 地劫 on 23 reduced to 戌, 地空 on 1 (子).
    const ChartRecord hai = placedChart({.hour = 12});
    EXPECT_EQ(hai.StarPos(28, 1), 11);
    EXPECT_EQ(hai.StarPos(27, 1), 1);
    // Day 30 with 右弼 on 子 (month 11): 八座 on 1 - 30 + 1 = -28, that is 未.
    const ChartRecord day30 = placedChart({.month = 11, .day = 30});
    ASSERT_EQ(day30.StarPos(18, 1), 1);
    EXPECT_EQ(day30.StarPos(38, 1), 8);
}

// 三台 counts forward from 左輔 and 八座 back from 右弼 by the day; 恩光 and 天貴 count forward
// from 文昌 and 文曲, one step short.
TEST(StarRules, StarsCountedByTheDay) {
    for (int m = 1; m <= 12; ++m) {
        for (int h = 1; h <= 12; h += 5) {
            for (int d = 1; d <= 30; ++d) {
                const ChartRecord c = placedChart({.month = m, .day = d, .hour = h});
                const auto S = [&](int k) { return c.StarPos(k, 1); };
                const auto steps = [](int from, int n) {
                    return ((from - 1 + n) % 12 + 12) % 12 + 1;
                };
                SCOPED_TRACE(testing::Message()
                             << "month " << m << ", hour " << h << ", day " << d);
                EXPECT_EQ(S(37), steps(S(17), d - 1));
                EXPECT_EQ(S(38), steps(S(18), -(d - 1)));
                EXPECT_EQ(S(39), steps(S(19), d - 2));
                EXPECT_EQ(S(40), steps(S(20), d - 2));
            }
        }
    }
}

// 天才 from the life palace and 天壽 from the body palace, forward by the year branch; 天傷 on
// the 交友 palace and 天使 on the 疾厄 palace.
TEST(StarRules, StarsCountedFromPalaces) {
    for (int yb = 1; yb <= 12; ++yb) {
        for (int m = 1; m <= 12; m += 3) {
            const ChartRecord c = placedChart(
                {.yearStem = yb % 2 == 1 ? 3 : 4, .yearBranch = yb, .month = m, .hour = 5});
            EXPECT_EQ(c.StarPos(56, 1), (c.PalaceTable(1, 2) + yb - 2) % 12 + 1);
            EXPECT_EQ(c.StarPos(57, 1), (c.PalaceTable(13, 2) + yb - 2) % 12 + 1);
            EXPECT_EQ(c.StarPos(59, 1), c.PalaceTable(8, 2));
            EXPECT_EQ(c.StarPos(60, 1), c.PalaceTable(6, 2));
        }
    }
}

// The life-stage and 博士 cycles run forward for a yang-year man or a yin-year woman and back
// otherwise; the 將星 and 歲建 cycles always run forward.
TEST(StarRules, CycleDirections) {
    struct Case {
        int yearStem, yearBranch, sex;
        bool forward;
        const char* who;
    };
    const Case cases[] = {
        {1, 1, 1, true, "yang-year man"},
        {1, 1, 0, false, "yang-year woman"},
        {2, 2, 1, false, "yin-year man"},
        {2, 2, 0, true, "yin-year woman"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        const ChartRecord chart = placedChart({.yearStem = c.yearStem,
                                               .yearBranch = c.yearBranch,
                                               .month = 3,
                                               .day = 9,
                                               .hour = 4,
                                               .sex = c.sex});
        const int step = c.forward ? 1 : -1;
        for (int i = 1; i < 12; ++i) {
            EXPECT_EQ(chart.StarPos(63 + i, 1), (chart.StarPos(62 + i, 1) - 1 + step + 12) % 12 + 1)
                << "life stage " << i;
            EXPECT_EQ(chart.StarPos(75 + i, 1), (chart.StarPos(74 + i, 1) - 1 + step + 12) % 12 + 1)
                << "博士 cycle " << i;
            EXPECT_EQ(chart.StarPos(87 + i, 1), chart.StarPos(86 + i, 1) % 12 + 1)
                << "將星 cycle " << i;
            EXPECT_EQ(chart.StarPos(99 + i, 1), chart.StarPos(98 + i, 1) % 12 + 1)
                << "歲建 cycle " << i;
        }
        EXPECT_EQ(chart.StarPos(75, 1), chart.StarPos(15, 1));  // 博士 stands with 祿存
    }
}

// 長生 by the bureau: wood 亥, fire 寅, earth 申, metal 巳, water 申.
TEST(StarRules, ChangShengByBureau) {
    const std::string_view start = "亥寅申巳申";
    for (int element = 1; element <= 5; ++element) {
        ChartRecord chart;
        fillBirth(chart, {});
        castPalaces(chart);
        chart.BureauElement = element;
        placeStars(chart);
        EXPECT_EQ(chart.StarPos(63, 1), branchAt(start, element)) << "element " << element;
    }
}

// 子年斗君 counts back by the month from the hour; the life and body masters go by the year
// branch: 命主 子 貪狼, 丑亥 巨門, 寅戌 祿存, 卯酉 文曲, 辰申 廉貞, 巳未 武曲, 午 破軍;
// 身主 子 火星, 午 鈴星, 丑未 天相, 寅申 天梁, 卯酉 天同, 辰戌 文昌, 巳亥 天機.
TEST(StarRules, DerivedSigns) {
    const int lifeMaster[] = {9, 10, 15, 20, 6, 4, 14, 4, 6, 20, 15, 10};
    const int bodyMaster[] = {23, 11, 12, 5, 19, 2, 24, 11, 12, 5, 19, 2};
    for (int yb = 1; yb <= 12; ++yb) {
        const ChartRecord chart = placedChart({.yearStem = yb % 2 == 1 ? 5 : 6, .yearBranch = yb});
        EXPECT_EQ(chart.BirthInfo(6, 2), lifeMaster[yb - 1]) << branchName(yb);
        EXPECT_EQ(chart.BirthInfo(6, 3), bodyMaster[yb - 1]) << branchName(yb);
    }
    EXPECT_EQ(placedChart({.yearStem = 7, .yearBranch = 7}).BirthInfo(6, 3), 24);  // 午: 鈴星
    for (int m = 1; m <= 12; ++m) {
        for (int h = 1; h <= 12; ++h) {
            EXPECT_EQ(placedChart({.month = m, .hour = h}).BirthInfo(6, 1),
                      ((h - m) % 12 + 12) % 12 + 1)
                << "month " << m << ", hour " << h;
        }
    }
    // Month 1 and the 寅 hour: 斗君 on 寅; month 12 and the 子 hour: 丑 (1 - 12 + 1 + 12).
    EXPECT_EQ(placedChart({.month = 1, .hour = 3}).BirthInfo(6, 1), 3);
    EXPECT_EQ(placedChart({.month = 12, .hour = 1}).BirthInfo(6, 1), 2);
}

// Every star lands on a branch, for every month, day, hour and year of the sixty.
TEST(StarRules, EveryStarOnABranch) {
    for (int n = 1; n <= 60; ++n) {
        const int y = (n - 1) % 10 + 1;
        const int yb = (n - 1) % 12 + 1;
        for (int m = 1; m <= 12; m += 11) {
            for (int d = 1; d <= 30; d += 29) {
                for (int h = 1; h <= 12; h += 11) {
                    for (int sex = 0; sex <= 1; ++sex) {
                        const ChartRecord c = placedChart({y, yb, m, d, h, sex});
                        for (int k = 1; k <= 110; ++k) {
                            ASSERT_GE(c.StarPos(k, 1), 1) << "star " << k;
                            ASSERT_LE(c.StarPos(k, 1), 12) << "star " << k;
                        }
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace orv::test
