/*
 * Writes the chart held by the window model as plain text, in one of two forms chosen by
 * chartText. The window form copies the labels of the window state into a grid of twelve cells
 * round a centre, with the bottom label and the text pane below. The list form reads mainly the
 * chart record and the view's values, and ListWriter appends a heading, twelve palace blocks, the
 * patterns and the pane to one string in that order. Both take the pattern names and the pane from
 * the window state, so the model must be up to date before either is called.
 */
#include "mainwin/ChartText.h"

#include "engine/Casting.h"
#include "mainwin/DateLine.h"
#include "mainwin/TextGrid.h"
#include "patterns/Patterns.h"
#include "shared/HourPeriod.h"

namespace orv {
namespace {

constexpr int kCellWidth = 34;
// Rows of a cell: the title and the label lines share the first ten, and Lab09 has the eleventh.
constexpr int kCellHeight = 11;
constexpr const char* kMarkNames[] = {"祿", "權", "科", "忌"};
constexpr const char* kBadgeNames[] = {"自化祿", "自化權", "自化科", "自化忌"};

// The words of a label: its runs of spaces (ideographic ones too) and line breaks split it.
std::vector<std::string> wordsOf(const std::string& text) {
    // The list starts with one empty word so that back() is valid from the first character on. A
    // new word is opened only when the last one has text, so a run of separators leaves at most
    // one empty word, which is dropped at the end.
    std::vector<std::string> words(1);
    for (std::size_t i = 0; i < text.size();) {
        const bool ideographic = text.compare(i, 3, "\u3000") == 0;
        if (ideographic || text[i] == ' ' || text[i] == '\r' || text[i] == '\n') {
            if (!words.back().empty()) words.emplace_back();
            // The ideographic space takes three bytes in UTF-8, so stepping by one would leave its
            // tail in the next word.
            i += ideographic ? 3 : 1;
        } else {
            words.back() += text[i++];
        }
    }
    if (words.back().empty()) words.pop_back();
    return words;
}

// The pieces of a label separated by runs of two or more spaces, ideographic spaces or line
// breaks; a single space (between a star and its brightness word) stays inside its piece.
std::vector<std::string> piecesOf(const std::string& text) {
    std::vector<std::string> pieces(1);
    for (std::size_t i = 0; i < text.size();) {
        const bool ideographic = text.compare(i, 3, "\u3000") == 0;
        const bool spaces = text.compare(i, 2, "  ") == 0;
        if (ideographic || spaces || text[i] == '\r' || text[i] == '\n') {
            if (!pieces.back().empty()) pieces.emplace_back();
            // After any separator the spaces that follow are skipped too, so three spaces in a row
            // do not leave one at the head of the next piece. "紫微 廟   天機 旺" gives "紫微 廟" and "天機
            // 旺".
            i += ideographic ? 3 : spaces ? 2 : 1;
            while (i < text.size() && text[i] == ' ') ++i;
        } else {
            pieces.back() += text[i++];
        }
    }
    if (pieces.back().empty()) pieces.pop_back();
    return pieces;
}

// A star and its brightness word read as one word in the terminal: "紫微 廟" shows as "紫微廟".
std::vector<std::string> starWords(const std::string& text) {
    std::vector<std::string> out;
    for (auto piece : piecesOf(text)) {
        std::string joined;
        for (const char c : piece) {
            if (c != ' ') joined += c;
        }
        out.push_back(joined);
    }
    return out;
}

// The label's text with each transformation mark written where the window places it.
std::string withMarks(const MainWindowState& state, int cell, layout::CellLabel label,
                      std::string text) {
    // The marks go in from 忌 back to 祿, so that of two marks with heads of equal length the
    // earlier one ends up in front: first "紫微[權]", then "紫微[祿][權]".
    for (int t = 3; t >= 0; --t) {
        const MarkControl& mark = state.L4F[static_cast<std::size_t>(t)];
        if (!mark.visible || mark.cell != cell || mark.label != label) continue;
        // The length of the head is the byte offset of the mark in the label. It is capped at the
        // text's end, because insert throws for a position beyond it.
        const std::size_t at = std::min(mark.head.size(), text.size());
        text.insert(at, std::string("[") + kMarkNames[t] + "]");
    }
    return text;
}

CellLines cellLines(const MainWindowState& state, int i) {
    const CellControls& c = state.cells[static_cast<std::size_t>(i)];
    std::string title = c.Lab01;
    if (c.Lab02Visible && !c.Lab02.empty()) title += " [" + c.Lab02 + "]";
    title += "  " + c.Lab03;
    CellLines lines{title};
    const auto add = [&](const std::vector<std::string>& words) {
        for (auto& line : wrapWords(words, kCellWidth)) lines.push_back(line);
    };
    // The marks are written in before the label is split, so a mark set right behind a star's name
    // stays in that star's word: "紫微[祿] 廟" becomes "紫微[祿]廟".
    add(starWords(withMarks(state, i, layout::CellLabel::Lab04, c.Lab04)));
    add(starWords(withMarks(state, i, layout::CellLabel::Lab05, c.Lab05)));
    add(starWords(c.Lab06));
    add(starWords(c.Lab07));
    std::vector<std::string> badges;
    for (int t = 0; t < 4; ++t) {
        if (c.LZ[static_cast<std::size_t>(t)]) badges.push_back(kBadgeNames[t]);
    }
    add(badges);
    add(wordsOf(c.Lab08));
    // Short cells are padded and long ones cut to ten lines, title included, so that Lab09 falls
    // on the last row of every cell. Label lines beyond the tenth are dropped.
    lines.resize(std::max<std::size_t>(lines.size(), kCellHeight - 1));
    lines.resize(kCellHeight - 1);
    lines.push_back(c.Lab09);
    return lines;
}

}  // namespace

std::string windowText(const MainWindowModel& model) {
    const MainWindowState& s = model.state();
    std::array<CellLines, 12> cells;
    for (int i = 0; i < 12; ++i) cells[static_cast<std::size_t>(i)] = cellLines(s, i);
    // Two cells and one column more, 69 in all.
    constexpr int centreWidth = 2 * kCellWidth + 1;
    // The first two parts of Label6 share the top line with a blank one under it; the other four
    // are wrapped below, each starting on a line of its own.
    CellLines centre{s.Label6[0] + " " + s.Label6[1], ""};
    for (const std::string* label : {&s.Label6[2], &s.Label6[3], &s.Label6[4], &s.Label6[5]}) {
        for (auto& line : wrapWords(piecesOf(*label), centreWidth)) centre.push_back(line);
    }
    centre.emplace_back();
    for (auto& line : wrapWords(wordsOf(s.Label7), centreWidth)) centre.push_back(line);
    for (auto& line : wrapWords(wordsOf(s.Label8), centreWidth)) centre.push_back(line);
    std::string out = renderTextGrid(cells, centre, kCellWidth, kCellHeight);
    out += s.Label2 + "\n";
    if (!s.Text1.empty()) {
        out += "\n";
        for (const char c : s.Text1) {
            // The pane's lines end in CR LF and this text uses bare line feeds, so the carriage
            // returns are left out.
            if (c != '\r') out += c;
        }
        if (out.back() != '\n') out += '\n';
    }
    return out;
}

// ---- The list -------------------------------------------------------------------------------

namespace {

// The word before a transformation of a view's marks (太歲化權, 宮干化忌 ..); the natal view's
// are the birth year's.
constexpr const char* kViewMarkWords[] = {"生年",     "大限",     "小限", "太歲",
                                          "太歲流月", "小限流月", "宮干"};
// The words are looked up by the number of the view, so their order must follow the View enum, and
// a new view needs a word at its place.
constexpr const char* kNatalMarkWord = kViewMarkWords[static_cast<std::size_t>(View::Natal)];
constexpr const char* kGap = "\u3000";  // between the fields of a line

// The stars of a palace block, a line each, by star number; brightness words are kept for
// stars 1..62, the four cycles of twelve (長生 .., 博士 .., 將星 .., 歲建 ..) share one line.
struct StarLine {
    // Star numbers, both ends included.
    int first, last;
    const char* heading;
};
constexpr StarLine kStarLines[] = {
    {1, 14, "主星"}, {15, 22, "輔星"}, {23, 28, "煞星"}, {29, 62, "雜曜"}};
constexpr int kLastBrightStar = 62;
// Each cycle runs for twelve numbers from its start, so the last one covers 99 to 110 and ends
// with the last star. Together with the groups above, every star number from 1 to 110 belongs to
// exactly one line.
constexpr int kCycleStarts[] = {63, 75, 87, 99};

// The separator is written only once there is text before it, so empty items at the front leave no
// separator behind.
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

// The list counts decades from the life palace and reads the birth year's transformations by the
// year stem, so it is not written until these, the bureau and the year branch are recorded.
bool hasCastChart(const ChartRecord& chart) {
    const BirthTable& b = chart.BirthInfo;
    return chart.PalaceTable.lifeBranch().ok() && chart.BureauElement >= 1 && b.yearStem().ok() &&
           b.yearBranch().ok();
}

// What the list reads from the model, gathered once.
class ListWriter {
  public:
    // The writer keeps references into the model and must not outlive it.
    explicit ListWriter(const MainWindowModel& model)
        : model_(model),
          chart_(model.chart()),
          names_(model.names()),
          values_(model.values()),
          view_(model.view()) {
        const Stem yearStem = chart_.BirthInfo.yearStem();
        for (int t = 1; t <= 4; ++t) {
            // Kept by t - 1. An entry of 0, for a transformation that names no star, matches none
            // of the star numbers that star() is asked for.
            natalStars_[static_cast<std::size_t>(t - 1)] = chart_.transformations.star(yearStem, t);
        }
    }

