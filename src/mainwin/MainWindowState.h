#pragma once
// Everything the main window shows, as plain values: the model writes it, the window renders it.
// Control names are the window's own (Lab01 .. Lab10, LZ01 .. LZ04 per cell, Label6(0..5) ..).

#include <array>
#include <string>

#include "mainwin/Layout.h"
#include "shared/Tables.h"

namespace orv {

inline constexpr const char* kWindowColour = "#FFFFFF";
inline constexpr const char* kBlack = "#000000";

struct CellControls {
    std::string Lab01;  // natal palace name, with the body-palace word
    std::string Lab01Colour = "#FF0000";
    std::string Lab02;  // palace name in the current view
    bool Lab02Visible = true;
    std::string Lab03;  // stem and branch of the palace
    std::string Lab04;  // main stars
    std::string Lab05;  // auxiliary stars
    std::string Lab06;  // malefic stars
    std::string Lab07;  // second-class stars, two lines
    std::string Lab08;  // third-class stars and the cycles; flying marks
    std::string Lab08Background = kWindowColour;
    std::string Lab09;  // decade ages
    std::string Lab10;
    std::array<bool, 4> LZ{};  // 自化祿 自化權 自化科 自化忌 badges shown
    bool operator==(const CellControls&) const = default;
};

// One of the four transformation marks L4F(0..3): which label of which cell it follows, the
// text before the gap it stands in (for the window to measure), and its place by the
// character-width rule, in twips.
struct MarkControl {
    bool visible = false;
    int cell = -1;  // 0..11, -1 before any chart
    layout::CellLabel label = layout::CellLabel::Lab04;
    std::string head;    // text of the label up to the gap after the star
    bool found = false;  // the star's name was in the label
    int left = 0;
    int top = 0;
    std::string background;
    bool operator==(const MarkControl&) const = default;
};

struct LineControl {
    int fromBranch = 0;
    int toBranch = 0;
    bool operator==(const LineControl&) const = default;
};

// One of the date bar's vertical scroll bars.
struct ScrollControl {
    int min = 0;
    int max = 0;
    int value = 0;
    bool operator==(const ScrollControl&) const = default;
};

// The windows the model asks to open, for the window layer to act on.
enum class Dialog { None, PersonList, SexPrompt };

struct MainWindowState {
    std::array<CellControls, 12> cells{};
    std::array<std::string, 6> Label6{};  // title, age, solar line, lunar line, bureau, pillars
    std::string Label2;                   // date line
    std::string Label7;                   // auspicious patterns
    std::string Label8;                   // inauspicious patterns
    std::string Text1 = "滑鼠點擊兩下可開新視窗";
    std::string textWindowText;  // the text window's Text1
    bool textWindowVisible = false;
    std::array<LineControl, 4> Line4{};
    std::array<MarkControl, 4> L4F{};
    bool Shape1Visible = false;
    int Shape1Cell = 0;

    // The date bar: Label3(0..3) captions and VScroll1(0..3). The hour label starts on the
    // name of the hour bar's first value, which the bar holds before anything moves it.
    std::array<std::string, 4> Label3{"", "", "", "早子(00:00-00:59)"};
    std::array<ScrollControl, 4> VScroll1{{{1901, 2049, 1901}, {0, 13, 1}, {0, 32, 1}, {1, 13, 1}}};

    // Option groups: the index of the selected button, -1 for none.
    int Option1 = 0;   // source: 0 使用者, 1 擇盤
    int Option2 = -1;  // view
    int Option4 = 0;   // star view: 0 一般, 1 飛星
    int Option3 = 1;   // flying text from-level
    int Option5 = 0;   // flying text to-level
    bool Check1 = false;

    // What is enabled.
    bool formEnabled = true;  // the whole main window
    bool Command1Enabled = true;
    bool Command5Enabled = false;
    bool Command6Enabled = false;
    bool viewGroupEnabled = true;  // Option2's frame
    bool dateBarEnabled = true;
    bool levelGroupsEnabled = false;  // Option3's and Option5's frames
    int Timer1Interval = 0;           // ms; 0 stopped
    bool baziVisible = false;         // the BaZi window is shown
    Dialog dialog = Dialog::None;     // a window to open over the main window
    bool operator==(const MainWindowState&) const = default;
};

}  // namespace orv
