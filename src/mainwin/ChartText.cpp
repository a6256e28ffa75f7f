#include "mainwin/ChartText.h"

#include "mainwin/TextGrid.h"

namespace orv {
namespace {

constexpr int kCellWidth = 34;
constexpr int kCellHeight = 11;
constexpr const char* kMarkNames[] = {"祿", "權", "科", "忌"};
constexpr const char* kBadgeNames[] = {"自化祿", "自化權", "自化科", "自化忌"};

// The words of a label: its runs of spaces (ideographic ones too) and line breaks split it.
std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words(1);
    for (std::size_t i = 0; i < text.size();) {
        const bool ideographic = text.compare(i, 3, "\u3000") == 0;
        if (ideographic || text[i] == ' ' || text[i] == '\r' || text[i] == '\n') {
            if (!words.back().empty()) words.emplace_back();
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
    for (int t = 3; t >= 0; --t) {
        const MarkControl& mark = state.L4F[static_cast<std::size_t>(t)];
        if (!mark.visible || mark.cell != cell || mark.label != label) continue;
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
    constexpr int centreWidth = 2 * kCellWidth + 1;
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
            if (c != '\r') out += c;
        }
        if (out.back() != '\n') out += '\n';
    }
    return out;
}

// Both forms are the window's grid for now.
std::string chartText(const MainWindowModel& model, TextForm) {
    return windowText(model);
}

}  // namespace orv
