#include "engine/ChartRecord.h"

namespace orv {
namespace {

void appendDigits(std::string& to, int n, int digits) {
    for (int d = digits - 1; d >= 0; --d) {
        int power = 1;
        for (int i = 0; i < d; ++i) power *= 10;
        to += static_cast<char>('0' + n / power % 10);
    }
}

// Every star's three digits and the space after them, as a list holds them.
constexpr auto kStarNumbers = [] {
    std::array<std::array<char, 4>, StarTable::rows + 1> numbers{};
    for (int k = 1; k <= StarTable::rows; ++k) {
        numbers[static_cast<std::size_t>(k)] = {static_cast<char>('0' + k / 100),
                                                static_cast<char>('0' + k / 10 % 10),
                                                static_cast<char>('0' + k % 10), ' '};
    }
    return numbers;
}();

}  // namespace

std::array<Branch, 4> birthYearMarkBranches(const ChartRecord& chart) {
    std::array<Branch, 4> branches{};
    const Stem stem = chart.BirthInfo.yearStem();
    for (int t = 1; t <= 4; ++t) {
        const int star = chart.transformations.star(stem, t);
        if (star != 0) branches[static_cast<std::size_t>(t - 1)] = chart.StarPos.branch(star);
    }
    return branches;
}

std::string branchStarList(const StarTable& stars, Branch b) {
    std::string list;
    for (int k = 1; k <= StarTable::rows; ++k) {
        if (stars.branch(k) != b || !b.ok()) continue;
        if (!list.empty()) list += ' ';
        appendDigits(list, k, 3);
    }
    return list;
}

// The stars are counted by branch first, so that each list's place in the text is known
// before the stars are put there in rising order.
BranchStarLists::BranchStarLists(const StarTable& stars) {
    std::array<std::uint16_t, size> ends{};
    for (int k = 1; k <= StarTable::rows; ++k) {
        const Branch b = stars.branch(k);
        if (b.ok()) ends[static_cast<std::size_t>(b.cell())] += 4;
    }
    for (std::size_t i = 0; i < ends.size(); ++i) {
        starts_[i + 1] = static_cast<std::uint16_t>(starts_[i] + ends[i]);
        ends[i] = starts_[i];
    }
    for (int k = 1; k <= StarTable::rows; ++k) {
        const Branch b = stars.branch(k);
        if (!b.ok()) continue;
        std::uint16_t& end = ends[static_cast<std::size_t>(b.cell())];
        std::copy_n(kStarNumbers[static_cast<std::size_t>(k)].data(), 4, text_.data() + end);
        end += 4;
    }
}

std::string_view BranchStarLists::operator[](int cell) const {
    const auto i = static_cast<std::size_t>(cell);
    const std::size_t start = starts_.at(i), end = starts_.at(i + 1);
    // The last star's space is not the list's. An empty list still points into the text: a
    // null view would reach memcpy as a null pointer.
    return {text_.data() + start, start == end ? 0 : end - start - 1};
}

FixedText<24> stemsByBranch(const PalaceGrid& palaces) {
    const PalaceGrid::CellStems cells = palaces.stemsByCell();
    FixedText<24> digits;
    for (std::size_t i = 0; i < 12; ++i) {
        if (!cells.held[i]) continue;
        const int stem = cells.stem[i].number();
        const char two[] = {static_cast<char>('0' + stem / 10 % 10),
                            static_cast<char>('0' + stem % 10)};
        digits.append({two, 2});
    }
    return digits;
}

}  // namespace orv