    // Each step appends to out_, so the order of the calls is the order of the list. The result is
    // moved out at the end, so a writer gives its text once.
    std::string text() {
        heading();
        for (int p = 1; p <= 12; ++p) {
            out_ += '\n';
            palace(p);
        }
        out_ += '\n';
        patterns();
        pane();
        return std::move(out_);
    }

  private:
    void line(const std::string& text) { out_ += text + "\n"; }

    std::string branchName(Branch b) const { return names_.branch(b.number()); }
    std::string stemName(Stem s) const { return names_.stem(s.number()); }
    std::string markName(int t) const { return names_.field(10, t); }
    std::string pillar(Stem s, Branch b) const { return stemName(s) + branchName(b); }

    // "西元 1975 年 8 月 21 日"
    static std::string date(int year, int month, int day, bool leap = false) {
        return "西元 " + std::to_string(year) + " 年 " + (leap ? "閏 " : "") +
               std::to_string(month) + " 月 " + std::to_string(day) + " 日";
    }

    // The four transformations of a stem: "生年四化（乙）：天機化祿　天梁化權 ..".
    void marksLine(const char* word, Stem stem) {
        std::vector<std::string> items;
        for (int t = 1; t <= 4; ++t) {
            const int star = chart_.transformations.star(stem, t);
            // A transformation without a star is left out of the line; if none has one, the line
            // reads 無.
            if (star != 0) items.push_back(names_.star(star) + markName(t));
        }
        line(std::string(word) + "四化（" + stemName(stem) + "）：" + orNone(joined(items, kGap)));
    }

