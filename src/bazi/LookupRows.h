#pragma once
// Reading the BaZi lookup tables by 1-based numbers that may lie outside them: the window looks
// up whatever the birth record holds, zeros included, and such a number finds nothing.

#include <array>
#include <cstddef>

#include "shared/DigitString.h"

namespace orv::bazi {

// Row i (1-based) of a lookup, or nullptr where the table has no such row.
template <class Row, std::size_t N>
const Row* rowOf(const std::array<Row, N>& rows, int i) {
    return i >= 1 && i <= static_cast<int>(N) ? &rows[static_cast<std::size_t>(i - 1)] : nullptr;
}

// Entry i of a digit-string row, or 0 where there is no row or no such entry.
template <std::size_t N>
int entryOf(const DigitString<N>* row, int i) {
    return row != nullptr && i >= 1 && i <= DigitString<N>::entries ? row->byIndex(i) : 0;
}

}  // namespace orv::bazi
