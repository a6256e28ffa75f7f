/*
 * Holds fixed-size tables of one or two dimensions inline in a std::array, with the sizes given as
 * template arguments. Both forms of access go through offset(), which tests the index with
 * contains() and then turns it into a 0-based position. Callers that are unsure of an index can
 * ask contains() first and avoid the exception.
 */
#pragma once
// Tables indexed from 1, the way the chart's rules are written: Grid(row, column), OneBased(i).
// An index outside the table throws, so a bad data file can never reach past a table's end.

#include <array>
#include <cstddef>
#include <stdexcept>

namespace orv {

template <class T, int Rows, int Cols>
class Grid {
  public:
    static constexpr int rows = Rows;
    static constexpr int cols = Cols;

    constexpr T& operator()(int row, int col) { return cells_[offset(row, col)]; }
    constexpr const T& operator()(int row, int col) const { return cells_[offset(row, col)]; }
    static constexpr bool contains(int row, int col) {
        return row >= 1 && row <= Rows && col >= 1 && col <= Cols;
    }
    constexpr void clear() { cells_.fill(T{}); }
    constexpr bool operator==(const Grid&) const = default;

  private:
    // Cells lie row by row: with 12 columns, (2, 3) is (2 - 1) * 12 + 2 = 14. Row and column are
    // checked separately, since (1, 13) would otherwise silently read (2, 1).
    static constexpr std::size_t offset(int row, int col) {
        if (!contains(row, col)) throw std::out_of_range("table index outside the table");
        return static_cast<std::size_t>((row - 1) * Cols + (col - 1));
    }
    std::array<T, static_cast<std::size_t>(Rows* Cols)> cells_{};
};

template <class T, int N>
class OneBased {
  public:
    static constexpr int size = N;

    constexpr OneBased() = default;
    // Not explicit, so a std::array converts by itself; its element 0 becomes entry 1.
    constexpr OneBased(std::array<T, N> values) : cells_(values) {}

    constexpr T& operator()(int i) { return cells_[offset(i)]; }
    constexpr const T& operator()(int i) const { return cells_[offset(i)]; }
    static constexpr bool contains(int i) { return i >= 1 && i <= N; }
    constexpr void clear() { cells_.fill(T{}); }
    constexpr bool operator==(const OneBased&) const = default;

  private:
    static constexpr std::size_t offset(int i) {
        if (!contains(i)) throw std::out_of_range("list index outside the list");
        return static_cast<std::size_t>(i - 1);
    }
    std::array<T, N> cells_{};
};

}  // namespace orv