    // The natal view would only repeat the natal names, and the palace stem view marks a clicked
    // palace instead of setting a life palace of its own.
    bool viewHasPalaceNames() const { return view_ != View::Natal && view_ != View::PalaceStem; }

    void heading() {
        const BirthTable& b = chart_.BirthInfo;
        line("姓名：" + (chart_.PersonName.empty() ? std::string("（未填）") : chart_.PersonName));
        std::string who =
            "性別：" + model_.sexText() + kGap + "陰陽：" + model_.yinYangText() + model_.sexText();
        if (model_.state().Option1 == 0 && values_.personChartCast) {
            // The age is left out of the line, not written as a zero, when nominalAge has no value
            // to give.
            if (const auto age = nominalAge(b, chart_.Pillars, chart_.DateState))
                who += std::string(kGap) + "虛歲：" + std::to_string(*age);
        }
        line(who);
        const std::string hour = names_.branch(b(4, 2)) + "時";
        std::string clock;
        // The hour's branch comes from b(4, 2), while the bracketed part behind it is cut from the
        // label of the period that the clock hour b(4, 1) falls in. If that hour gives no period,
        // or the label has no bracket, the line ends after 時.
        if (const HourPeriod period = HourPeriod::ofClockHour(b(4, 1)); period.ok()) {
            const std::string& label = names_.HourNames(period.number());
            if (const auto open = label.find('('); open != std::string::npos)
                clock = " " + label.substr(open);
        }
        line("陽曆生辰：" + date(b.solarYear(), b.solarMonth(), b.solarDay()) + " " + hour + clock);
        line("陰曆生辰：" + date(b.lunarYear(), b.lunarMonth(), b.lunarDay()) + " " + hour);
        line("四柱：年柱 " + pillar(b.pillarStem(1), b.pillarBranch(1)) + kGap + "月柱 " +
             pillar(b.pillarStem(2), b.pillarBranch(2)) + kGap + "日柱 " +
             pillar(b.pillarStem(3), b.pillarBranch(3)) + kGap + "時柱 " +
             pillar(b.pillarStem(4), b.pillarBranch(4)));
        line("命局：" + names_.field(11, chart_.BureauElement) + kGap + "命主：" +
             names_.star(b.lifeMasterStar()) + kGap + "身主：" + names_.star(b.bodyMasterStar()) +
             kGap + "子年斗君：" + branchName(b.douJun()));
        marksLine(kNatalMarkWord, b.yearStem());

        // The same number picks the view's caption here and its mark word further down, so both
        // tables must keep the order of the views.
        const auto index = static_cast<std::size_t>(view_);
        std::string shown = std::string("盤面：") + kViewCaptions[index];
        const Branch V = values_.viewLifeBranch;
        if (view_ != View::Natal && V.ok()) {
            shown += std::string(kGap) + (view_ == View::PalaceStem ? "點選：" : "命宮：") +
                     branchName(V) + "（本命" + names_.palace(chart_.PalaceTable.palaceOn(V)) +
                     "）";
        }
        if (model_.flyingStarView()) shown += std::string(kGap) + "星曜：飛星";
        line(shown);
        // The birth year's line is already written above, so a second one follows only in another
        // view that has a stem to transform with.
        if (view_ != View::Natal && values_.marks.stem.ok())
            marksLine(kViewMarkWords[index], values_.marks.stem);
        const DateRecord& d = chart_.DateState;
        const PillarTable& P = chart_.Pillars;
        std::string pillars;
        for (int i = 1; i <= 4; ++i) {
            if (i > 1) pillars += ' ';
            pillars += pillar(Stem::fromNumber(P(i, 1)), Branch::fromNumber(P(i, 2)));
        }
        // A LeapFlag of 2 is what puts 閏 before the lunar month.
        line("盤面日期：" + date(d.SolarYear, d.SolarMonth, d.SolarDay) + " " +
             names_.branch(d.HourBranch) + "時" + kGap + "陰曆 " +
             date(d.LunarYear, d.LunarMonth, d.LunarDay, d.LeapFlag == 2) + kGap + "四柱 " +
             pillars);
    }

