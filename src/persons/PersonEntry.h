#pragma once
// A person as the person list casts them: name, sex, Gregorian birth date and hour period.

#include <chrono>
#include <string>

#include "shared/HourPeriod.h"
#include "shared/Sex.h"

namespace orv {

struct PersonEntry {
    std::string name;
    Sex sex = Sex::Male;
    std::chrono::year_month_day birthDate;
    HourPeriod hour;
    bool operator==(const PersonEntry&) const = default;
};

}  // namespace orv
