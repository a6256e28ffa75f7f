#pragma once
// The chart record: everything a cast computes, read by painting, texts, patterns and BaZi.
// The tables are stored indexed from 1, as the chart's rules write them (and as orvane-cast
// prints them); code reads them through the named accessors.

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "calendar/DateState.h"
#include "engine/ChartRules.h"
#include "shared/Branch.h"
#include "shared/Sex.h"
#include "shared/Stem.h"
#include "shared/Tables.h"

namespace orv {

// BirthInfo(row, column): columns 1 Gregorian, 2 lunar, 3 stems, 4 branches; rows 1..4 year,
// month, day, hour. (5,1) year polarity 1 yang / 0 yin, (5,2) sex 1 male / 0 female,
// (5,3) TermDays, (6,1) 子年斗君 branch, (6,2) life master star, (6,3) body master star.
class BirthTable : public Grid<int, 6, 4> {
  public:
    // The four pillars: 1 year, 2 month, 3 day, 4 hour.
    Stem pillarStem(int pillar) const { return Stem::fromNumber((*this)(pillar, 3)); }
    Branch pillarBranch(int pillar) const { return Branch::fromNumber((*this)(pillar, 4)); }
    // The chart's year, which the stars, 四化 and polarity hang on: the year pillar's, begun at
    // 立春, unless a rule begins the chart's year elsewhere (at 正月初一); the year pillar
    // itself, the BaZi chart's, always begins at 立春.
    Stem yearStem() const { return chartYearStem_.ok() ? chartYearStem_ : pillarStem(1); }
    Branch yearBranch() const { return chartYearBranch_.ok() ? chartYearBranch_ : pillarBranch(1); }
    void setChartYear(Stem stem, Branch branch) {
        chartYearStem_ = stem;
        chartYearBranch_ = branch;
    }
    Branch hourBranch() const { return pillarBranch(4); }

    int solarYear() const { return (*this)(1, 1); }
    int solarMonth() const { return (*this)(2, 1); }
    int solarDay() const { return (*this)(3, 1); }
    int lunarYear() const { return (*this)(1, 2); }
    int lunarMonth() const { return (*this)(2, 2); }
    int lunarDay() const { return (*this)(3, 2); }
    // The lunar month as the calendar names it and whether it is the leap month: lunarMonth()
    // is the month the chart counts, which a leap month's rule may move on to the next.
    // A table not filled by fillBirthInfo names no month of its own: it is lunarMonth().
    int calendarMonth() const { return calendarMonth_ != 0 ? calendarMonth_ : lunarMonth(); }
    bool inLeapMonth() const { return inLeapMonth_; }
    void setCalendarMonth(int month, bool leap) {
        calendarMonth_ = month;
        inLeapMonth_ = leap;
    }

    // Days from the jie term that opened the birth's solar month, the term day being 1.
    int termDays() const { return (*this)(5, 3); }
    bool isYangYear() const { return (*this)(5, 1) == 1; }
    Sex sex() const { return sexOfNumber((*this)(5, 2)); }
    void setSex(Sex s) { (*this)(5, 2) = sexNumber(s); }
    // The chart runs forward (the decades, the life stages, 博士) for a man born in a yang
    // year or a woman born in a yin year, backward otherwise.
    bool runsForward() const { return (*this)(5, 1) == (*this)(5, 2); }

    Branch douJun() const { return Branch::fromNumber((*this)(6, 1)); }  // 子年斗君
    int lifeMasterStar() const { return (*this)(6, 2); }
    int bodyMasterStar() const { return (*this)(6, 3); }

    bool operator==(const BirthTable&) const = default;

  private:
    int calendarMonth_ = 0;
    bool inLeapMonth_ = false;
    Stem chartYearStem_;
    Branch chartYearBranch_;
};

// PalaceTable(p, 1) stem and (p, 2) branch of palace p (1 = 命宮 .. 12 = 父母);
// row 13 the body palace's stem and branch.
class PalaceGrid : public Grid<int, 13, 2> {
  public:
    static constexpr int kBodyRow = 13;

    Stem stem(int palace) const { return Stem::fromNumber((*this)(palace, 1)); }
    Branch branch(int palace) const { return Branch::fromNumber((*this)(palace, 2)); }
    Branch lifeBranch() const { return branch(1); }
    Branch bodyBranch() const { return branch(kBodyRow); }

