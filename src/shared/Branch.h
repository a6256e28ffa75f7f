#pragma once
// The twelve earthly branches, 子 = 1 .. 亥 = 12. Arithmetic wraps round the circle, so
// `b + 6` is the opposite palace and `b - 1` the one before 子 is 亥.

namespace orv {

class Branch {
  public:
    constexpr Branch() = default;  // no branch: ok() is false

    // Any whole number brought into 1..12 by adding or subtracting twelves.
    static constexpr Branch of(int x) {
        const int r = x % 12;
        return Branch(r <= 0 ? r + 12 : r);
    }
    // The number as it stands; a number outside 1..12 gives a branch that is not ok().
    static constexpr Branch fromNumber(int n) { return n >= 1 && n <= 12 ? Branch(n) : Branch(); }
    // The branch of a cell index 0..11.
    static constexpr Branch ofCell(int cell) { return fromNumber(cell + 1); }

    constexpr bool ok() const { return number_ != 0; }
    constexpr int number() const { return number_; }    // 1..12, 0 for none
    constexpr int cell() const { return number_ - 1; }  // the main window's cell index 0..11

    constexpr Branch operator+(int n) const { return of(number_ + n); }
    constexpr Branch operator-(int n) const { return of(number_ - n); }
    constexpr Branch opposite() const { return *this + 6; }
    // Steps forward from `from` to `to`, 0..11.
    friend constexpr int stepsFrom(Branch from, Branch to) {
        return of(to.number_ - from.number_ + 12).number_ % 12;
    }
    constexpr bool operator==(const Branch&) const = default;

  private:
    constexpr explicit Branch(int n) : number_(n) {}
    int number_ = 0;
};

static_assert(Branch::of(0).number() == 12 && Branch::of(13).number() == 1 &&
              Branch::of(-8).number() == 4 && Branch::of(25).number() == 1);
static_assert(Branch::of(1).opposite() == Branch::of(7) &&
              Branch::of(12).opposite() == Branch::of(6));
static_assert(!Branch::fromNumber(0).ok() && !Branch::fromNumber(13).ok());
static_assert(stepsFrom(Branch::of(11), Branch::of(2)) == 3 &&
              stepsFrom(Branch::of(2), Branch::of(2)) == 0);

}  // namespace orv
