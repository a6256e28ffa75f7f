#pragma once
// The thirteen hour periods of a day: 1 早子 (00:00-00:59), 2 丑 .. 12 亥, 13 晚子 (23:00-23:59).
// Period s stands for clock hour 2s - 2, the late 子 for hour 23; that period belongs to the
// next day for the lunar date and the pillars.

#include "shared/Branch.h"

namespace orv {

class HourPeriod {
  public:
    constexpr HourPeriod() = default;  // no period: ok() is false

    // The number as it stands; a number outside 1..13 gives a period that is not ok().
    static constexpr HourPeriod fromNumber(int n) {
        return n >= 1 && n <= 13 ? HourPeriod(n) : HourPeriod();
    }
    // The period that holds clock hour 0..23: 01:00-02:59 is 丑, 23:00 the late 子.
    static constexpr HourPeriod ofClockHour(int hour) {
        if (hour < 0 || hour > 23) return HourPeriod();
        return HourPeriod(hour == 0 ? 1 : (hour + 1) / 2 + 1);
    }

    constexpr bool ok() const { return number_ != 0; }
    constexpr int number() const { return number_; }  // 1..13, 0 for none
    constexpr bool isLateZi() const { return number_ == 13; }
    // The clock hour the period stands for: 0, 2, .. 22, and 23 for the late 子.
    constexpr int clockHour() const { return isLateZi() ? 23 : 2 * number_ - 2; }
    // The hour's branch: 子 for both 子 periods.
    constexpr Branch branch() const {
        return isLateZi() ? Branch::of(1) : Branch::fromNumber(number_);
    }
    constexpr bool operator==(const HourPeriod&) const = default;

  private:
    constexpr explicit HourPeriod(int n) : number_(n) {}
    int number_ = 0;
};

static_assert(HourPeriod::ofClockHour(0).number() == 1 &&
              HourPeriod::ofClockHour(1).number() == 2 &&
              HourPeriod::ofClockHour(22).number() == 12 && HourPeriod::ofClockHour(23).isLateZi());
static_assert(HourPeriod::fromNumber(13).clockHour() == 23 &&
              HourPeriod::fromNumber(2).clockHour() == 2 &&
              HourPeriod::fromNumber(13).branch() == Branch::of(1));

}  // namespace orv