    // A star's name, its brightness word and the transformations it carries.
    std::string star(int k) const {
        std::string text = names_.star(k);
        const int level = chart_.StarPos.level(k);
        // The level is checked before it is used to look up a word; a star with a level outside 1
        // to 7, or a number above 62, is written without brackets.
        if (k <= kLastBrightStar && level >= 1 && level <= 7)
            text += "(" + chart_.BrightnessWords(level) + ")";
        // A star may carry a natal mark and one of the view's as well. The natal one comes first,
        // as in "天機[生年化祿][大限化忌]".
        for (int t = 1; t <= 4; ++t) {
            const auto i = static_cast<std::size_t>(t - 1);
            if (natalStars_[i] == k) text += std::string("[") + kNatalMarkWord + markName(t) + "]";
        }
        if (view_ != View::Natal) {
            const char* word = kViewMarkWords[static_cast<std::size_t>(view_)];
            for (int t = 1; t <= 4; ++t) {
                if (values_.marks.stars[static_cast<std::size_t>(t - 1)] == k)
                    text += std::string("[") + word + markName(t) + "]";
            }
        }
        return text;
    }

    std::vector<std::string> starsOn(Branch b, int first, int last) const {
        std::vector<std::string> out;
        // The scan goes by star number, so that is the order of the stars in a line.
        for (int k = first; k <= last; ++k) {
            if (chart_.StarPos.branch(k) == b) out.push_back(star(k));
        }
        return out;
    }

