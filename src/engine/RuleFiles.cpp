#include "engine/RuleFiles.h"

#include <algorithm>
#include <array>

#include "cp950/TextFile.h"
#include "shared/Numbering.h"
#include "shared/Utf8.h"

namespace orv {
namespace {

bool allDigits(std::string_view text) {
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

int twoDigits(std::string_view text) {
    return (text[0] - '0') * 10 + (text[1] - '0');
}

void readStarRow(std::string_view line, int lineNo, MiaFile& mia) {
    if (line.size() < 14 || !allDigits(line.substr(0, 14))) {
        mia.problems.push_back(
            {lineNo, "a star row is two digits of star number and twelve levels"});
        return;
    }
    const int star = twoDigits(line);
    if (!isStar(star)) {
        mia.problems.push_back({lineNo, "star " + std::to_string(star) + " does not exist"});
        return;
    }
    // Levels are gathered plainly and checked once: the file is read on every cast.
    std::array<int, 12> levels{};
    int highest = 0;
    for (std::size_t b = 0; b < 12; ++b) {
        levels[b] = line[b + 2] - '0';
        highest = std::max(highest, levels[b]);
    }
    if (highest > kHighestLevel) {
        mia.problems.push_back({lineNo, "levels run from 0 to 7"});
        return;
    }
    mia.rows.push_back(MiaRow{star, OneBased<int, 12>(levels)});
}

void readWords(std::string_view line, int lineNo, const Cp950Codec& codec, MiaFile& mia) {
    auto text = codec.decode(line);
    if (!text.ok()) {
        mia.problems.push_back({lineNo, "the brightness words: " + text.error()});
        return;
    }
    const auto chars = utf8::chars(text.value());
    for (int i = 1; i <= 7 && i <= static_cast<int>(chars.size()); ++i) {
        mia.words(i) = std::string(chars[static_cast<std::size_t>(i - 1)]);
    }
}

}  // namespace

MiaFile parseMia(std::string_view bytes, const Cp950Codec& codec) {
    MiaFile mia;
    mia.rows.reserve(kMiaRowCount);
    int lineNo = 0;
    bool wordsRead = false;
    forEachLine(bytes, [&](std::string_view line) {
        ++lineNo;
        if (line.empty()) return;
        if (!wordsRead) {
            readWords(line, lineNo, codec, mia);
            wordsRead = true;
        } else {
            readStarRow(line, lineNo, mia);
        }
    });
    return mia;
}

FourFile parseFour(std::string_view bytes, const Cp950Codec& codec) {
    FourFile four;
    int lineNo = 0;
    forEachLine(bytes, [&](std::string_view line) {
        ++lineNo;
        if (lineNo > 10) {
            four.problems.push_back({lineNo, "the table has ten lines, one per year stem"});
            return;
        }
        auto text = codec.decode(line);
        if (text.ok()) {
            four.lines(lineNo) = std::move(text).value();
        } else {
            four.problems.push_back({lineNo, text.error()});
        }
    });
    return four;
}

int fourStar(std::string_view line, int t) {
    const std::size_t at = static_cast<std::size_t>(2 * t - 2);
    if (t < 1 || t > 4 || at >= line.size()) return 0;
    // Read like a number: the digits at the two places, stopping at the first other character.
    int star = 0;
    for (std::size_t i = at; i < at + 2 && i < line.size() && line[i] >= '0' && line[i] <= '9';
         ++i) {
        star = star * 10 + (line[i] - '0');
    }
    return isStar(star) ? star : 0;
}

Outcome<RuleFiles> readRuleFiles(const std::filesystem::path& folder, const Cp950Codec& codec) {
    auto mia = readFileBytes(folder / kMiaFileName);
    if (!mia.ok()) return Outcome<RuleFiles>::failure(mia.error());
    auto four = readFileBytes(folder / kFourFileName);
    if (!four.ok()) return Outcome<RuleFiles>::failure(four.error());
    return RuleFiles{parseMia(mia.value(), codec), parseFour(four.value(), codec)};
}

}  // namespace orv
