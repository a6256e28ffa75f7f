#include "flying/FlyText.h"

#include <algorithm>
#include <string_view>

#include "shared/Numbering.h"
#include "shared/Utf8.h"

namespace orv {

namespace {

constexpr std::string_view kLineBreak = "\r\n";

// Palace p of a level whose life palace stands on branch A stands on A - p + 1.
int branchOfPalace(int A, int p) {
    return branchOf(A - p + 1);
}

// The palace number that branch b has in a level whose life palace stands on branch B.
int palaceOfBranch(int B, int b) {
    return branchOf(B - b + 1);
}

std::string fourDigits(int y) {
    std::string digits = std::to_string(y);
    if (y >= 0 && digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
    return digits;
}

// The four lines of source palace p, flown with the stem of the palace on its branch in the
// level whose life palace stands on fromLife, landing in the level of toLife.
void addPalaceLines(std::vector<FlyLine>& lines, const FlyTextInputs& in, int p, int fromLife,
                    int toLife) {
    const Stem stem = in.palaces.stemOn(Branch::fromNumber(branchOfPalace(fromLife, p)));
    for (int t = 1; t <= 4; ++t) {
        const int n = in.transformations.star(stem, t);
        const int b = isStar(n) ? in.stars.branch(n).number() : 0;
        lines.push_back({.palace = p,
                         .star = n,
                         .transformation = t,
                         .landing = b != 0 ? palaceOfBranch(toLife, b) : 0});
    }
}

// A line, its palaces marked by the first characters of their levels' captions.
void appendLine(std::string& out, const FlyTextInputs& in, const FlyLine& line,
                std::string_view fromMark, std::string_view toMark) {
    out += fromMark;
    out += in.names.palace(line.palace) + "  " + in.names.star(line.star) +
           in.names.field(10, line.transformation) + "  至  ";
    out += toMark;
    if (line.landing != 0) {
        out += in.names.palace(line.landing) + "  ";
        out += line.sitsIn() ? "坐入" : line.faces() ? "沖照" : "";
    } else {
        out += "  ";
    }
    out += kLineBreak;
}

// The lines, a blank line after each palace's four.
void appendPalaces(std::string& out, const FlyTextInputs& in, const std::vector<FlyLine>& lines,
                   std::string_view fromMark, std::string_view toMark) {
    for (const FlyLine& line : lines) {
        appendLine(out, in, line, fromMark, toMark);
        if (line.transformation == 4) out += kLineBreak;
    }
}

bool isLevel(int level) {
    return level >= 0 && level <= 2;
}

bool showsFlyingText(const FlyTextInputs& in) {
    return in.view == View::Year && isLevel(in.fromLevel) && isLevel(in.toLevel);
}

}  // namespace

bool FlyLine::faces() const {
    return landing != 0 && branchOf(palace - landing) == 6;
}

std::vector<FlyLine> flyingLines(const FlyTextInputs& in) {
    std::vector<FlyLine> lines;
    if (!showsFlyingText(in)) return lines;
    const int A = in.levels[static_cast<FlyLevel>(in.fromLevel)].branch.number();
    const int B = in.levels[static_cast<FlyLevel>(in.toLevel)].branch.number();
    for (int p = 1; p <= 12; ++p) addPalaceLines(lines, in, p, A, B);
    return lines;
}

std::string flyingText(const FlyTextInputs& in) {
    if (!showsFlyingText(in)) return "";
    const std::string& from = in.levelCaptions[static_cast<std::size_t>(in.fromLevel)];
    const std::string& to = in.levelCaptions[static_cast<std::size_t>(in.toLevel)];

    std::string text = from + " 飛星至 " + to + "  文字整理";
    text += kLineBreak;
    text += kLineBreak;
    appendPalaces(text, in, flyingLines(in), utf8::firstChar(from), utf8::firstChar(to));
    text += kLineBreak;
    return text;
}

std::vector<FlyYear> decadeWorkYears(const FlyTextInputs& in) {
    std::vector<FlyYear> years;
    const int D = in.levels[FlyLevel::Decade].branch.number();
    const int Y = in.levels[FlyLevel::Year].branch.number();
    if (in.view != View::Year || !isBranch(D) || !isBranch(Y)) return years;

    const int S = in.shownYear;
    const int spent = in.shownAge - in.decadeFirstAge;
    const int y0 = S - spent;
    const int last = y0 + 9;
    for (int y = std::max(y0, in.birthYear); y <= last; ++y) {
        FlyYear& year = years.emplace_back(FlyYear{.year = y, .lines = {}});
        for (int p : {7, 9}) addPalaceLines(year.lines, in, p, D, branchOf(Y + (y - S)));
    }
    return years;
}

std::string decadeWorkText(const FlyTextInputs& in) {
    const LevelPalace& decade = in.levels[FlyLevel::Decade];
    const int D = decade.branch.number();
    const int Y = in.levels[FlyLevel::Year].branch.number();
    if (in.view != View::Year || !isBranch(D) || !isBranch(Y)) return "";

    std::string text =
        in.names.stem(decade.stem.number()) + in.names.branch(D) + "大限飛星至流年  " + "(一月運)";
    text += kLineBreak;
    text += kLineBreak;
    for (const FlyYear& year : decadeWorkYears(in)) {
        text += fourDigits(year.year) + "年";
        text += kLineBreak;
        appendPalaces(text, in, year.lines, "大限", "流年");
        text += kLineBreak;
    }
    return text;
}

}  // namespace orv
