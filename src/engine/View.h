#pragma once
// The views of the chart, in the order of their buttons, and the life palaces that the
// natal, decade and year views record for the flying texts.

#include <array>

#include "shared/Branch.h"
#include "shared/Stem.h"

namespace orv {

enum class View {
    Natal = 0,       // 本命
    Decade = 1,      // 大限
    MinorLimit = 2,  // 小限
    Year = 3,        // 太歲
    YearMonth = 4,   // 太歲流月
    MinorMonth = 5,  // 小限流月
    PalaceStem = 6,  // 宮干四化
};

inline constexpr int kViewCount = 7;

// The captions of the view buttons, in View's order.
inline constexpr std::array<const char*, kViewCount> kViewCaptions{
    "本命", "大限", "小限", "太歲", "太歲流月", "小限流月", "宮干四化"};

constexpr const char* viewCaption(View view) {
    return kViewCaptions[static_cast<std::size_t>(view)];
}

// The flying texts' levels: the natal, decade and year life palaces.
enum class FlyLevel { Natal = 0, Decade = 1, Year = 2 };

struct LevelPalace {
    Stem stem;
    Branch branch;
    bool operator==(const LevelPalace&) const = default;
};

struct LevelPalaces {
    std::array<LevelPalace, 3> byLevel{};
    LevelPalace& operator[](FlyLevel level) { return byLevel[static_cast<std::size_t>(level)]; }
    const LevelPalace& operator[](FlyLevel level) const {
        return byLevel[static_cast<std::size_t>(level)];
    }
    bool operator==(const LevelPalaces&) const = default;
};

}  // namespace orv
