/*
 * Checks the list form of a chart's text against the chart record and the labels the window's
 * cells hold, so the two outputs cannot drift apart. palaceBlocks cuts the list at its blank
 * lines, and expectListMatchesWindow walks the twelve blocks, reading lines with valueOf and
 * reducing their entries to the window's words. expectMarks then looks for the bracketed
 * transformation marks in the whole list and in the block where each belongs. The later tests
 * cover the grid form, a model without a chart, the birth heading and the line naming changed
 * rules.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MainWinFixtures.h"
#include "mainwin/ChartText.h"

namespace orv {
namespace {

using test::kClock;
using test::person;
using test::personChart;

// Empty parts are kept, so n separators give n + 1 parts and even an empty text gives one; callers
// can take front() unchecked. `by` must not be empty, or the search would never move on.
std::vector<std::string> split(const std::string& text, const std::string& by) {
    std::vector<std::string> out;
    std::size_t at = 0;
    for (std::size_t next; (next = text.find(by, at)) != std::string::npos; at = next + by.size())
        out.push_back(text.substr(at, next - at));
    out.push_back(text.substr(at));
    return out;
}

// The words of a text split at spaces, ideographic spaces and line breaks.
std::vector<std::string> tokens(std::string text) {
    // Each gap becomes a single plain space, the three-byte ideographic one too, so one split at "
    // " is enough afterwards. The cells pad with runs of spaces, which split returns as empty
    // parts; these are dropped below.
    for (const std::string gap : {"\u3000", "\r", "\n"}) {
        for (std::size_t at; (at = text.find(gap)) != std::string::npos;)
            text.replace(at, gap.size(), 1, ' ');
    }
    std::vector<std::string> out;
    for (const std::string& word : split(text, " ")) {
        if (!word.empty()) out.push_back(word);
    }
    return out;
}

// The list's text of a block line "  KEY：VALUE"; fails the test when the block has none.
std::string valueOf(const std::string& block, const std::string& key) {
    for (const std::string& line : split(block, "\n")) {
        // The full-width colon belongs to the match: asking for "大限" must not find the line
        // "大限宮位：", which the decade view also has.
        const std::string head = "  " + key + "：";
        if (line.rfind(head, 0) == 0) return line.substr(head.size());
    }
    // A non-fatal failure, since GoogleTest's ASSERT macros work only in functions returning void.
    // The caller goes on with an empty value.
    ADD_FAILURE() << "no " << key << " in\n" << block;
    return "";
}

std::vector<std::string> entries(const std::string& value) {
    // The list writes 無 for a line with no entries, where the cell's label has no words; without
    // this case 無 would be compared as a star's name.
    return value == "無" ? std::vector<std::string>{} : split(value, "、");
}

// "天機(平)[生年化祿]" as the window's words: "天機", "平".
std::vector<std::string> windowWords(const std::string& entry) {
    std::string plain;
    int depth = 0;
    for (const char c : entry) {
        // The depth rises before the copy and falls after it, so both brackets go along with what
        // they enclose. Reading byte by byte is sound in UTF-8: an ASCII bracket never occurs
        // inside a longer character. Parentheses turn into spaces, which makes the brightness a
        // word of its own.
        if (c == '[') ++depth;
        if (depth == 0) plain += c == '(' || c == ')' ? ' ' : c;
        if (c == ']') --depth;
    }
    return tokens(plain);
}

// The entry needs some text outside its brackets, as front() is taken of its words.
std::string nameOf(const std::string& entry) {
    return windowWords(entry).front();
}

// Counts without overlap, stepping past each hit; `part` must not be empty, or the loop would not
// end.
int occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = 0; (at = text.find(part, at)) != std::string::npos; at += part.size())
        ++n;
    return n;
}

// The palace blocks of a list: 命宮 first.
std::vector<std::string> palaceBlocks(const std::string& list) {
    // Part 0 is the heading, parts 1 to 12 are the palaces, and at least one more part must follow
    // them. A shorter list has already failed the check, and twelve empty blocks keep the callers'
    // indexing by p - 1 in range.
    std::vector<std::string> parts = split(list, "\n\n");
    EXPECT_GE(parts.size(), 14u) << list;
    if (parts.size() < 14) return std::vector<std::string>(12);
    return std::vector<std::string>(parts.begin() + 1, parts.begin() + 13);
}

// Both tables are indexed by the number of the View, so their order must follow that enum. These
// words stand inside the marks, as in "[大限化祿]"; the captions below stand in the heading and before
// 宮位.
constexpr const char* kViewWords[] = {"生年",     "大限",     "小限", "太歲",
                                      "太歲流月", "小限流月", "宮干"};
constexpr const char* kViewCaptions[] = {"本命",     "大限",     "小限",    "太歲",
                                         "太歲流月", "小限流月", "宮干四化"};

// The transformations of a stem are written on their stars' entries in the right blocks, once
// each, and nowhere else.
void expectMarks(const MainWindowModel& model, const std::vector<std::string>& blocks,
                 const std::string& list, const std::array<int, 4>& stars, const char* word) {
    const ChartRecord& chart = model.chart();
    const Names& names = model.names();
    for (int t = 1; t <= 4; ++t) {
        // `stars` holds star numbers in the order 祿 權 科 忌, with 0 for none. A transformation
        // without a star, or whose star has no branch in this chart, must leave no mark at all.
        const int k = stars[static_cast<std::size_t>(t - 1)];
        const std::string mark = std::string("[") + word + names.field(10, t) + "]";
        if (k == 0 || !chart.StarPos.branch(k).ok()) {
            EXPECT_EQ(occurrences(list, mark), 0) << mark;
            continue;
        }
        // Counting over the whole list catches a mark repeated in another block or in the heading;
        // the search below then proves that the single one is on the right star.
        EXPECT_EQ(occurrences(list, mark), 1) << mark;
        // The blocks run in palace order while the star is known by branch, so the branch is
        // turned into a palace first. For 1975-08-21 丑時, 天機 takes the year's 化祿 on 巳, the third
        // palace, so the mark is sought in blocks[2].
        const int p = chart.PalaceTable.palaceOn(chart.StarPos.branch(k));
        const std::string& block = blocks[static_cast<std::size_t>(p - 1)];
        bool found = false;
        for (const std::string& line : split(block, "\n")) {
            for (const std::string& entry : split(line.substr(line.find("：") + 3), "、")) {
                if (entry.find(mark) != std::string::npos) found = nameOf(entry) == names.star(k);
            }
        }
        EXPECT_TRUE(found) << mark << " on " << names.star(k) << " in\n" << block;
    }
}

// The list of a model checked against the chart record, the model's values and what the cells
// of the window show.
void expectListMatchesWindow(const MainWindowModel& model, const std::string& what) {
    SCOPED_TRACE(what);
    const std::string list = chartText(model, TextForm::List);
    const ChartRecord& chart = model.chart();
    const Names& names = model.names();
    const PalaceGrid& palaces = chart.PalaceTable;
    const std::vector<std::string> blocks = palaceBlocks(list);
    const auto view = static_cast<std::size_t>(model.view());

    const std::string heading = split(list, "\n\n").front();
    EXPECT_NE(heading.find(std::string("盤面：") + kViewCaptions[view]), std::string::npos)
        << heading;
    // Comparing two truth values checks both directions: the words must be there in the flying
    // view and missing outside it. The checks on 身宮, 自化 and 飛入對宮 below work the same way.
    EXPECT_EQ(heading.find("星曜：飛星") != std::string::npos, model.flyingStarView()) << heading;

    for (int p = 1; p <= 12; ++p) {
        const std::string& block = blocks[static_cast<std::size_t>(p - 1)];
        const Branch b = palaces.branch(p);
        // The list goes by palace and the window's cells by branch, so the cell is reached through
        // the palace's branch, not through p.
        const CellControls& cell = model.state().cells[static_cast<std::size_t>(b.cell())];
        const std::string title = split(block, "\n").front();
        EXPECT_EQ(title.rfind(names.palace(p), 0), 0u) << title;
        EXPECT_NE(title.find(names.stem(palaces.stem(p).number()) + names.branch(b.number())),
                  std::string::npos)
            << title;
        EXPECT_EQ(title.find("身宮") != std::string::npos, palaces.bodyBranch() == b) << title;
        EXPECT_EQ(title.rfind(tokens(cell.Lab01).front(), 0), 0u) << title;

        // The decade ages as the cell shows them: " 3  -   12   ".
        const std::vector<std::string> ages = tokens(cell.Lab09);
        // Fatal, because ages[2] is read next; the dash is the middle word.
        ASSERT_EQ(ages.size(), 3u) << cell.Lab09;
        EXPECT_EQ(valueOf(block, "大限"), ages[0] + "-" + ages[2] + " 歲");

        // The stars the cells show, word for word.
        const std::pair<const char*, const std::string*> lines[] = {{"主星", &cell.Lab04},
                                                                    {"輔星", &cell.Lab05},
                                                                    {"煞星", &cell.Lab06},
                                                                    {"雜曜", &cell.Lab07}};
        for (const auto& [key, label] : lines) {
            if (model.flyingStarView() && label == &cell.Lab07) continue;  // cleared there
            std::vector<std::string> words;
            for (const std::string& entry : entries(valueOf(block, key))) {
                for (const std::string& word : windowWords(entry)) words.push_back(word);
            }
            EXPECT_EQ(words, tokens(*label)) << key << " in\n" << block;
        }
        // The four cycles of twelve on one line, 長生 first.
        std::string cycles;
        for (const std::string& line : split(block, "\n")) {
            if (line.rfind("  " + names.star(63) + "：", 0) == 0) cycles = line;
        }
        // Fatal, because substr(2) below throws on an empty string.
        ASSERT_FALSE(cycles.empty()) << block;
        std::vector<std::string> cycleWords;
        // After the two-space indent the cycles are set apart by ideographic spaces, each as
        // "name：entry、entry". The 3 added below is the length in bytes of the full-width colon.
        for (const std::string& part : split(cycles.substr(2), "\u3000")) {
            for (const std::string& entry : entries(part.substr(part.find("：") + 3)))
                cycleWords.push_back(entry);
        }
        // In the flying view Lab08 carries the marks of flights to the opposite palace, read
        // further down, so it cannot be compared with the cycles there.
        if (!model.flyingStarView()) {
            EXPECT_EQ(cycleWords, tokens(cell.Lab08)) << block;
        }

        // The view's palace names, as the cells' second names.
        if (model.view() != View::Natal && model.view() != View::PalaceStem) {
            EXPECT_EQ(valueOf(block, std::string(kViewCaptions[view]) + "宮位"), cell.Lab02);
        } else {
            EXPECT_EQ(block.find("宮位："), std::string::npos) << block;
        }

        // The flying view's marks: a palace's own stem transforming a star in it, or one in
        // the opposite palace.
        if (model.flyingStarView()) {
            // For 1975-08-21 丑時 the palace on 申 has the stem 甲, which sends 權 to 破軍 on 申 itself
            // and 科 to 武曲 across on 寅. Its 化權 entry must thus agree with LZ[1], and its 化科 entry
            // with a 科 in Lab08.
            for (const std::string& entry : entries(
                     valueOf(block, "宮干飛化（" + names.stem(palaces.stem(p).number()) + "）"))) {
                int t = 1;
                while (t <= 4 && entry.find(names.field(10, t) + "入") == std::string::npos) ++t;
                // t is 5 when no transformation's name was found, which would index past LZ below.
                ASSERT_LE(t, 4) << entry;
                EXPECT_EQ(entry.find("（自化）") != std::string::npos,
                          cell.LZ[static_cast<std::size_t>(t - 1)])
                    << entry;
                // Drops the three bytes of 化, as the cell shows only the 祿, 權, 科 or 忌 after it.
                const std::string markChar = names.field(10, t).substr(3);
                EXPECT_EQ(entry.find("（飛入對宮）") != std::string::npos,
                          cell.Lab08.find(markChar) != std::string::npos)
                    << entry << " / " << cell.Lab08;
            }
        } else {
            EXPECT_EQ(block.find("宮干飛化"), std::string::npos) << block;
        }
    }

    // Worked out from the birth year's stem rather than taken from the model's values, whose marks
    // are those of the current view. The year's marks are expected in every view, beside the
    // view's own.
    std::array<int, 4> natal{};
    for (int t = 1; t <= 4; ++t) {
        natal[static_cast<std::size_t>(t - 1)] =
            chart.transformations.star(chart.BirthInfo.yearStem(), t);
    }
    expectMarks(model, blocks, list, natal, "生年");
    if (model.view() != View::Natal) {
        expectMarks(model, blocks, list, model.values().marks.stars, kViewWords[view]);
        // Where the window puts the same marks.
        for (int t = 1; t <= 4; ++t) {
            const MarkControl& mark = model.state().L4F[static_cast<std::size_t>(t - 1)];
            const int k = model.values().marks.stars[static_cast<std::size_t>(t - 1)];
            // A hidden control's cell says nothing about the mark, so only visible ones are
            // compared.
            if (!mark.visible) continue;
            EXPECT_EQ(mark.cell, chart.StarPos.branch(k).cell());
        }
    } else {
        // Equal counts mean that each opening bracket in the list begins a birth-year mark.
        EXPECT_EQ(occurrences(list, "["), occurrences(list, "[生年")) << "natal marks alone";
    }
}

TEST(ChartText, TheListHoldsWhatTheCellsShow) {
    const Clock at{2026, 12, 22, 10, 0};
    const PersonEntry people[] = {
        person("王小明", 1, 1975, 8, 21, 2), person("林", 0, 1990, 12, 31, 13),
        person("陳", 1, 2009, 8, 22, 10),    person("", 0, 1962, 2, 5, 1),
        person("張", 1, 2001, 5, 23, 7),
    };
    for (const PersonEntry& who : people) {
        const std::string name = who.name + " " + test::isoDate(who.birthDate);
        for (int view = 0; view < kViewCount; ++view) {
            for (const bool flying : {false, true}) {
                // A new model for each combination, so that no click carries over from the view
                // before.
                MainWindowModel model = personChart(who, at);
                if (flying) model.clickStarView(1);
                model.clickView(view);
                if (view == static_cast<int>(View::PalaceStem)) model.clickCell(4);
                expectListMatchesWindow(
                    model, name + " view " + std::to_string(view) + (flying ? " flying" : ""));
            }
        }
    }
    expectListMatchesWindow(test::dateChart(1990, 12, 31, 13, 0), "a date's chart");
}

TEST(ChartText, TheGridIsTheWindowText) {
    MainWindowModel model = personChart(person("王小明", 1, 1975, 8, 21, 2), kClock);
    model.clickView(static_cast<int>(View::Decade));
    EXPECT_EQ(chartText(model, TextForm::Grid), windowText(model));
    // Keeps the check above from passing if both forms gave the same text.
    EXPECT_NE(chartText(model, TextForm::Grid), chartText(model, TextForm::List));
}

// The two forms differ without a chart: the list is empty, while the grid is still whatever the
// window's text is.
TEST(ChartText, NoListBeforeAChart) {
    MainWindowModel model = test::newModel();
    model.startUp(kClock, false);
    EXPECT_EQ(chartText(model, TextForm::List), "");
    EXPECT_EQ(chartText(model, TextForm::Grid), windowText(model));
}

TEST(ChartText, TheHeadingTellsTheBirthAndTheView) {
    // The clock is fixed because the age and the decade depend on it: 2026 - 1975 + 1 = 52, the
    // last year of the decade 43-52.
    MainWindowModel model = personChart(person("王小明", 1, 1975, 8, 21, 2), {2026, 12, 22, 10, 0});
    model.clickView(static_cast<int>(View::Decade));
    const std::string heading = split(chartText(model, TextForm::List), "\n\n").front();
    // Aged 52 the man is in his 43-52 decade, in 財帛 on 卯, whose stem is 己.
    for (const char* part :
         {"姓名：王小明\n", "性別：男　陰陽：陰男　虛歲：52\n",
          "陽曆生辰：西元 1975 年 8 月 21 日 丑時 (01:00-02:59)\n",
          "陰曆生辰：西元 1975 年 7 月 15 日 丑時\n", "盤面：大限　命宮：卯（本命財帛）\n",
          "大限四化（己）：武曲化祿　貪狼化權　天梁化科　文曲化忌\n"}) {
        EXPECT_NE(heading.find(part), std::string::npos) << part << " in\n" << heading;
    }
    // A date's chart has no person: no name and no age.
    const std::string date = chartText(test::dateChart(1975, 8, 21, 2, 1), TextForm::List);
    // The line break right after 陰男 is what proves that no age follows.
    EXPECT_NE(date.find("姓名：（未填）\n性別：男　陰陽：陰男\n"), std::string::npos) << date;
}

// A chart cast under rules other than today's says so, one rule at a time by its Chinese names,
// in the list's heading and the grid's centre; under today's rules neither has the line.
TEST(ChartText, TheRulesThatDifferFromTodaysAreNamed) {
    struct Case {
        ChartRules rules;
        const char* listLine;  // nullptr: no line
        const char* gridLine;
    };
    // The list parts two rules with an ideographic space and the grid with a plain one. The
    // closing "\n" or space in the expected text shows that no further rule's name follows
    // directly.
    const Case cases[] = {
        {ChartRules{}, nullptr, nullptr},
        {{.year = YearBoundary::NewYear}, "\n流派：年界=正月初一\n", "|流派：年界=正月初一 "},
        {{.leap = LeapMonth::Next, .lifeMaster = LifeMaster::LifePalace},
         "\n流派：閏月=後月　命主=命宮\n",
         "|流派：閏月=後月 命主=命宮 "},
    };
    for (const Case& c : cases) {
        MainWindowModel model = test::newModel();
        model.startUp(kClock, true);
        // Set before the cast, so that the person's chart is cast under these rules.
        model.setChartRules(c.rules);
        model.castPerson(person("王小明", 1, 2025, 1, 30, 5), kClock);
        const std::string list = chartText(model, TextForm::List);
        const std::string grid = chartText(model, TextForm::Grid);
        // An empty list would pass the search for a missing 流派 without showing anything.
        ASSERT_NE(list, "");
        if (c.listLine == nullptr) {
            EXPECT_EQ(list.find("流派"), std::string::npos) << list;
            EXPECT_EQ(grid.find("流派"), std::string::npos) << grid;
            // Also keeps the null pointers of this case away from the find calls below.
            continue;
        }
        EXPECT_NE(list.find(c.listLine), std::string::npos) << list;
        EXPECT_NE(grid.find(c.gridLine), std::string::npos) << grid;
        // Two parts mean that the word occurs exactly once.
        EXPECT_EQ(split(list, "流派").size(), 2u) << list;
    }
}

}  // namespace
}  // namespace orv
