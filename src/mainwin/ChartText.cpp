/*
 * Writes the chart as terminal text in two forms, both made from the scene, the names and the pane
 * text that the model gives. The grid form builds a list of lines for each cell and for the
 * centre, has renderTextGrid lay them out, then adds the date line and the pane. The list form
 * gathers everything in one string inside ListWriter: heading, palaces, patterns, pane. It needs a
 * scene with a birth and is entered just when a chart is shown, while the grid also copes with a
 * scene that has no title, birth or date.
 */
#include "mainwin/ChartText.h"

#include <algorithm>

#include "engine/Casting.h"
#include "engine/RuleFiles.h"
#include "mainwin/DateLine.h"
#include "mainwin/SceneText.h"
#include "mainwin/StarGroups.h"
#include "mainwin/TextGrid.h"
#include "patterns/Patterns.h"
#include "shared/HourPeriod.h"

namespace orv {
namespace {

constexpr int kCellWidth = 34;
constexpr int kCellHeight = 11;
// 2 * 34 + 1 = 69 columns: two cells and one column more.
constexpr int kCentreWidth = 2 * kCellWidth + 1;
constexpr const char* kMarkNames[] = {"祿", "權", "科", "忌"};
constexpr const char* kBadgeNames[] = {"自化祿", "自化權", "自化科", "自化忌"};

// The marks are appended without a space, so a star and its marks stay one word when the row is
// wrapped. Marks at 0 and 3 give "[祿][忌]".
void addMarks(std::string& word, const MarkSet& marks) {
    for (std::size_t t = 0; t < 4; ++t) {
        if (marks[t]) word.append("[").append(kMarkNames[t]).append("]");
    }
}

// The words of one star row of a cell: each star with its brightness word, and the view's
// marks beside the stars of the rows that carry them.
std::vector<std::string> rowWords(const ChartScene& scene, const SceneCell& cell, StarGroup group,
                                  const Names& names) {
    std::vector<std::string> words;
    for (const SceneStar& star : cell.stars) {
        if (starGroupOf(star.id).group != group) continue;
        std::string word = starWord(star, scene.brightnessWords, names, "");
        if (marksBesideStar(group)) addMarks(word, viewMarksOn(scene, cell.branch, star.id));
        words.push_back(std::move(word));
    }
    // A mark on a star of a later group has no place beside it: it follows the auxiliary row.
    if (group == StarGroup::Auxiliary) {
        // Such a star gives its marks alone, without its name, as one word at the end of the row.
        // The mark is therefore seen even when the star's own row is not shown.
        for (const SceneStar& star : cell.stars) {
            if (marksBesideStar(starGroupOf(star.id).group)) continue;
            std::string marks;
            addMarks(marks, viewMarksOn(scene, cell.branch, star.id));
            if (!marks.empty()) words.push_back(std::move(marks));
        }
    }
    return words;
}

// The bottom row: the cycles' stars in the plain view, the 飛入對宮 marks in the flying one.
std::vector<std::string> bottomRowWords(const ChartScene& scene, const SceneCell& cell,
                                        const Names& names) {
    std::vector<std::string> words;
    if (scene.lowerRowsShown) {
        for (const SceneStar& star : cell.stars) {
            if (isCycle(starGroupOf(star.id).group)) words.push_back(names.star(star.id));
        }
    }
    // The label is written only when at least one mark follows it. This test does not depend on
    // lowerRowsShown.
    if (std::ranges::find(cell.toOpposite, true) != cell.toOpposite.end()) {
        words.emplace_back("飛入對宮:");
        for (std::size_t t = 0; t < 4; ++t) {
            if (cell.toOpposite[t]) words.emplace_back(kMarkNames[t]);
        }
    }
    return words;
}

// Builds exactly kCellHeight lines: the title first, the star rows, badges and bottom row wrapped
// below it, and the decade last. The order of the add calls is the order on screen, and it also
// decides what is lost when a cell is too full.
CellLines cellLines(const ChartScene& scene, const SceneCell& c, const Names& names) {
    std::string title = natalPalaceCaption(c, names);
    if (c.viewPalace != 0 && !names.palace(c.viewPalace).empty())
        title += " [" + names.palace(c.viewPalace) + "]";
    title += "  " + stemBranchCaption(c, names);
    CellLines lines{title};
    const auto add = [&](const std::vector<std::string>& words) {
        for (auto& line : wrapWords(words, kCellWidth)) lines.push_back(line);
    };
    add(rowWords(scene, c, StarGroup::Main, names));
    add(rowWords(scene, c, StarGroup::Auxiliary, names));
    add(rowWords(scene, c, StarGroup::Malefic, names));
    if (scene.lowerRowsShown) add(rowWords(scene, c, StarGroup::SecondClass, names));
    std::vector<std::string> badges;
    for (std::size_t t = 0; t < 4; ++t) {
        if (c.selfTransformed[t]) badges.emplace_back(kBadgeNames[t]);
    }
    add(badges);
    add(bottomRowWords(scene, c, names));
    // Brings the cell to ten lines so that the decade lands on the eleventh. Four lines gain six
    // empty ones; twelve lines lose their last two, which come from the rows added last.
    lines.resize(kCellHeight - 1);
    std::string decade;
    if (c.decadeFirstAge) writeDecadeCaption(decade, *c.decadeFirstAge);
    lines.push_back(decade);
    return lines;
}

// The title and age share the first line and an empty line follows, even when the title or the age
// is absent. Pattern names come last, the 吉格 before the 凶格, after one more empty line.
CellLines centreLines(const CentrePanel& centre, const Names& names) {
    std::string title;
    if (centre.title) writeTitle(title, *centre.title);
    CellLines lines{title + " " + (centre.age ? std::to_string(*centre.age) : ""), ""};
    const auto add = [&](const std::vector<std::string>& words) {
        for (auto& line : wrapWords(words, kCentreWidth)) lines.push_back(line);
    };
    if (centre.birth) {
        // These four functions share one signature, so they can be called in a loop. rulesLine
        // takes just the rules and may give nothing, so it is handled apart.
        for (const auto line : {solarBirthLine, lunarBirthLine, bureauLine, pillarsLine})
            add(line(*centre.birth, names).pieces);
        if (const auto rules = rulesLine(centre.birth->rules)) add(rules->pieces);
    }
    lines.emplace_back();
    add(patternNames(centre.patternRows, true));
    add(patternNames(centre.patternRows, false));
    return lines;
}

// The text pane's text as a terminal shows it: without carriage returns, ending its last line.
void appendPane(std::string& out, const std::string& pane) {
    for (const char c : pane) {
        if (c != '\r') out += c;
    }
    // back() needs a text that is not empty; both callers have written a line before they come
    // here. A pane that already ends in CR LF gets no second line end.
    if (out.back() != '\n') out += '\n';
}

std::string gridText(const ChartScene& scene, const Names& names, const std::string& pane) {
    std::array<CellLines, 12> cells;
    for (std::size_t i = 0; i < 12; ++i) cells[i] = cellLines(scene, scene.cells[i], names);
    std::string out =
        renderTextGrid(cells, centreLines(scene.centre, names), kCellWidth, kCellHeight);
    // The date line is optional, but the line end after it is written either way.
    if (scene.dateLine) out += dateLineText(scene.dateLine->date, scene.dateLine->pillars, names);
    out += "\n";
    if (!pane.empty()) {
        out += "\n";
        appendPane(out, pane);
    }
    return out;
}

}  // namespace

std::string windowText(const MainWindowModel& model) {
    return gridText(model.scene(), model.names(), model.state().Text1);
}

// ---- The list -------------------------------------------------------------------------------

namespace {

// The word before a transformation of a view's marks (太歲化權, 宮干化忌 ..); the natal view's
// are the birth year's.
constexpr const char* kViewMarkWords[] = {"生年",     "大限",     "小限", "太歲",
                                          "太歲流月", "小限流月", "宮干"};
// The words are looked up by the numeric value of View, so they must stay in the order of that
// enum.
constexpr const char* kNatalMarkWord = kViewMarkWords[static_cast<std::size_t>(View::Natal)];
constexpr const char* kGap = "\u3000";  // between the fields of a line

// The separator depends on the text so far, not on the item's position: "" and "a" give "a" with
// no separator, while "a", "" and "b" joined by "、" give "a、、b".
std::string joined(const std::vector<std::string>& items, const char* between) {
    std::string out;
    for (const std::string& item : items) {
        if (!out.empty()) out += between;
        out += item;
    }
    return out;
}

std::string orNone(const std::string& text) {
    return text.empty() ? "無" : text;
}

// The list of a scene: the heading, a block per palace, the patterns, then the text pane.
class ListWriter {
  public:
    // The scene must have a birth, because the optional is dereferenced without a test. The writer
    // keeps references, birth_ pointing into the scene itself, so the scene and the names must
    // outlive it.
    ListWriter(const ChartScene& scene, const Names& names)
        : scene_(scene), names_(names), birth_(scene.centre.birth->birth) {}

