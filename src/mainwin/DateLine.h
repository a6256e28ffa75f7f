#pragma once
// The date line under the chart and the nominal age (虛歲) of the charted person.

#include <optional>
#include <string>

#include "calendar/DateState.h"
#include "calendar/DateText.h"
#include "engine/ChartRecord.h"
#include "engine/Names.h"

namespace orv {

// "陰曆  西元 2001年 閏 4月  10日 子時   四柱=  辛巳-甲午-丙寅-戊子" for the date just converted.
std::string dateLineText(const DateRecord& DateState, const PillarTable& Pillars,
                         const Names& names);
// The same written over `line`, which keeps its memory: the date bar writes it at every step.
void writeDateLine(std::string& line, const DateRecord& DateState, const PillarTable& Pillars,
                   const Names& names);

// The nominal age at the date of DateState and Pillars of a person born as BirthInfo says;
// nothing while BirthInfo holds no birth (its year stem or branch is not a stem or branch).
// The one age every caption, view and timeline reads, at any age past 60 and 120 too.
std::optional<int> nominalAge(const BirthTable& birth, const PillarTable& Pillars,
                              const DateRecord& DateState);

// True when the date of DateState is a day before the birth's Gregorian date: no one has an
// age before being born.
bool bornAfterTheDate(const BirthTable& birth, const DateRecord& DateState);

}  // namespace orv
