#pragma once
// The rule tables are constant strings of two-digit numbers read by position: entry i is held
// by characters 2i - 1 and 2i. The constructor runs at compile time, so a table with a stray
// character or an odd length does not build.

#include <cstddef>
#include <stdexcept>

namespace orv {

template <std::size_t N>
class DigitString {
  public:
    static constexpr int entries = static_cast<int>((N - 1) / 2);

    consteval DigitString(const char (&text)[N]) {
        if ((N - 1) % 2 != 0) throw "a digit string holds two characters per entry";
        for (std::size_t i = 0; i + 1 < N; ++i) {
            if (text[i] < '0' || text[i] > '9') throw "a digit string holds digits only";
            text_[i] = text[i];
        }
    }

    // Entry i, 1-based.
    constexpr int byIndex(int i) const {
        if (i < 1 || i > entries) throw std::out_of_range("digit string entry outside the table");
        const std::size_t at = static_cast<std::size_t>(2 * i - 2);
        return (text_[at] - '0') * 10 + (text_[at + 1] - '0');
    }

  private:
    char text_[N]{};
};

}  // namespace orv