    // Call this once for each writer, since the finished text is moved out of out_ at the end.
    // paneIsFlyingText only picks the heading above the pane.
    std::string text(const std::string& pane, bool paneIsFlyingText) {
        heading();
        for (int p = 1; p <= 12; ++p) {
            // The blank line is written before the palace is looked up, so a palace that is not
            // found still leaves one.
            out_ += '\n';
            palace(p);
        }
        out_ += '\n';
        patterns();
        if (!pane.empty()) {
            out_ += '\n';
            line(paneIsFlyingText ? "飛星文字：" : "忌象：");
            appendPane(out_, pane);
        }
        return std::move(out_);
    }

  private:
    void line(const std::string& text) { out_ += text + "\n"; }

    std::string branchName(Branch b) const { return names_.branch(b.number()); }
    std::string stemName(Stem s) const { return names_.stem(s.number()); }
    std::string markName(int t) const { return names_.field(10, t); }
    std::string pillar(Stem s, Branch b) const { return stemName(s) + branchName(b); }
    // Needs a branch that is ok(), as its number becomes the index; both callers test that first.
    const SceneCell& cellOf(Branch b) const {
        return scene_.cells[static_cast<std::size_t>(b.cell())];
    }
    // Cells are stored by branch, so a palace number has to be searched for. Unpainted cells do
    // not count, and the result is null when no cell matches.
    const SceneCell* cellOfPalace(int p) const {
        const auto found = std::ranges::find_if(
            scene_.cells, [p](const SceneCell& c) { return c.painted && c.natalPalace == p; });
        return found == scene_.cells.end() ? nullptr : &*found;
    }

