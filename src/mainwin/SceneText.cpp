/*
 * Turns birth data, chart cells and rule choices into the caption text of the chart. The centre
 * panel's lines, except the one for the rules, run through PanelLineBuilder, which grows the
 * caption and its list of wrappable pieces in the same step, so the spacing of the one decides the
 * breaks of the other. The remaining functions work on a cell, a star or a list of pattern rows
 * and keep no state between calls. What is unknown, unpainted or unset comes out as empty words,
 * not as placeholders.
 */
#include "mainwin/SceneText.h"

#include "calendar/DateText.h"
#include "engine/RuleFiles.h"
#include "mainwin/StarGroups.h"
#include "patterns/Patterns.h"
#include "shared/Utf8.h"

namespace orv {
namespace {

// A panel line built a piece at a time: `gap` is what the caption writes before the piece.
class PanelLineBuilder {
  public:
    // The gap is counted before place() runs, since place() decides by it whether the piece joins
    // the last one. Its size is taken in bytes, which equals columns only while gaps are plain
    // spaces.
    PanelLineBuilder& add(std::string_view gap, std::string_view piece) {
        line_.caption.append(gap);
        line_.caption.append(piece);
        pendingGap_ += gap.size();
        place(piece);
        return *this;
    }
    // A number as the window writes it: a space before it where it has no minus sign.
    PanelLineBuilder& number(std::string_view gap, int n) {
        // The sign space counts towards the gap but stays out of the piece: a gap of " " before
        // 1990 puts two spaces in the caption, so 1990 becomes a piece of its own.
        line_.caption.append(gap);
        appendSignedNumber(line_.caption, n);
        pendingGap_ += gap.size() + (n >= 0 ? 1 : 0);
        place(std::to_string(n));
        return *this;
    }
    // Moves the line out, so it has to be the last call on a builder.
    PanelLine done() { return std::move(line_); }

  private:
    // A single space keeps the piece with the one before it; any wider gap starts a new one.
    void place(std::string_view piece) {
        if (!line_.pieces.empty() && pendingGap_ == 1) {
            line_.pieces.back() += ' ';
            line_.pieces.back() += piece;
        } else if (!line_.pieces.empty() && pendingGap_ == 0) {
            line_.pieces.back() += piece;
        } else {
            line_.pieces.emplace_back(piece);
        }
        // The next gap is measured from the end of this piece.
        pendingGap_ = 0;
    }