    // The palace 1..12 standing on a branch; 0 when none does (before a cast).
    int palaceOn(Branch b) const {
        for (int p = 1; p <= 12; ++p) {
            if (b.ok() && branch(p) == b) return p;
        }
        return 0;
    }
    // The stem of the palace standing on a branch; no stem when none does.
    Stem stemOn(Branch b) const {
        const int p = palaceOn(b);
        return p == 0 ? Stem() : stem(p);
    }
    // stemOn() of every branch by its cell (0 子 .. 11 亥), in one pass over the palaces
    // rather than a search for each branch; held[cell] tells whether a palace stands there.
    struct CellStems {
        std::array<Stem, 12> stem{};
        std::array<bool, 12> held{};
    };
    CellStems stemsByCell() const {
        CellStems cells;
        // From the last palace back, so that the first palace on a branch is the one kept.
        for (int p = 12; p >= 1; --p) {
            const Branch b = branch(p);
            if (!b.ok()) continue;
            const auto i = static_cast<std::size_t>(b.cell());
            cells.held[i] = true;
            cells.stem[i] = stem(p);
        }
        return cells;
    }

    bool operator==(const PalaceGrid&) const = default;
};

// StarPos(k, 1) branch of star k, (k, 2) its brightness level 0..7; column 3 unused.
class StarTable : public Grid<int, 110, 3> {
  public:
    Branch branch(int star) const { return Branch::fromNumber((*this)(star, 1)); }
    int level(int star) const { return (*this)(star, 2); }
    void place(int star, Branch b) { (*this)(star, 1) = b.number(); }

    bool operator==(const StarTable&) const = default;
};

// FlyTable(b, t): the branch reached by transformation t (1 祿 2 權 3 科 4 忌) of the stem of
// the palace on branch b; 0 when the transformation names no star.
class FlyGrid : public Grid<int, 12, 4> {
  public:
    Branch landing(Branch from, int transformation) const {
        return from.ok() ? Branch::fromNumber((*this)(from.number(), transformation)) : Branch();
    }
    bool operator==(const FlyGrid&) const = default;
};

// The stars of the four transformations of each year stem, as the "Four" file names them:
// (stem, t) for t = 1 祿, 2 權, 3 科, 4 忌; 0 where the file names no star 1..110.
class TransformationGrid : public Grid<int, 10, 4> {
  public:
    int star(Stem s, int transformation) const {
        return s.ok() ? (*this)(s.number(), transformation) : 0;
    }
    bool operator==(const TransformationGrid&) const = default;
};

struct ChartRecord {
    DateRecord DateState;
    PillarTable Pillars;
    BirthTable BirthInfo;
    PalaceGrid PalaceTable;
    int BureauElement = 0;  // 1 wood, 2 fire, 3 earth, 4 metal, 5 water
    StarTable StarPos;
    OneBased<std::string, 7> BrightnessWords;
    OneBased<std::string, 10> FourTable;  // the "Four" file's lines, by stem
    TransformationGrid transformations;   // the same lines read as star numbers
    FlyGrid FlyTable;
    std::string PersonName;
    ChartRules rules;  // the schools' rules the chart is cast under

    bool operator==(const ChartRecord&) const = default;
};

// Where the birth year stem's 祿, 權, 科 and 忌 stars stand in a cast chart: the natal marks,
// which the 忌 report and the patterns read whatever view is shown. None where the "Four" file
// names no star or the star stands nowhere (no chart cast yet).
std::array<Branch, 4> birthYearMarkBranches(const ChartRecord& chart);

// The stars standing on a branch as the record lists them: three digits each, by star
// number, separated by spaces ("001 015 063").
std::string branchStarList(const StarTable& stars, Branch b);

// The lists of all twelve branches, in one text of their own: orvane-cast writes them for
// every chart of a batch, and twelve strings of them were twelve allocations.
class BranchStarLists {
  public:
    static constexpr int size = 12;

    explicit BranchStarLists(const StarTable& stars);
    // The list of the branch of a cell (0 子 .. 11 亥).
    std::string_view operator[](int cell) const;

  private:
    // Four bytes a star, its digits and a space; a list starts where the one before it ends.
    std::array<char, 4 * StarTable::rows> text_;
    std::array<std::uint16_t, size + 1> starts_{};
};
inline BranchStarLists branchStarLists(const StarTable& stars) {
    return BranchStarLists(stars);
}

// A text of at most N bytes held in place, for a short text made for every chart of a batch.
template <std::size_t N>
class FixedText {
  public:
    void append(std::string_view s) {
        if (s.size() > N - size_) throw std::length_error("text longer than its room");
        std::copy(s.begin(), s.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(size_));
        size_ += s.size();
    }
    std::string_view view() const { return {bytes_.data(), size_}; }
    operator std::string_view() const { return view(); }
    friend bool operator==(const FixedText& t, std::string_view s) { return t.view() == s; }

  private:
    std::array<char, N> bytes_;
    std::size_t size_ = 0;
};

// The palace stem of every branch, 子 first, as two digits each ("0304.."); a branch that
// holds no palace is left out.
FixedText<24> stemsByBranch(const PalaceGrid& palaces);

}  // namespace orv