    // "西元 1975 年 8 月 21 日"
    static std::string date(int year, int month, int day, bool leap = false) {
        // Lunar dates use this form too; a leap month 7 reads "年 閏 7 月".
        return "西元 " + std::to_string(year) + " 年 " + (leap ? "閏 " : "") +
               std::to_string(month) + " 月 " + std::to_string(day) + " 日";
    }

    // The four transformations of a stem: "生年四化（乙）：天機化祿　天梁化權 ..".
    void marksLine(const char* word, const MarkLayer& marks) {
        std::vector<std::string> items;
        for (int t = 1; t <= 4; ++t) {
            const int star = marks.stars[static_cast<std::size_t>(t - 1)];
            // Slots with 0 name no star and are left out; if all four are empty the line ends in
            // 無.
            if (star != 0) items.push_back(names_.star(star) + markName(t));
        }
        line(std::string(word) + "四化（" + stemName(marks.stem) + "）：" +
             orNone(joined(items, kGap)));
    }

    // In these two views palace() leaves out the line with the view's own palace name.
    bool viewHasPalaceNames() const {
        return scene_.view != View::Natal && scene_.view != View::PalaceStem;
    }

    void heading() {
        const BirthTable& b = birth_;
        // Without a title the empty default stands in, so the name line is still written, with
        // （未填）.
        const CentreTitle title = scene_.centre.title.value_or(CentreTitle{});
        line("姓名：" + (title.person.empty() ? std::string("（未填）") : title.person));
        const std::string sex = sexWord(title.sex);
        std::string who = "性別：" + sex + kGap + "陰陽：" + yinYangWord(title.yangYear) + sex;
        if (scene_.personChart && scene_.centre.age)
            who += std::string(kGap) + "虛歲：" + std::to_string(*scene_.centre.age);
        line(who);
        const std::string hour = names_.branch(b(4, 2)) + "時";
        std::string clock;
        // Keeps the hour label from its "(" onwards, with a space before it. An hour outside the
        // periods, or a label without a bracket, leaves the clock empty. It is added to the solar
        // line only.
        if (const HourPeriod period = HourPeriod::ofClockHour(b(4, 1)); period.ok()) {
            const std::string& label = names_.HourNames(period.number());
            if (const auto open = label.find('('); open != std::string::npos)
                clock = " " + label.substr(open);
        }
        line("陽曆生辰：" + date(b.solarYear(), b.solarMonth(), b.solarDay()) + " " + hour + clock);
        line("陰曆生辰：" + date(b.lunarYear(), b.calendarMonth(), b.lunarDay(), b.inLeapMonth()) +
             " " + hour);
        line("四柱：年柱 " + pillar(b.pillarStem(1), b.pillarBranch(1)) + kGap + "月柱 " +
             pillar(b.pillarStem(2), b.pillarBranch(2)) + kGap + "日柱 " +
             pillar(b.pillarStem(3), b.pillarBranch(3)) + kGap + "時柱 " +
             pillar(b.pillarStem(4), b.pillarBranch(4)));
        if (const auto rules = rulesLine(scene_.centre.birth->rules)) line(rules->caption);
        line("命局：" + names_.field(11, scene_.centre.birth->bureauElement) + kGap + "命主：" +
             names_.star(b.lifeMasterStar()) + kGap + "身主：" + names_.star(b.bodyMasterStar()) +
             kGap + "子年斗君：" + branchName(b.douJun()));
        marksLine(kNatalMarkWord, scene_.natalMarks);

        const auto index = static_cast<std::size_t>(scene_.view);
        std::string shown = std::string("盤面：") + kViewCaptions[index];
        const Branch V = scene_.viewLife;
        // V must be ok() before cellOf may use it. The brackets hold the natal palace standing on
        // that branch.
        if (scene_.view != View::Natal && V.ok()) {
            shown += std::string(kGap) + (scene_.view == View::PalaceStem ? "點選：" : "命宮：") +
                     branchName(V) + "（本命" + names_.palace(cellOf(V).natalPalace) + "）";
        }
        if (scene_.flyingStars) shown += std::string(kGap) + "星曜：飛星";
        line(shown);
        // The natal view is skipped because its marks were already written as the birth year's.
        if (scene_.view != View::Natal && scene_.viewMarks.stem.ok())
            marksLine(kViewMarkWords[index], scene_.viewMarks);
        // A named copy is kept because d and P refer into it. With no date line the default values
        // are written.
        const SceneDate shownDate = scene_.dateLine.value_or(SceneDate{});
        const DateRecord& d = shownDate.date;
        const PillarTable& P = shownDate.pillars;
        std::string pillars;
        for (int i = 1; i <= 4; ++i) {
            if (i > 1) pillars += ' ';
            pillars += pillar(Stem::fromNumber(P(i, 1)), Branch::fromNumber(P(i, 2)));
        }
        // Only a LeapFlag of 2 puts 閏 before the lunar month.
        line("盤面日期：" + date(d.SolarYear, d.SolarMonth, d.SolarDay) + " " +
             names_.branch(d.HourBranch) + "時" + kGap + "陰曆 " +
             date(d.LunarYear, d.LunarMonth, d.LunarDay, d.LeapFlag == 2) + kGap + "四柱 " +
             pillars);
    }

