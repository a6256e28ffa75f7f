#include "flying/FlyText.h"

#include <algorithm>
#include <string_view>

#include "engine/RuleFiles.h"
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

// The stem of the natal palace standing on branch b; 0 when none does.
int stemOnBranch(const PalaceGrid& PalaceTable, int b) {
    for (int k = 1; k <= 12; ++k) {
        if (PalaceTable(k, 2) == b) return PalaceTable(k, 1);
    }
    return 0;
}

// The first branch whose star list holds star n; 0 when n stands nowhere.
int starBranch(const OneBased<std::string, 12>& BranchStarList, int n) {
    if (!isStar(n)) return 0;
    const std::string code{static_cast<char>('0' + n / 100), static_cast<char>('0' + n / 10 % 10),
                           static_cast<char>('0' + n % 10)};
    for (int b = 1; b <= 12; ++b) {
        if (BranchStarList(b).find(code) != std::string::npos) return b;
    }
    return 0;
}

// 坐入 when the star stands in the source palace's own number, 沖照 when six palaces away.
std::string_view landingTag(int p, int q) {
    if (q == p) return "坐入";
    if (branchOf(p - q) == 6) return "沖照";
    return "";
}

// A number read the way the window's captions are read: blanks skipped, an optional sign, the
// digits up to the first other character; 0 when there are none.
int numberIn(std::string_view text) {
    std::string compact;
    for (char ch : text) {
        if (ch != ' ') compact += ch;
    }
    std::size_t at = 0;
    const bool negative = !compact.empty() && compact[0] == '-';
    if (!compact.empty() && (compact[0] == '-' || compact[0] == '+')) at = 1;
    int value = 0;
    for (int digits = 0; at < compact.size() && compact[at] >= '0' && compact[at] <= '9';
         ++at, ++digits) {
        if (digits < 9) value = value * 10 + (compact[at] - '0');
    }
    return negative ? -value : value;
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
    const int stem = stemOnBranch(in.PalaceTable, branchOfPalace(fromLife, p));
    std::string out;
    for (int t = 1; t <= 4; ++t) {
        const int n = isStem(stem) ? fourStar(in.FourTable(stem), t) : 0;
        out += fromMark;
        out += in.names.palace(p) + "  " + in.names.star(n) + in.names.field(10, t) + "  至  ";
        out += toMark;
        const int b = starBranch(in.BranchStarList, n);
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

std::string gmt(const FlyTextInputs& in) {
    if (in.ViewMode != 3 || !isLevel(in.FlyFromLevel) || !isLevel(in.FlyToLevel)) return "";
    const int A = in.LevelPalace(in.FlyFromLevel + 4);
    const int B = in.LevelPalace(in.FlyToLevel + 4);
    const std::string& from = in.levelCaptions[static_cast<std::size_t>(in.FlyFromLevel)];
    const std::string& to = in.levelCaptions[static_cast<std::size_t>(in.FlyToLevel)];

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

std::string gmk(const FlyTextInputs& in) {
    const int D = in.LevelPalace(5);
    const int Y = in.LevelPalace(6);
    if (in.ViewMode != 3 || !isBranch(D) || !isBranch(Y)) return "";

    std::string text =
        in.names.stem(in.LevelPalace(2)) + in.names.branch(D) + "大限飛星至流年  " + "(一月運)";
    text += kLineBreak;
    text += kLineBreak;

    const int S = numberIn(in.yearShown);
    const std::string& ages = in.decadeAges(D);
    const int firstAge = numberIn(std::string_view(ages).substr(0, ages.find('-')));
    const int spent = numberIn(in.ageShown) - firstAge;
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
