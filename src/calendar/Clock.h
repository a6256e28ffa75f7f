#pragma once
// The moment the program takes as now: the machine's clock, or a moment given for a script or
// a test.

namespace orv {

struct Clock {
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
};

}  // namespace orv
