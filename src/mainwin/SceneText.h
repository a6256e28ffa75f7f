#pragma once
// The captions made from the chart scene, in one place: the window's labels and the text grid
// write the same words. A caption written into a given text keeps that text's memory, as the
// window writes its labels again at every step of the date bar.

#include <optional>
#include <string>
#include <vector>

#include "engine/Names.h"
#include "mainwin/ChartScene.h"

namespace orv {

// "陽" or "陰", "男" or "女"; empty when not known (before a cast).
const char* yinYangWord(std::optional<bool> yangYear);
const char* sexWord(std::optional<Sex> sex);

// The centre panel's title: "【大限】   王小明    (陰男)   虛歲", and after a cast
// "【本命命盤】   命主 王小明    (陰男)   虛歲".
void writeTitle(std::string& text, const CentreTitle& title);

// The decade ages of a cell as the window shows them: " 13  -   22   ".
void writeDecadeCaption(std::string& text, int firstAge);

// The fired patterns of one kind, each name followed by PatternSeparator.
void writePatternCaption(std::string& text, const std::vector<int>& rows, bool auspicious);
// Their names, one a word.
std::vector<std::string> patternNames(const std::vector<int>& rows, bool auspicious);

// A line of the centre panel's summary: its caption, and its pieces as a terminal wraps them
// (a single space keeps two words in one piece, a wider gap parts them).
struct PanelLine {
    std::string caption;
    std::vector<std::string> pieces;
};
PanelLine solarBirthLine(const CentreBirth& birth, const Names& names);
PanelLine lunarBirthLine(const CentreBirth& birth, const Names& names);
PanelLine bureauLine(const CentreBirth& birth, const Names& names);
PanelLine pillarsLine(const CentreBirth& birth, const Names& names);
// The rules the chart was cast under where they differ from today's, each by its Chinese
// names: "流派：年界=正月初一　命主=命宮", a piece a rule; no line under the default rules.
std::optional<PanelLine> rulesLine(const ChartRules& rules);

// A cell's words: its natal palace with the body word, its view palace, its stem and branch.
std::string natalPalaceCaption(const SceneCell& cell, const Names& names);
std::string stemBranchCaption(const SceneCell& cell, const Names& names);

// A star as a row of its cell shows it: its name, then its brightness word where its group
// shows one ("紫微 廟" in the window, "紫微廟" in a terminal).
std::string starWord(const SceneStar& star, const OneBased<std::string, 7>& brightnessWords,
                     const Names& names, const char* beforeBrightness);

// The 飛入對宮 line of a cell in the flying view: "飛入對宮: 權 科 "; empty when none.
std::string oppositeFlightsCaption(const MarkSet& marks);

}  // namespace orv
