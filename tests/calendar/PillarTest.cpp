// Known answers for the four pillars and the day count within the solar month, the late 子
// period as the next day, and the sixty-cycle positions.

#include <gtest/gtest.h>

#include <chrono>

#include "calendar/CalendarCases.h"
#include "calendar/LunarCalendar.h"

namespace orv::test {
namespace {

struct PillarCase {
    int year, month, day, hour;
    const char* pillars;  // year month day hour
    int termDays;
    const char* why;
};

const PillarCase kPillarCases[] = {
    {2000, 2, 4, 0, "庚辰 戊寅 壬辰 庚子", 1, "立春 day: new pillar year and 寅 month"},
    {2000, 2, 3, 0, "己卯 丁丑 辛卯 戊子", 0, "eve of 立春"},
    {2000, 2, 3, 23, "庚辰 戊寅 壬辰 庚子", 1, "late 子 on the eve of 立春 is 立春 day"},
    {2000, 1, 3, 0, "己卯 丙子 庚申 丙子", -2, "three days before 小寒"},
    {2000, 1, 6, 0, "己卯 丁丑 癸亥 壬子", 1, "小寒 day opens the 丑 month"},
    {2000, 1, 1, 12, "己卯 丙子 戊午 戊午", -4, "午 hour of a 戊 day"},
    {1984, 2, 5, 10, "甲子 丙寅 己巳 己巳", 2, "a 甲子 year"},
    {2049, 12, 31, 23, "己巳 丙子 辛巳 戊子", 26, "the last hour counts as 1 January 2050"},
    {1901, 2, 15, 0, "辛丑 庚寅 甲子 甲子", 12, "360 days after the 甲子 day 1900-02-20"},
    // The pillar year follows 立春, not the lunar new year.
    {2033, 1, 31, 0, "壬子 癸丑 壬午 庚子", 27,
     "lunar new year of 2033 is still a 壬子 pillar year"},
    // Rows mended to the astronomical terms: 立秋 on 8 August 1930 and on 7 August 1997,
    // 小寒 on 6 January 1931.
    {1930, 8, 7, 0, "庚午 癸未 己丑 甲子", 0, "eve of 立秋 1930"},
    {1930, 8, 8, 0, "庚午 甲申 庚寅 丙子", 1, "立秋 1930"},
    {1931, 1, 5, 0, "庚午 戊子 庚申 丙子", 0, "eve of 小寒 1931"},
    {1931, 1, 6, 0, "庚午 己丑 辛酉 戊子", 1, "小寒 1931"},
    {1997, 8, 6, 0, "丁丑 丁未 庚辰 丙子", 0, "eve of 立秋 1997"},
    {1997, 8, 7, 0, "丁丑 戊申 辛巳 戊子", 1, "立秋 1997"},
    // Days that almanacs print.
    {1949, 10, 1, 12, "己丑 癸酉 甲子 庚午", -6, "1949-10-01, a 甲子 day"},
    {2008, 8, 8, 20, "戊子 庚申 庚辰 丙戌", 2, "2008-08-08 20:00"},
};

TEST(Pillars, KnownAnswers) {
    for (const PillarCase& c : kPillarCases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day << " " << c.hour
                                        << ":00, " << c.why);
        const Converted got = convertDate(c.year, c.month, c.day, c.hour);
        EXPECT_EQ(pillarsText(got.pillars), c.pillars);
        EXPECT_EQ(got.state.TermDays, c.termDays);
    }
}

// KNOWN TABLE FAULT, reported: 立秋 1907 fell at 01:36 on 9 August (UTC+8; about 01:22 Beijing
// local time), but the 1907 row stores the 8th (position 25 is "8"; it should be "9"), so
// 1907-08-08 is charted in the 申 month. This test fails until the row is mended.
TEST(Pillars, LiQiu1907FellOnTheNinthOfAugust) {
    const Converted eve = convertDate(1907, 8, 8, 12);
    EXPECT_EQ(pillarText(eve.pillars, 2), "丁未");
    EXPECT_EQ(eve.state.TermDays, 0);
    const Converted term = convertDate(1907, 8, 9, 12);
    EXPECT_EQ(pillarText(term.pillars, 2), "戊申");
    EXPECT_EQ(term.state.TermDays, 1);
}

// The 子 hour's stem by the day stem: 甲己 甲, 乙庚 丙, 丙辛 戊, 丁壬 庚, 戊癸 壬; the 亥 hour is
// eleven stems on. 1949-10-01 .. 10 are the days 甲子 .. 癸酉.
TEST(Pillars, HourStemFollowsTheDayStem) {
    const char* const ziHour[] = {"甲子", "丙子", "戊子", "庚子", "壬子",
                                  "甲子", "丙子", "戊子", "庚子", "壬子"};
    const char* const haiHour[] = {"乙亥", "丁亥", "己亥", "辛亥", "癸亥",
                                   "乙亥", "丁亥", "己亥", "辛亥", "癸亥"};
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(testing::Message() << "1949-10-" << i + 1);
        const Converted zi = convertDate(1949, 10, i + 1, 0);
        ASSERT_EQ(zi.pillars(3, 1), i + 1);
        EXPECT_EQ(pillarText(zi.pillars, 4), ziHour[i]);
        EXPECT_EQ(pillarText(convertDate(1949, 10, i + 1, 22).pillars, 4), haiHour[i]);
    }
}