    // A star's name, its brightness word and the transformations it carries.
    std::string star(const SceneStar& s) const {
        std::string text = names_.star(s.id);
        // Level 0 has no word, and groups without brightness show none whatever their level.
        if (starGroupOf(s.id).brightness && s.level >= 1 && s.level <= kHighestLevel)
            text += "(" + scene_.brightnessWords(s.level) + ")";
        const auto addMarks = [&](const MarkSet& marks, const char* word) {
            for (int t = 1; t <= 4; ++t) {
                if (marks[static_cast<std::size_t>(t - 1)])
                    text += std::string("[") + word + markName(t) + "]";
            }
        };
        // The birth year's marks come first in every view, then the chosen view's. Here a view
        // mark goes by the star alone, whereas the grid also compares the branch through
        // viewMarksOn.
        addMarks(scene_.natalMarks.on(s.id), kNatalMarkWord);
        if (scene_.view != View::Natal)
            addMarks(scene_.viewMarks.on(s.id),
                     kViewMarkWords[static_cast<std::size_t>(scene_.view)]);
        return text;
    }

    std::vector<std::string> starsOf(const SceneCell& cell, StarGroup group) const {
        std::vector<std::string> out;
        for (const SceneStar& s : cell.stars) {
            if (starGroupOf(s.id).group == group) out.push_back(star(s));
        }
        return out;
    }