    PanelLine line_;
    std::size_t pendingGap_ = 2;
};

// Shared by the solar and lunar lines, which differ in heading, date and leap word; the hour comes
// from the same birth entry in both, so they end on the same word.
PanelLine birthLine(const char* heading, int year, int month, int day, const CentreBirth& c,
                    const Names& names, bool leap = false) {
    PanelLineBuilder line;
    line.add("", heading).add("  ", "西元").number(" ", year).add("  ", "年");
    if (leap) line.add("  ", "閏");
    return line.number("  ", month)
        .add("  ", "月")
        .number("  ", day)
        .add("  ", "日")
        .add("   ", names.branch(c.birth(4, 2)) + "時")
        .done();
}

}  // namespace

const char* yinYangWord(std::optional<bool> yangYear) {
    return yangYear ? (*yangYear ? "陽" : "陰") : "";
}

const char* sexWord(std::optional<Sex> sex) {
    return sex ? (*sex == Sex::Male ? "男" : "女") : "";
}

// The caption stops at 虛歲 without a number. With year and sex both unknown the round brackets
// stay, empty.
void writeTitle(std::string& text, const CentreTitle& title) {
    text.assign("【");
    if (title.view) text.append(viewCaption(*title.view));
    text.append(title.afterCast ? "命盤】   命主 " : "】   ");
    text.append(title.person);
    text.append("    (").append(yinYangWord(title.yangYear)).append(sexWord(title.sex));
    text.append(")   虛歲");
}

// A decade counts both its ends, hence + 9: 13 gives 22. Of the three spaces before 22, two belong
// to the separator and one is the sign space.
void writeDecadeCaption(std::string& text, int firstAge) {
    text.clear();
    appendSignedNumber(text, firstAge);
    text.append("  -  ");
    appendSignedNumber(text, firstAge + 9);
    text.append("   ");
}

// Rows up to kLastAuspiciousRow are the auspicious ones, so a call with true and one with false
// share out the rows without overlap, each in the given order. The last name is followed by the
// separator too.
void writePatternCaption(std::string& text, const std::vector<int>& rows, bool auspicious) {
    text.clear();
    for (const int row : rows) {
        if ((row <= kLastAuspiciousRow) != auspicious) continue;
        text.append(patternRowText(row));
        text.append(PatternSeparator);
    }
}

// Has to split the rows by the same test as writePatternCaption, or the two outputs would disagree
// on a pattern's kind.
std::vector<std::string> patternNames(const std::vector<int>& rows, bool auspicious) {
    std::vector<std::string> names;
    for (const int row : rows) {
        if ((row <= kLastAuspiciousRow) == auspicious) names.emplace_back(patternRowText(row));
    }
    return names;
}

PanelLine solarBirthLine(const CentreBirth& c, const Names& names) {
    const BirthTable& b = c.birth;
    return birthLine("陽曆 生辰 ：", b.solarYear(), b.solarMonth(), b.solarDay(), c, names);
}

// The leap flag puts 閏 before the month, so a leap month 4 reads "閏   4  月".
PanelLine lunarBirthLine(const CentreBirth& c, const Names& names) {
    const BirthTable& b = c.birth;
    return birthLine("陰曆 生辰 ：", b.lunarYear(), b.calendarMonth(), b.lunarDay(), c, names,
                     b.inLeapMonth());
}

// Only 子年斗君: has a single space after it, so it shares a piece with its branch; the other labels
// and their values are separate pieces and may wrap apart.
PanelLine bureauLine(const CentreBirth& c, const Names& names) {
    const BirthTable& b = c.birth;
    return PanelLineBuilder()
        .add("", "命局:")
        .add("  ", names.field(11, c.bureauElement))
        .add("      ", "命主:")
        .add("  ", names.star(b.lifeMasterStar()))
        .add("        ", "身主:")
        .add("  ", names.star(b.bodyMasterStar()))
        .add("        ", "子年斗君:")
        .add(" ", names.branch(b.douJun().number()))
        .done();
}

// Pillars are numbered from 1: year, month, day, hour. Stem and branch are joined first, so a wrap
// cannot part them.
PanelLine pillarsLine(const CentreBirth& c, const Names& names) {
    const BirthTable& b = c.birth;
    const auto pillar = [&](int i) {
        return names.stem(b.pillarStem(i).number()) + names.branch(b.pillarBranch(i).number());
    };
    return PanelLineBuilder()
        .add("", "年柱:")
        .add("   ", pillar(1))
        .add("        ", "月柱:")
        .add("   ", pillar(2))
        .add("        ", "日柱:")
        .add("   ", pillar(3))
        .add("        ", "時柱:")
        .add("   ", pillar(4))
        .done();
}

// Choice 0 of each rule is the default and is left out. The index r serves both as the Rule value
// and as the place in ruleNames(), so the two must keep the same order.
std::optional<PanelLine> rulesLine(const ChartRules& rules) {
    PanelLine line{"流派：", {}};
    for (std::size_t r = 0; r < kRuleCount; ++r) {
        const int choice = choiceOf(rules, static_cast<Rule>(r));
        if (choice == 0) continue;
        const RuleName& name = ruleNames()[r];
        std::string piece = std::string(name.chinese) + "=" +
                            std::string(name.choices[static_cast<std::size_t>(choice)].chinese);
        // Empty pieces mean this is the first rule shown, so the separator has to be settled
        // before the push below.
        if (!line.pieces.empty()) line.caption += "\u3000";
        line.caption += piece;
        // The caption already starts with the heading; among the pieces the first one carries it,
        // so that it never wraps away from its rule.
        line.pieces.push_back(line.pieces.empty() ? "流派：" + piece : std::move(piece));
    }
    if (line.pieces.empty()) return std::nullopt;
    return line;
}

std::string natalPalaceCaption(const SceneCell& cell, const Names& names) {
    if (!cell.painted) return "";
    std::string text = names.palace(cell.natalPalace);
    // The body word is read from the palace names as well, at the row kBodyRow.
    if (cell.bodyPalace) text.append(" (").append(names.palace(PalaceGrid::kBodyRow)).append(")");
    return text;
}

std::string stemBranchCaption(const SceneCell& cell, const Names& names) {
    if (!cell.painted) return "";
    return names.stem(cell.stem.number()) + names.branch(cell.branch.number());
}

std::string starWord(const SceneStar& star, const OneBased<std::string, 7>& brightnessWords,
                     const Names& names, const char* beforeBrightness) {
    std::string word = names.star(star.id);
    // The level is checked before it indexes the words, which count from 1; a level outside the
    // range leaves the bare name. The gap is added only along with a word, so no space trails.
    // Stars 63 and up belong to the cycles and show none.
    if (starGroupOf(star.id).brightness && star.level >= 1 && star.level <= kHighestLevel) {
        word += beforeBrightness;
        word += brightnessWords(star.level);
    }
    return word;
}

std::string oppositeFlightsCaption(const MarkSet& marks) {
    // The one-character mark of each transformation, 祿 first.
    constexpr std::string_view kFourMarks = "祿權科忌";
    std::string text;
    // t counts from 1 for charAt, while marks count from 0: with only marks[3] set, t = 4 picks 忌
    // and the text is "飛入對宮: 忌 ". The heading waits for the first mark found.
    for (int t = 1; t <= 4; ++t) {
        if (!marks[static_cast<std::size_t>(t - 1)]) continue;
        if (text.empty()) text = "飛入對宮: ";
        text += utf8::charAt(kFourMarks, t);
        text += ' ';
    }
    return text;
}

}  // namespace orv
