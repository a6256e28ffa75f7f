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

// 坐入 when the star stands in the source palace's own number, 沖照 when six palaces away.
std::string_view landingTag(int p, int q) {
    if (q == p) return "坐入";
    if (branchOf(p - q) == 6) return "沖照";
    return "";
}

std::string fourDigits(int y) {
    std::string digits = std::to_string(y);
    if (y >= 0 && digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
    return digits;
}

// The four lines of source palace p, flown with the stem of the palace on its branch in the
// level whose life palace stands on fromLife, landing in the level of toLife.
std::string palaceLines(const FlyTextInputs& in, int p, int fromLife, int toLife,
                        std::string_view fromMark, std::string_view toMark) {
    const Stem stem = in.palaces.stemOn(Branch::fromNumber(branchOfPalace(fromLife, p)));
    std::string out;
    for (int t = 1; t <= 4; ++t) {
        const int n = in.transformations.star(stem, t);
        out += fromMark;
        out += in.names.palace(p) + "  " + in.names.star(n) + in.names.field(10, t) + "  至  ";
        out += toMark;
        const int b = isStar(n) ? in.stars.branch(n).number() : 0;
        if (b != 0) {
            const int q = palaceOfBranch(toLife, b);
            out += in.names.palace(q) + "  ";
            out += landingTag(p, q);
        } else {
            out += "  ";
        }
        out += kLineBreak;
    }
    return out;
}

bool isLevel(int level) {
    return level >= 0 && level <= 2;
}

}  // namespace

std::string flyingText(const FlyTextInputs& in) {
    if (in.view != View::Year || !isLevel(in.fromLevel) || !isLevel(in.toLevel)) return "";
    const int A = in.levels[static_cast<FlyLevel>(in.fromLevel)].branch.number();
    const int B = in.levels[static_cast<FlyLevel>(in.toLevel)].branch.number();
    const std::string& from = in.levelCaptions[static_cast<std::size_t>(in.fromLevel)];
    const std::string& to = in.levelCaptions[static_cast<std::size_t>(in.toLevel)];

    std::string text = from + " 飛星至 " + to + "  文字整理";
    text += kLineBreak;
    text += kLineBreak;
    for (int p = 1; p <= 12; ++p) {
        text += palaceLines(in, p, A, B, utf8::firstChar(from), utf8::firstChar(to));
        text += kLineBreak;
    }
    text += kLineBreak;
    return text;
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

    const int S = in.shownYear;
    const int spent = in.shownAge - in.decadeFirstAge;
    const int y0 = S - spent;
    const int last = y0 + 9;
    for (int y = std::max(y0, in.birthYear); y <= last; ++y) {
        const int yearLife = branchOf(Y + (y - S));
        text += fourDigits(y) + "年";
        text += kLineBreak;
        for (int p : {7, 9}) {
            text += palaceLines(in, p, D, yearLife, "大限", "流年");
            text += kLineBreak;
        }
        text += kLineBreak;
    }
    return text;
}

}  // namespace orv