// 晚子 of one day is 早子 of the next for the lunar date and all four pillars, at the ends of
// months, years, lunar months and leap months, on the eves of 立春 and of jie terms.
TEST(Pillars, LateZiEqualsEarlyZiOfTheNextDay) {
    struct Twin {
        int year, month, day;
        const char* why;
    };
    const Twin twins[] = {
        {2000, 1, 31, "Gregorian month end"},
        {2000, 2, 29, "29 February"},
        {2001, 2, 28, "28 February"},
        {2000, 12, 31, "Gregorian year end"},
        {2000, 2, 3, "eve of 立春"},
        {2000, 1, 5, "eve of 小寒"},
        {2000, 2, 4, "eve of the lunar new year"},
        {1957, 9, 23, "eve of a leap month"},
        {1957, 10, 22, "last day of a leap month"},
        {1904, 2, 15, "last day of the 1903 row"},
        {1901, 1, 1, "first chartable day"},
        {2049, 12, 30, "last chartable days"},
    };
    for (const Twin& t : twins) {
        SCOPED_TRACE(testing::Message()
                     << t.year << "-" << t.month << "-" << t.day << ", " << t.why);
        using namespace std::chrono;
        const year_month_day next{sys_days{year{t.year} / t.month / t.day} + days{1}};
        const Converted late = convertDate(t.year, t.month, t.day, 23);
        const Converted early = convertDate(int(next.year()), int(unsigned(next.month())),
                                            int(unsigned(next.day())), 0);
        ASSERT_NE(early.state.LeapFlag, 0);
        EXPECT_EQ(late.state.LunarYear, early.state.LunarYear);
        EXPECT_EQ(late.state.LunarMonth, early.state.LunarMonth);
        EXPECT_EQ(late.state.LunarDay, early.state.LunarDay);
        EXPECT_EQ(late.state.LeapFlag, early.state.LeapFlag);
        EXPECT_EQ(late.state.HourBranch, early.state.HourBranch);
        EXPECT_EQ(pillarsText(late.pillars), pillarsText(early.pillars));
        const Converted sameDay = convertDate(t.year, t.month, t.day, 0);
        EXPECT_NE(pillarText(late.pillars, 3), pillarText(sameDay.pillars, 3));
        EXPECT_EQ(late.state.SolarDay, t.day);
    }
}

TEST(Pillars, CycleIndexRunsThroughTheSixtyPairs) {
    EXPECT_EQ(CycleIndex(1, 1), 1);     // 甲子
    EXPECT_EQ(CycleIndex(2, 2), 2);     // 乙丑
    EXPECT_EQ(CycleIndex(1, 11), 11);   // 甲戌
    EXPECT_EQ(CycleIndex(7, 5), 17);    // 庚辰
    EXPECT_EQ(CycleIndex(10, 12), 60);  // 癸亥
    int filled = 0;
    for (int s = 1; s <= 10; ++s) {
        for (int b = 1; b <= 12; ++b) {
            const int n = CycleIndex(s, b);
            if ((s + b) % 2 != 0) {
                EXPECT_EQ(n, 0) << "unlike polarity " << s << "," << b;
                continue;
            }
            ++filled;
            EXPECT_EQ((n - 1) % 10 + 1, s);
            EXPECT_EQ((n - 1) % 12 + 1, b);
        }
    }
    EXPECT_EQ(filled, 60);
    EXPECT_EQ(CycleIndex(0, 1), 0);
    EXPECT_EQ(CycleIndex(11, 1), 0);
    EXPECT_EQ(CycleIndex(1, 13), 0);
}

}  // namespace
}  // namespace orv::test
