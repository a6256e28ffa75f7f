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
    std::array<std::string, 12> lists;
    for (int k = 1; k <= StarTable::rows; ++k) {
        const Branch b = stars.branch(k);
        if (!b.ok()) continue;
        std::string& list = lists[static_cast<std::size_t>(b.cell())];
        if (!list.empty()) list += ' ';
        appendDigits(list, k, 3);
    }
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
