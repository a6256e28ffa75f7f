#pragma once
// The one encoding of a person's sex; the birth record and the person file store these numbers.

namespace orv {

enum class Sex { Female = 0, Male = 1 };

constexpr int sexNumber(Sex s) {
    return s == Sex::Male ? 1 : 0;
}
// Any number but 0 reads as male, as the birth record has always been read.
constexpr Sex sexOfNumber(int n) {
    return n != 0 ? Sex::Male : Sex::Female;
}

}  // namespace orv
