// The 忌 report on small flying tables. The natal life palace stands on 子, so the natal
// initials by branch are 子命 丑父 寅福 卯田 辰官 巳交 午遷 未疾 申財 酉子 戌夫 亥兄.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "FlyFixtures.h"
#include "flying/JiReport.h"

namespace orv {
namespace {

using test::blockOf;
using test::flyGrid;
using test::FlyRow;
using test::headingsIn;
using test::palacesFrom;

// The defaulted equality compares heading and list together, so EXPECT_EQ can check two whole
// vectors of blocks at once and any difference in order, number or text fails.
struct Block {
    std::string heading;
    std::string list;
    bool operator==(const Block&) const = default;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the same
// namespace as Block; without it a failed comparison would print the blocks as raw bytes.
void PrintTo(const Block& block, std::ostream* out) {
    *out << block.heading << " [" << block.list << "]";
}

// The tables below fill this aggregate by position: label, rows, G, natalLu, ViewMode,
// DecadeBranch, blocks. Reordering the int members would still compile but would silently change
// what every case means.
struct ReportCase {
    const char* what;
    std::vector<FlyRow> rows;
    // Branch number handed to the report as natalJi, from 1 for 子 to 12 for 亥. The cases use 0 for
    // a birth year's 忌 that is not known, which rules out the headings that depend on it.
    int G = 0;
    int natalLu = 0;
    // Cast unchecked to View. The cases use 1 for the decade view, the one view in which the
    // decade lists are expected.
    int ViewMode = 0;
    int DecadeBranch = 0;
    std::vector<Block> blocks;  // every heading the report holds, in order, with its list
};

// Turns the plain numbers of a case into JiInputs and returns the raw report. The natal palaces
// start from 子 in every case, which is why the initials given at the top of the file hold for all
// the tables.
std::string reportOf(const ReportCase& c) {
    const FlyGrid grid = flyGrid(c.rows);
    // With DecadeBranch 0 the branch is not ok, and the view palaces then start from 子 like the
    // natal ones. The report still receives the invalid branch itself as decadeBranch, so it can
    // tell a missing decade from one standing on 子.
    const Branch decade = Branch::fromNumber(c.DecadeBranch);
    const JiInputs in{.flights = grid,
                      .names = test::shippedNames(),
                      .natalPalaces = palacesFrom(1),
                      .viewPalaces = palacesFrom(decade.ok() ? decade.number() : 1),
                      .natalLu = Branch::fromNumber(c.natalLu),
                      .natalJi = Branch::fromNumber(c.G),
                      .view = static_cast<View>(c.ViewMode),
                      .decadeBranch = decade};
    return jiReport(in);
}

// Every heading of a report, in order, with its list.
std::vector<Block> blocksIn(const std::string& report) {
    std::vector<Block> out;
    // A heading without a list gets the text "(no list)" in place of an exception from an empty
    // optional, so the mismatch shows up in the ordinary comparison.
    for (const std::string& heading : headingsIn(report))
        out.push_back({heading, blockOf(report, heading).value_or("(no list)")});
    return out;
}

// Compares the complete report, not just the expected headings: one heading too many fails as
// surely as a missing one, and an empty blocks list demands a report without headings.
void expectBlocks(const std::string& report, const ReportCase& c) {
    EXPECT_EQ(blocksIn(report), c.blocks) << c.what;
}

// A row is the flying palace's branch, then the branches where its 祿, 權, 科 and 忌 land, with 0 for
// no landing. So {5, {5, 0, 0, 9}} is 辰 keeping its own 祿 and sending its 忌 to 申. Opposite palaces
// are six numbers apart: 丑 to 未 is 2 to 8 and counts as a shot, while 丑 and 巳 sending 忌 to each
// other, 2 and 6, make a circle. In the entangled case 子 and 卯 send theirs to 3 and 9, which are
// opposite each other.
const std::vector<ReportCase> kNatalCases = {
    {"no transformation lands anywhere", {}, 0, 0, 0, 0, {}},
    {"a six-palace round of 忌 forms nothing",
     {{1, {0, 0, 0, 2}},
      {2, {0, 0, 0, 3}},
      {3, {0, 0, 0, 4}},
      {4, {0, 0, 0, 5}},
      {5, {0, 0, 0, 6}},
      {6, {0, 0, 0, 1}}},
     0,
     0,
     0,
     0,
     {}},
    {"self 忌", {{2, {0, 0, 0, 2}}}, 0, 0, 0, 0, {{"<<自化忌>>", "丑(本父)  ,"}}},
    {"mutual pair, G on one of them: listed once, from the lower branch, and never as a shot",
     {{1, {0, 0, 0, 7}}, {7, {0, 0, 0, 1}}},
     7,
     0,
     0,
     0,
     {{"<<互化忌>>", "子←→午 "},
      {"<<糾纏忌>>", "子(本命)←→午(本遷)    在午(本遷)子(本命)  相沖\r"}}},
    {"three-palace chain, one of them keeping its own 祿",
     {{1, {0, 0, 0, 5}}, {5, {5, 0, 0, 9}}, {9, {0, 0, 0, 1}}},
     0,
     0,
     0,
     0,
     {{"<<連環忌>>", "子→辰→申 ,辰→申→子(又自化祿) ,申→子→辰 "}}},
    {"meeting of 忌 counts a self 忌 as a source",
     {{4, {0, 0, 0, 4}}, {8, {0, 0, 0, 4}}},
     0,
     0,
     0,
     0,
     {{"<<自化忌>>", "卯(本田)  ,"}, {"<<交會忌>>", "交會於卯宮 (本田) : 卯,未,\r"}}},
    {"circle of two palaces not opposite, once from the lower branch",
     {{2, {0, 0, 0, 6}}, {6, {0, 0, 0, 2}}},
     0,
     0,
     0,
     0,
     {{"<<循環忌>>", "丑←→巳 "}}},
    {"opposite shots with G unknown: 命 and 財 go to 水命忌",
     {{1, {0, 0, 0, 7}}, {2, {0, 0, 0, 8}}, {9, {0, 0, 0, 3}}},
     0,
     0,
     0,
     0,
     {{"<<射出忌>>", "丑→未 "}, {"<<水命忌>>", "子→午 ,申→寅 "}}},
    {"opposite shot onto G, whose palace keeps nothing: 逆水忌; G on a horse branch",
     {{1, {0, 0, 0, 7}}, {2, {0, 0, 0, 8}}, {9, {0, 0, 0, 3}}},
     3,
     0,
     0,
     0,
     {{"<<射出忌>>", "丑→未 "},
      {"<<逆水忌>>", "申→寅 "},
      {"<<水命忌>>", "子→午 "},
      {"<<拆馬忌>>", "寅(本福)  ,"}}},
    {"opposite shot onto G, whose palace keeps its 權: 洩水忌; G on a storehouse that keeps",
     {{1, {0, 0, 0, 7}}, {2, {0, 0, 0, 8}}, {9, {0, 0, 0, 3}}, {8, {0, 8, 0, 0}}},
     8,
     0,
     0,
     0,
     {{"<<射出忌>>", "丑→未 "},
      {"<<洩水忌>>", "丑→未 "},
      {"<<水命忌>>", "子→午 ,申→寅 "},
      {"<<洩庫忌>>", "未(本疾)  ,"}}},
    {"G on a storehouse that keeps nothing", {}, 5, 0, 0, 0, {{"<<入庫忌>>", "辰(本官)  ,"}}},
    {"G on a horse branch first, then the horse palaces keeping their own 忌",
     {{3, {0, 0, 0, 3}}, {6, {0, 0, 0, 6}}, {12, {0, 0, 0, 12}}},
     6,
     0,
     0,
     0,
     {{"<<自化忌>>", "寅(本福)  , 巳(本交)  , 亥(本兄)  ,"},
      {"<<拆馬忌>>", "巳(本交)  , 寅(本福)  , 亥(本兄)  ,"},
      {"<<糾纏忌>>", "巳(本交)←→亥(本兄)    在巳(本交)亥(本兄)  相沖\r"}}},
    {"G unknown: only horse palaces keeping their own 忌",
     {{3, {0, 0, 0, 3}}, {6, {0, 0, 0, 6}}, {12, {0, 0, 0, 12}}},
     0,
     0,
     0,
     0,
     {{"<<自化忌>>", "寅(本福)  , 巳(本交)  , 亥(本兄)  ,"},
      {"<<拆馬忌>>", "寅(本福)  , 巳(本交)  , 亥(本兄)  ,"},
      {"<<糾纏忌>>", "巳(本交)←→亥(本兄)    在巳(本交)亥(本兄)  相沖\r"}}},
    {"G unknown never makes 逆水 洩水 入庫 洩庫, even with a shot onto a storehouse that keeps",
     {{2, {0, 0, 0, 8}}, {8, {8, 0, 0, 0}}},
     0,
     0,
     0,
     0,
     {{"<<射出忌>>", "丑→未 "}}},
    {"祿 coming back: 祿來忌 when not opposite, 祿忌沖 when opposite",
     {{2, {0, 0, 0, 5}}, {5, {2, 0, 0, 0}}, {3, {0, 0, 0, 9}}, {9, {3, 0, 0, 0}}},
     0,
     0,
     0,
     0,
     {{"<<射出忌>>", "寅→申 "}, {"<<祿來忌>>", "丑←→辰 ,\r"}, {"<<祿忌沖>>", "寅←→申 ,\r"}}},
    {"entangled: two palaces' 忌 land in opposite palaces",
     {{1, {0, 0, 0, 3}}, {4, {0, 0, 0, 9}}},
     0,
     0,
     0,
     0,
     {{"<<糾纏忌>>", "子(本命)←→卯(本田)    在寅(本福)申(本財)  相沖\r"}}},
    {"horse fours only 寅→子 卯→丑 子→寅 丑→卯; 午→辰 and 寅→辰 are not reported",
     {{1, {1, 0, 3, 0}},
      {2, {0, 0, 4, 2}},
      {3, {1, 5, 0, 0}},
      {4, {0, 0, 4, 2}},
      {5, {0, 5, 0, 0}},
      {7, {0, 5, 0, 0}}},
     0,
     0,
     0,
     0,
     {{"<<自化忌>>", "丑(本父)  ,"},
      {"<<交會忌>>", "交會於丑宮 (本父) : 丑,卯,\r"},
      {"<<退馬四化>>", "退馬祿:寅(本福)→子(本命)\r\n退馬忌:卯(本田)→丑(本父)\r"},
      {"<<進馬四化>>", "進馬科:丑(本父)→卯(本田)\r"}}},
    // A 0 landing is no palace: a chain or a decade step through it stops, and no 忌 landing
    // on 0 pairs with one on 午 (0 + 6) as opposite.
    {"landings on no branch form nothing and read no palace",
     {{3, {0, 0, 0, 6}}, {4, {0, 0, 0, 1}}, {5, {0, 0, 0, 0}}},
     0,
     0,
     1,
     1,
     {}},
};

TEST(JiReport, NatalPatternsOnSmallTables) {
    for (const ReportCase& c : kNatalCases) expectBlocks(reportOf(c), c);
}

// The other tests read the report through headingsIn and blockOf, so this one pins the exact
// characters between the blocks. A list whose entries end in \r\n loses only the \n, which is why
// 相沖 is followed by \r and then by the block's own \r\n\r\n.
TEST(JiReport, AssemblesHeadingDashesListWithoutItsLastCharacter) {
    // Picked by position: index 3 is the mutual pair of 子 and 午. A case inserted before it in the
    // table would make this test compare another report.
    const ReportCase mutual = kNatalCases[3];
    EXPECT_EQ(reportOf(mutual),
              "<<互化忌>>--------------------\r\n子←→午 \r\n\r\n"
              "<<糾纏忌>>--------------------\r\n"
              "子(本命)←→午(本遷)    在午(本遷)子(本命)  相沖\r\r\n\r\n");
}

// Decade life palace on 辰 (natal 官); decade initials by branch: 辰命 卯兄 寅夫 丑子 子財
// 亥疾 戌遷 酉交 申官 未田 午福 巳父.
const std::vector<FlyRow> kDecadeRows = {
    {5, {0, 0, 0, 9}}, {9, {0, 0, 0, 5}}, {4, {10, 0, 0, 0}}, {1, {0, 0, 0, 11}}};
// Both follow from the 忌 column alone. 辰 (5) and 申 (9) send theirs to each other but are four
// apart, so they make a circle and not a mutual pair. 子 sends its 忌 to 戌 (11) and 申 to 辰 (5);
// those landings are six apart, which entangles 子 with 申.
const std::vector<Block> kDecadeNatalBlocks = {
    {"<<循環忌>>", "辰←→申 "}, {"<<糾纏忌>>", "子(本命)←→申(本財)    在戌(本夫)辰(本官)  相沖\r"}};

// Uses one table throughout and changes the view number or the birth year's 祿, so a list that
// appears or vanishes can be put down to that single input.
TEST(JiReport, DecadeListsFollowTheNatalOnesInTheDecadeViewOnly) {
    std::vector<Block> all = kDecadeNatalBlocks;
    // 辰 (5) holds the decade's 命 and sends its 忌 to 申 (9), the decade's 官; the 忌 of 申 goes back to
    // 辰, which is the natal 官. The second step has to end on the natal palace of the same kind as
    // the first landing.
    all.push_back({"<<同位忌>>", "大命(辰)  忌入 大官(申)   再忌入  本官(辰) \r\n"});
    // 卯 (4) sends its 祿 to 酉 (10), six branches on, and 10 is also the birth year's 祿 given to
    // this case. Both conditions are needed.
    all.push_back({"<<回歸祿>>", "大兄(卯)  祿入 大交(酉) \r"});
    // 子 (1) belongs to the decade's trine 辰 申 子, and its 忌 lands on 戌 (11), two on from 申 (9).
    all.push_back({"<<反弓忌>>", "大財(子) 忌入 本夫(戌)\r"});
    const ReportCase decade{"decade view", kDecadeRows, 0, 10, 1, 5, all};
    expectBlocks(reportOf(decade), decade);

    // The decade branch and the birth year's 祿 stay filled in here, so it is the view number alone
    // that must hold the decade lists back.
    for (int mode : {0, 2, 3, 4, 5, 6}) {
        const ReportCase c{"another view", kDecadeRows, 0, 10, mode, 5, kDecadeNatalBlocks};
        expectBlocks(reportOf(c), c);
    }

    // With natalLu 0 just the 回歸祿 block drops out; the other two decade lists do not depend on it
    // and keep their order.
    std::vector<Block> noLu = kDecadeNatalBlocks;
    noLu.push_back({"<<同位忌>>", "大命(辰)  忌入 大官(申)   再忌入  本官(辰) \r\n"});
    noLu.push_back({"<<反弓忌>>", "大財(子) 忌入 本夫(戌)\r"});
    const ReportCase c{"birth year's 祿 unknown: no 回歸祿", kDecadeRows, 0, 0, 1, 5, noLu};
    expectBlocks(reportOf(c), c);
}

// Headings of several conditions on a table where they hold, then with one condition failing.
// In the decade cases the decade's life palace stands on 辰, as above.
const std::vector<ReportCase> kNearMissCases = {
    {"chain of three",
     {{1, {0, 0, 0, 5}}, {5, {0, 0, 0, 9}}, {9, {0, 0, 0, 1}}},
     0,
     0,
     0,
     0,
     {{"<<連環忌>>", "子→辰→申 ,辰→申→子 ,申→子→辰 "}}},
    {"the third palace's 忌 goes elsewhere: no chain",
     {{1, {0, 0, 0, 5}}, {5, {0, 0, 0, 9}}, {9, {0, 0, 0, 2}}},
     0,
     0,
     0,
     0,
     {}},
    {"祿 comes back",
     {{2, {0, 0, 0, 5}}, {5, {2, 0, 0, 0}}},
     0,
     0,
     0,
     0,
     {{"<<祿來忌>>", "丑←→辰 ,\r"}}},
    {"祿 goes to a third palace: no 祿來忌",
     {{2, {0, 0, 0, 5}}, {5, {3, 0, 0, 0}}},
     0,
     0,
     0,
     0,
     {}},
    {"decade 財's 忌 reaches decade 官 (申), whose 忌 reaches natal 官 (辰)",
     {{1, {0, 0, 0, 9}}, {9, {0, 0, 0, 5}}},
     0,
     0,
     1,
     5,
     {{"<<同位忌>>", "大財(子)  忌入 大官(申)   再忌入  本官(辰) \r\n"}}},
    {"decade 官's 忌 reaches natal 交 (巳): no 同位忌",
     {{1, {0, 0, 0, 9}}, {9, {0, 0, 0, 6}}},
     0,
     0,
     1,
     5,
     {}},
    {"decade 兄's 祿 flies opposite onto the birth year's 祿",
     {{4, {10, 0, 0, 0}}},
     0,
     10,
     1,
     5,
     {{"<<回歸祿>>", "大兄(卯)  祿入 大交(酉) \r"}}},
    {"the birth year's 祿 elsewhere: no 回歸祿", {{4, {10, 0, 0, 0}}}, 0, 11, 1, 5, {}},
    {"祿 onto the birth year's 祿, not opposite: no 回歸祿", {{4, {11, 0, 0, 0}}}, 0, 11, 1, 5, {}},
    {"子 of the decade trine flies 忌 to 戌, two on from the trine palace 申",
     {{1, {0, 0, 0, 11}}},
     0,
     0,
     1,
     5,
     {{"<<反弓忌>>", "大財(子) 忌入 本夫(戌)\r"}}},
    {"to 亥, three on from 申: no 反弓忌", {{1, {0, 0, 0, 12}}}, 0, 0, 1, 5, {}},
    {"丑 is no decade trine palace: no 反弓忌", {{2, {0, 0, 0, 11}}}, 0, 0, 1, 5, {}},
};

// A table that earns its heading is followed by neighbours with one thing changed. The chain
// 1→5→9→1 is reported, but with 9 sending its 忌 to 2 the whole report must be empty, so the near
// miss may not turn up under another heading either.
TEST(JiReport, OneConditionShortOfAHeading) {
    for (const ReportCase& c : kNearMissCases) expectBlocks(reportOf(c), c);
}

TEST(JiReport, ReverseBowOnlyFromANatalLifeWealthOrCareerPalace) {
    // Every palace's 忌 lands two branches on, so each decade's trine shoots its 反弓.
    std::vector<FlyRow> rows;
    // The step wraps round the circle: 戌 (11) gives 13, which is 子 (1), and 亥 (12) gives 14, which
    // is 丑 (2).
    for (int b = 1; b <= 12; ++b) rows.push_back({b, {0, 0, 0, Branch::of(b + 2).number()}});
    for (int D = 1; D <= 12; ++D) {
        // The empty blocks list is not compared in this test. The table also sets off other
        // patterns, for instance 子 and 午 landing on the opposite branches 寅 and 申, so just the one
        // heading is looked up.
        const ReportCase c{"", rows, 0, 0, 1, D, {}};
        // The flights look the same from every D, so what differs is the natal palace under the
        // decade's 命. D = 5 stands on the natal 官 and has the heading; D = 2 stands on the natal 父
        // and must not have it.
        const bool natalMingCaiGuan = D == 1 || D == 5 || D == 9;  // 命 官 財
        EXPECT_EQ(blockOf(reportOf(c), "<<反弓忌>>").has_value(), natalMingCaiGuan) << D;
    }
}

}  // namespace
}  // namespace orv
