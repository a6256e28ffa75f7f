#pragma once
// Stems run 1..10 (甲..癸), branches 1..12 (子..亥); both wrap round.

namespace orv {

// Brings any whole number into 1..12 by adding or subtracting twelves.
constexpr int branchOf(int x) {
    const int r = x % 12;
    return r <= 0 ? r + 12 : r;
}

// Brings any whole number into 1..10.
constexpr int stemOf(int x) {
    const int r = x % 10;
    return r <= 0 ? r + 10 : r;
}

constexpr int oppositeBranch(int b) {
    return branchOf(b + 6);
}

constexpr bool isBranch(int b) {
    return b >= 1 && b <= 12;
}
constexpr bool isStem(int s) {
    return s >= 1 && s <= 10;
}
constexpr bool isStar(int k) {
    return k >= 1 && k <= 110;
}

static_assert(branchOf(0) == 12 && branchOf(13) == 1 && branchOf(-8) == 4 && branchOf(25) == 1);
static_assert(stemOf(11) == 1 && stemOf(10) == 10 && stemOf(0) == 10);
static_assert(oppositeBranch(1) == 7 && oppositeBranch(7) == 1 && oppositeBranch(12) == 6);

}  // namespace orv
