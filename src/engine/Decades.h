#pragma once
// The decade rule (大限) and its inverse, the one home of both.
//
// The first decade starts at the bureau number (水二局 at 2, 木三局 3, 金四局 4, 土五局 5,
// 火六局 6) on the life palace; each next decade starts ten years later on the next palace,
// forward (子→丑→寅) when the chart runs forward (a yang man, a yin woman), backward otherwise.
// Twelve decades fill the twelve palaces, so the palace before the life palace carries the
// twelfth decade; for ages before the first decade it is the palace the chart stands in.

#include "shared/Branch.h"

namespace orv {

// The first age of the decade standing on a palace.
int decadeFirstAge(int bureauNumber, Branch life, Branch palace, bool forward);

// The palace whose decade holds a nominal age; an age before the first decade gives the palace
// one step against the chart's direction.
Branch decadeBranch(int nominalAge, int bureauNumber, Branch life, bool forward);

}  // namespace orv
