#include "engine/Casting.h"

#include "calendar/LunarCalendar.h"
#include "engine/StarRules.h"
#include "shared/DigitString.h"

namespace orv {
namespace {

// Element strings of the bureau: string i holds, at place q (the life palace's branch group),
// the stem − 1 of the life palaces of element i.
constexpr const char* kBureauDigits[] = {"896745", "452301", "674523", "018967", "230189"};

// The lunar date the chart counts from: the converted date, or under same-day the date of the
// day itself for a 晚子 birth, which the conversion has taken as the next day's.
LunarDate birthLunarDate(const ChartRecord& chart) {
    const DateRecord& d = chart.DateState;
    const LunarDate converted{d.LunarYear, d.LunarMonth, d.LunarDay, d.LeapFlag == 2};
    if (chart.rules.lateZi != LateZi::SameDay || d.Hour <= 22) return converted;
    return lunarDateOf(d.SolarYear, d.SolarMonth, d.SolarDay).value_or(converted);
}

// The month a leap month counts as: its named month, the month after, or under split the named
// month for days 1–15 and the month after from day 16 (a leap 12th month runs into the 1st).
int countedMonth(const LunarDate& lunar, LeapMonth rule) {
    const bool after =
        lunar.leap && (rule == LeapMonth::Next || (rule == LeapMonth::Split && lunar.day > 15));
    return after ? lunar.month % 12 + 1 : lunar.month;
}

}  // namespace

void fillBirthInfo(ChartRecord& chart) {
    const DateRecord& d = chart.DateState;
    const ChartRules& rules = chart.rules;
    BirthTable& b = chart.BirthInfo;
    const LunarDate lunar = birthLunarDate(chart);
    b(1, 1) = d.SolarYear;
    b(2, 1) = d.SolarMonth;
    b(3, 1) = d.SolarDay;
    b(4, 1) = d.Hour;
    b(1, 2) = lunar.year;
    b(2, 2) = countedMonth(lunar, rules.leap);
    b.setCalendarMonth(lunar.month, lunar.leap);
    b(3, 2) = lunar.day;
    b(4, 2) = d.HourBranch;
    for (int i = 1; i <= 4; ++i) {
        b(i, 3) = chart.Pillars(i, 1);
        b(i, 4) = chart.Pillars(i, 2);
    }
    // The lunar year's own stem and branch, 1984 being 甲子; otherwise the year pillar's.
    if (rules.year == YearBoundary::NewYear) {
        b.setChartYear(yearName(lunar.year).stem, yearName(lunar.year).branch);
    } else {
        b.setChartYear(Stem(), Branch());
    }
    // A 晚子 birth kept on its own day keeps that day's pillar, one before the next day's.
    if (rules.lateZi == LateZi::SameDay && d.Hour > 22) {
        b(3, 3) = (Stem::fromNumber(b(3, 3)) - 1).number();
        b(3, 4) = (Branch::fromNumber(b(3, 4)) - 1).number();
    }
    b(5, 1) = b.yearStem().number() & 1;
    b(5, 3) = d.TermDays;
}

void castPalaces(ChartRecord& chart) {
    const BirthTable& birth = chart.BirthInfo;
    const int month = birth.lunarMonth();
    const int hour = birth.hourBranch().number();
    PalaceGrid& palace = chart.PalaceTable;

    // From 寅, forward by the month and back by the hour; each next palace one branch back.
    const Branch life = Branch::of(month - hour + 3);
    for (int p = 1; p <= 12; ++p) palace(p, 2) = (life - (p - 1)).number();

    // 甲己 years start the 寅 palace at 丙, 乙庚 at 戊, 丙辛 at 庚, 丁壬 at 壬, 戊癸 at 甲;
    // the stems run on from 寅, so 子 and 丑 repeat the stems of 寅 and 卯.
    const int yearStem = birth.yearStem().number();
    const Stem tigerStem = Stem::of(2 * (yearStem % 5 == 0 ? 5 : yearStem % 5) + 1);
    const Branch tiger = Branch::of(3);
    for (int p = 1; p <= 12; ++p) {
        const int fromTiger = stepsFrom(tiger, palace.branch(p));
        palace(p, 1) = (tigerStem + fromTiger).number();
    }

    const Branch body = Branch::of(hour + month + 1);
    palace(PalaceGrid::kBodyRow, 2) = body.number();
    palace(PalaceGrid::kBodyRow, 1) = palace.stemOn(body).number();

    const int group = life.number() % 6 == 0 ? 6 : life.number() % 6;
    for (int e = 1; e <= 5; ++e) {
        if (kBureauDigits[e - 1][group - 1] - '0' == palace.stem(1).number() - 1) {
            chart.BureauElement = e;
            break;
        }
    }
}

void castStars(ChartRecord& chart, const RuleFiles& rules) {
    placeStars(chart);
    applyRuleTables(chart, rules);
}

void applyRuleTables(ChartRecord& chart, const RuleFiles& rules) {
    chart.BrightnessWords = rules.mia.words;
    for (const MiaRow& row : rules.mia.rows) {
        chart.StarPos(row.star, 2) = row.levels(chart.StarPos(row.star, 1));
    }

    chart.FourTable = rules.four.lines;
    static_cast<Grid<int, 10, 4>&>(chart.transformations) = rules.four.stars;

    const PalaceGrid::CellStems cells = chart.PalaceTable.stemsByCell();
    for (int b = 1; b <= 12; ++b) {
        const Stem stem = cells.stem[static_cast<std::size_t>(b - 1)];
        for (int t = 1; t <= 4; ++t) {
            const int star = chart.transformations.star(stem, t);
            chart.FlyTable(b, t) = star == 0 ? 0 : chart.StarPos(star, 1);
        }
    }
}

bool isCastable(const DateRecord& d) {
    return d.LunarMonth >= 1 && d.LunarMonth <= 12 && d.LunarDay >= 1 && d.LunarDay <= 30 &&
           Branch::fromNumber(d.HourBranch).ok() && d.LeapFlag >= 1;
}

bool castChart(ChartRecord& chart, const RuleFiles& rules) {
    if (!isCastable(chart.DateState)) return false;
    fillBirthInfo(chart);
    castPalaces(chart);
    castStars(chart, rules);
    return true;
}

Outcome<Done> castChartFromFolder(ChartRecord& chart, const DataFolders& folders,
                                  const Cp950Codec& codec) {
    auto rules = readRuleFiles(folders, codec);
    if (!rules.ok()) return Outcome<Done>::failure(rules.error());
    if (!castChart(chart, rules.value())) {
        return Outcome<Done>::failure("the date has not been converted");
    }
    return Done{};
}

}  // namespace orv
