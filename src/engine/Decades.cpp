#include "engine/Decades.h"

namespace orv {

int decadeFirstAge(int bureauNumber, Branch life, Branch palace, bool forward) {
    const int k = forward ? stepsFrom(life, palace) : stepsFrom(palace, life);
    return bureauNumber + 10 * k;
}

Branch decadeBranch(int nominalAge, int bureauNumber, Branch life, bool forward) {
    const int n = nominalAge / 10;
    Branch decade = forward ? life + n : life - n;
    // Not yet in the decade of this ten-year span: the one before it.
    if (nominalAge < bureauNumber + 10 * n) decade = forward ? decade - 1 : decade + 1;
    return decade;
}

}  // namespace orv
