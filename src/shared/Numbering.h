#pragma once
// Whole-number forms of the branch and stem arithmetic, for the rules (the 忌 report, the
// patterns) that are written on plain branch numbers 1..12. The arithmetic itself is Branch's
// and Stem's; stars run 1..110.

#include "shared/Branch.h"
#include "shared/Stem.h"

namespace orv {

constexpr int branchOf(int x) {
    return Branch::of(x).number();
}
constexpr int oppositeBranch(int b) {
    return Branch::of(b).opposite().number();
}
constexpr bool isBranch(int b) {
    return Branch::fromNumber(b).ok();
}
constexpr bool isStem(int s) {
    return Stem::fromNumber(s).ok();
}
constexpr bool isStar(int k) {
    return k >= 1 && k <= 110;
}

}  // namespace orv