    void palace(int p) {
        const SceneCell* found = cellOfPalace(p);
        if (found == nullptr) return;
        const SceneCell& cell = *found;
        std::string title = names_.palace(p);
        if (cell.bodyPalace) title += "（" + names_.palace(PalaceGrid::kBodyRow) + "宮）";
        line(title + kGap + stemName(cell.stem) + branchName(cell.branch));

        // The range covers ten years with both ends counted: a first age of 22 gives "22-31".
        if (cell.decadeFirstAge) {
            const int first = *cell.decadeFirstAge;
            line("  大限：" + std::to_string(first) + "-" + std::to_string(first + 9) + " 歲");
        }
        if (viewHasPalaceNames() && cell.viewPalace != 0) {
            line(std::string("  ") + kViewCaptions[static_cast<std::size_t>(scene_.view)] +
                 "宮位：" + names_.palace(cell.viewPalace));
        }
        // Cycle groups are held back and share one line after the others, each labelled with the
        // name of its first star. A group with no star here still appears, with 無.
        std::vector<std::string> cycles;
        for (const StarGroupRange& group : kStarGroups) {
            const std::string stars = orNone(joined(starsOf(cell, group.group), "、"));
            if (isCycle(group.group)) {
                cycles.push_back(names_.star(group.first) + "：" + stars);
            } else {
                line(std::string("  ") + group.heading + "：" + stars);
            }
        }
        line("  " + joined(cycles, kGap));
        if (scene_.flyingStars) flights(cell);
    }

    // Where the palace's own stem sends its four transformations, in the flying view.
    void flights(const SceneCell& from) {
        std::vector<std::string> items;
        for (int t = 1; t <= 4; ++t) {
            const Flight& f = from.flights[static_cast<std::size_t>(t - 1)];
            // This skips flights that name no star, and it must precede cellOf, which needs a
            // valid branch.
            if (!f.to.ok() || f.star == 0) continue;
            std::string item =
                names_.star(f.star) + markName(t) + "入" + names_.palace(cellOf(f.to).natalPalace);
            // The notes compare branches directly and do not read the cell's selfTransformed and
            // toOpposite marks.
            if (f.to == from.branch) item += "（自化）";
            if (f.to == from.branch.opposite()) item += "（飛入對宮）";
            items.push_back(item);
        }
        line("  宮干飛化（" + stemName(from.stem) + "）：" + orNone(joined(items, "、")));
    }

    // The same rows are passed twice; the flag selects 吉格 or 凶格.
    void patterns() {
        const std::vector<int>& rows = scene_.centre.patternRows;
        line("吉格：" + orNone(joined(patternNames(rows, true), "、")));
        line("凶格：" + orNone(joined(patternNames(rows, false), "、")));
    }

    const ChartScene& scene_;
    const Names& names_;
    const BirthTable& birth_;
    std::string out_;
};

// Gives an empty text until a chart is shown, which also keeps ListWriter from being made too
// early. The scene is held in a local because the writer refers to it.
std::string listText(const MainWindowModel& model) {
    if (!model.chartShown()) return "";
    const ChartScene scene = model.scene();
    return ListWriter(scene, model.names()).text(model.state().Text1, model.state().Check1);
}

}  // namespace

// The grid is drawn whether or not a chart is shown; the list is empty without one.
std::string chartText(const MainWindowModel& model, TextForm form) {
    return form == TextForm::List ? listText(model) : windowText(model);
}

}  // namespace orv
