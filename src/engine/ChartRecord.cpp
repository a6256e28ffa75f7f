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

}  // namespace

std::string branchStarList(const StarTable& stars, Branch b) {
    std::string list;
    for (int k = 1; k <= StarTable::rows; ++k) {
        if (stars.branch(k) != b || !b.ok()) continue;
        if (!list.empty()) list += ' ';
        appendDigits(list, k, 3);
    }
    return list;
}

std::array<std::string, 12> branchStarLists(const StarTable& stars) {
    // Each list is built in a buffer of its own and stored once; orvane-cast writes these for
    // every chart of a batch.
    std::array<std::array<char, 4 * StarTable::rows>, 12> buffers;
    std::array<std::size_t, 12> used{};
    for (int k = 1; k <= StarTable::rows; ++k) {
        const Branch b = stars.branch(k);
        if (!b.ok()) continue;
        const auto i = static_cast<std::size_t>(b.cell());
        char* at = buffers[i].data() + used[i];
        if (used[i] > 0) *at++ = ' ';
        at[0] = static_cast<char>('0' + k / 100);
        at[1] = static_cast<char>('0' + k / 10 % 10);
        at[2] = static_cast<char>('0' + k % 10);
        used[i] = static_cast<std::size_t>(at + 3 - buffers[i].data());
    }
    std::array<std::string, 12> lists;
    for (std::size_t i = 0; i < 12; ++i) lists[i].assign(buffers[i].data(), used[i]);
    return lists;
}

std::string stemsByBranch(const PalaceGrid& palaces) {
    std::string digits;
    for (int b = 1; b <= 12; ++b) {
        if (palaces.palaceOn(Branch::fromNumber(b)) != 0) {
            appendDigits(digits, palaces.stemOn(Branch::fromNumber(b)).number(), 2);
        }
    }
    return digits;
}

}  // namespace orv