    void palace(int p) {
        const PalaceGrid& palaces = chart_.PalaceTable;
        const Branch B = palaces.branch(p);
        std::string title = names_.palace(p);
        // The body palace is not a thirteenth block: it shares its branch with one of the twelve,
        // whose title carries its name in brackets.
        if (palaces.bodyBranch() == B) title += "（" + names_.palace(PalaceGrid::kBodyRow) + "宮）";
        line(title + kGap + stemName(palaces.stem(p)) + branchName(B));

        if (const int bureau = bureauNumber(chart_.BureauElement); bureau != 0) {
            const Branch life = palaces.lifeBranch();
            // k is the number of palaces from the life palace to this one in the direction the
            // decades run. With the life palace on branch 3 and this one on 5, k is 2 forwards and
            // 10 backwards, so for bureau 5 the decade is 25-34 or 105-114.
            const int k = chart_.BirthInfo.runsForward() ? stepsFrom(life, B) : stepsFrom(B, life);
            const int first = bureau + 10 * k;
            line("  大限：" + std::to_string(first) + "-" + std::to_string(first + 9) + " 歲");
        }
        const Branch V = values_.viewLifeBranch;
        // Palaces are numbered against the order of the branches, so the count goes from this
        // branch up to the view's life palace. With V on 3, branch 1 has palace 3 and branch 5 has
        // palace 11.
        if (viewHasPalaceNames() && V.ok()) {
            line(std::string("  ") + kViewCaptions[static_cast<std::size_t>(view_)] + "宮位：" +
                 names_.palace(stepsFrom(B, V) + 1));
        }
        for (const StarLine& group : kStarLines) {
            line(std::string("  ") + group.heading + "：" +
                 orNone(joined(starsOn(B, group.first, group.last), "、")));
        }
        std::vector<std::string> cycles;
        for (const int first : kCycleStarts) {
            // A cycle is headed by the name of its first star, whichever of its stars stands here.
            cycles.push_back(names_.star(first) + "：" +
                             orNone(joined(starsOn(B, first, first + 11), "、")));
        }
        line("  " + joined(cycles, kGap));
        if (model_.flyingStarView()) flights(B);
    }

    // Where the palace's own stem sends its four transformations, in the flying view.
    void flights(Branch from) {
        const Stem stem = chart_.PalaceTable.stemOn(from);
        std::vector<std::string> items;
        for (int t = 1; t <= 4; ++t) {
            const Branch to = chart_.FlyTable.landing(from, t);
            const int k = chart_.transformations.star(stem, t);
            // An item needs both a star to name and a palace to land in, so a transformation that
            // lacks either is skipped.
            if (!to.ok() || k == 0) continue;
            std::string item = names_.star(k) + markName(t) + "入" +
                               names_.palace(chart_.PalaceTable.palaceOn(to));
            // No branch is its own opposite, so an item gets at most one of these two tags.
            if (to == from) item += "（自化）";
            if (to == from.opposite()) item += "（飛入對宮）";
            items.push_back(item);
        }
        line("  宮干飛化（" + stemName(stem) + "）：" + orNone(joined(items, "、")));
    }

    static std::vector<std::string> patternNames(const std::string& text) {
        std::vector<std::string> out;
        for (std::size_t at = 0; at < text.size();) {
            std::size_t end = text.find(PatternSeparator, at);
            if (end == std::string::npos) end = text.size();
            // Separators side by side or at the ends give no empty name. The separator itself must
            // not be empty, or the position would never move on.
            if (end > at) out.push_back(text.substr(at, end - at));
            at = end + PatternSeparator.size();
        }
        return out;
    }

    void patterns() {
        const MainWindowState& s = model_.state();
        // The names are taken from the window's labels and not worked out again, so the list and
        // the window show the same patterns.
        line("吉格：" + orNone(joined(patternNames(s.Label7), "、")));
        line("凶格：" + orNone(joined(patternNames(s.Label8), "、")));
    }

    // The text pane: the 忌 report, or the flying text while 飛星顯示 is ticked.
    void pane() {
        const MainWindowState& s = model_.state();
        if (s.Text1.empty()) return;
        out_ += '\n';
        line(s.Check1 ? "飛星文字：" : "忌象：");
        for (const char c : s.Text1) {
            if (c != '\r') out_ += c;
        }
        // The heading has just been written, so out_ is not empty and back() is valid.
        if (out_.back() != '\n') out_ += '\n';
    }

    const MainWindowModel& model_;
    const ChartRecord& chart_;
    const Names& names_;
    const WindowValues& values_;
    View view_;
    std::array<int, 4> natalStars_{};
    std::string out_;
};

std::string listText(const MainWindowModel& model) {
    // Without a cast chart the list is an empty text, while the window form still draws its grid.
    if (!hasCastChart(model.chart())) return "";
    return ListWriter(model).text();
}

}  // namespace

std::string chartText(const MainWindowModel& model, TextForm form) {
    return form == TextForm::List ? listText(model) : windowText(model);
}

}  // namespace orv
