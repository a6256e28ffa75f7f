#pragma once
// The ten heavenly stems, 甲 = 1 .. 癸 = 10. Arithmetic wraps round the ten.

namespace orv {

class Stem {
  public:
    constexpr Stem() = default;  // no stem: ok() is false

    // Any whole number brought into 1..10 by adding or subtracting tens.
    static constexpr Stem of(int x) {
        const int r = x % 10;
        return Stem(r <= 0 ? r + 10 : r);
    }
    // The number as it stands; a number outside 1..10 gives a stem that is not ok().
    static constexpr Stem fromNumber(int n) { return n >= 1 && n <= 10 ? Stem(n) : Stem(); }

    constexpr bool ok() const { return number_ != 0; }
    constexpr int number() const { return number_; }  // 1..10, 0 for none
    // 甲 丙 戊 庚 壬 are yang.
    constexpr bool isYang() const { return number_ % 2 == 1; }

    constexpr Stem operator+(int n) const { return of(number_ + n); }
    constexpr Stem operator-(int n) const { return of(number_ - n); }
    constexpr bool operator==(const Stem&) const = default;

  private:
    constexpr explicit Stem(int n) : number_(n) {}
    int number_ = 0;
};

static_assert(Stem::of(11).number() == 1 && Stem::of(10).number() == 10 &&
              Stem::of(0).number() == 10);
static_assert(Stem::of(1).isYang() && !Stem::of(10).isYang() && !Stem::fromNumber(11).ok());

}  // namespace orv
