#include "cli/ChartJson.h"

// Every x86-64 processor has SSE2, with which RapidJSON scans a text for what to escape sixteen
// bytes at a time.
#if defined(__SSE2__) && !defined(RAPIDJSON_SSE2)
#define RAPIDJSON_SSE2
#endif
#include <rapidjson/prettywriter.h>
#include <rapidjson/writer.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "bazi/BaziChart.h"
#include "bazi/BaziNames.h"
#include "calendar/LunarCalendar.h"

namespace orv {
namespace {

using Buffer = rapidjson::StringBuffer;

// The columns of the BaZi window that BaziChart.cpp also names: the day pillar's, and the
// names file's line of the growth phases.
constexpr std::size_t kDayColumn = 2;
constexpr int kNamesGrowthLine = 7;

// What RapidJSON's writer puts after a backslash for each byte it escapes: a letter, 'u' for
// \u00XX, 0 for a byte copied as it is. Bytes from 0x80 on are copied: the texts are UTF-8.
constexpr std::array<char, 256> kEscapes = [] {
    std::array<char, 256> escapes{};
    for (int c = 0; c < 0x20; ++c) escapes[static_cast<std::size_t>(c)] = 'u';
    escapes['\b'] = 'b';
    escapes['\t'] = 't';
    escapes['\n'] = 'n';
    escapes['\f'] = 'f';
    escapes['\r'] = 'r';
    escapes['"'] = '"';
    escapes['\\'] = '\\';
    return escapes;
}();

// Writes one byte of a text at `out`, escaped as RapidJSON escapes it; returns the end.
char* putEscaped(char* out, unsigned char c) {
    const char escape = kEscapes[c];
    if (escape == 0) {
        *out++ = static_cast<char>(c);
        return out;
    }
    constexpr char hex[] = "0123456789ABCDEF";
    *out++ = '\\';
    *out++ = escape;
    if (escape == 'u') {
        *out++ = '0';
        *out++ = '0';
        *out++ = hex[c >> 4];
        *out++ = hex[c & 15];
    }
    return out;
}

#if defined(__SSE2__)
// The bytes of a block that JSON escapes, as a bit mask: quotes, backslashes and every byte
// below 0x20 (one whose unsigned maximum with 0x1F is 0x1F).
int specialBytes(__m128i v) {
    const __m128i below = _mm_set1_epi8(0x1F);
    const __m128i special = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('"')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\\'))),
        _mm_cmpeq_epi8(_mm_max_epu8(v, below), below));
    return _mm_movemask_epi8(special);
}
#endif

// Writes a text's bytes at `out`, escaped as RapidJSON's writer escapes them byte by byte, and
// returns the end; `out` has room for six bytes for each one of the text and sixteen more.
// Sixteen bytes are copied and looked at a time: a chart's texts are long runs of Chinese with
// a rare line break, and many are shorter than sixteen bytes.
char* putText(char* out, std::string_view s) {
    const char* p = s.data();
    const char* const end = p + s.size();
#if defined(__SSE2__)
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), v);
        const int mask = specialBytes(v);
        if (mask == 0) {
            p += 16;
            out += 16;
            continue;
        }
        const int plain = __builtin_ctz(static_cast<unsigned>(mask));
        out = putEscaped(out + plain, static_cast<unsigned char>(p[plain]));
        p += plain + 1;
    }
    // The last bytes, as two words that overlap, read from the text and looked at with the
    // usual word tests: they may end just before memory that cannot be read, and a block
    // assembled in memory would be read back before its bytes had all arrived.
    const auto left = static_cast<std::size_t>(end - p);
    const auto plainWords = [&](auto word) {
        using Word = decltype(word);
        constexpr std::size_t width = sizeof(Word);
        constexpr Word ones = static_cast<Word>(~Word{0}) / 0xFF;
        constexpr Word highs = ones * 0x80;
        const auto anyBelow = [&](Word v, unsigned bound) {
            return (static_cast<Word>(v - ones * bound) & static_cast<Word>(~v) & highs) != 0;
        };
        const auto special = [&](Word v) {
            return anyBelow(v, 0x20) || anyBelow(v ^ static_cast<Word>(ones * '"'), 1) ||
                   anyBelow(v ^ static_cast<Word>(ones * '\\'), 1);
        };
        Word first, second;
        std::memcpy(&first, p, width);
        std::memcpy(&second, p + left - width, width);
        if (special(first) || special(second)) return false;
        std::memcpy(out, &first, width);
        std::memcpy(out + left - width, &second, width);
        return true;
    };
    bool plain = false;
    if (left >= 8) {
        plain = plainWords(std::uint64_t{});
    } else if (left >= 4) {
        plain = plainWords(std::uint32_t{});
    } else if (left >= 2) {
        plain = plainWords(std::uint16_t{});
    } else if (left == 1 && kEscapes[static_cast<unsigned char>(*p)] == 0) {
        *out = *p;
        plain = true;
    }
    if (plain) return out + left;
    while (p != end) out = putEscaped(out, static_cast<unsigned char>(*p++));
    return out;
#else
    while (p != end) out = putEscaped(out, static_cast<unsigned char>(*p++));
    return out;
#endif
}

// Compact JSON put straight into the buffer, for a value whose layout is known beforehand.
class RawJson {
  public:
    explicit RawJson(Buffer& out) : out_(out) {}

    // JSON as it is: punctuation, keys with their colon, literals.
    void put(std::string_view json) {
        std::memcpy(out_.Push(json.size()), json.data(), json.size());
    }
    void boolean(bool b) { put(b ? "true" : "false"); }
    // A text between its quotes, escaped as RapidJSON's writer escapes it, in one pass.
    void text(std::string_view s) {
        const std::size_t room = 6 * s.size() + 2 + 16;
        char* const start = out_.Push(room);
        char* out = start;
        *out++ = '"';
        out = putText(out, s);
        *out++ = '"';
        out_.Pop(room - static_cast<std::size_t>(out - start));
    }
    // One text made of two, without making it.
    void text(std::string_view first, std::string_view second) {
        const std::size_t room = 6 * (first.size() + second.size()) + 2 + 32;
        char* const start = out_.Push(room);
        char* out = start;
        *out++ = '"';
        out = putText(putText(out, first), second);
        *out++ = '"';
        out_.Pop(room - static_cast<std::size_t>(out - start));
    }

  private:
    Buffer& out_;
};

// RapidJSON's writer, which also takes a value already in JSON and copies it whole: RawValue
// copies byte by byte, and a document holds some 350 numbers.
class CompactWriter : public rapidjson::Writer<Buffer> {
    using Base = rapidjson::Writer<Buffer>;

  public:
    using Base::Base;

    bool copyValue(std::string_view json, rapidjson::Type type) {
        Base::Prefix(type);
        RawJson(*Base::os_).put(json);
        return Base::EndValue(true);
    }

    // A value that `write` puts into the buffer through a RawJson, without the writer's
    // bookkeeping for each of its members.
    template <class Write>
    bool rawValue(rapidjson::Type type, Write&& write) {
        Base::Prefix(type);
        RawJson raw(*Base::os_);
        write(raw);
        return Base::EndValue(true);
    }

    // A text between its quotes, escaped as Base::String escapes it, in one pass.
    bool text(std::string_view s) {
        Base::Prefix(rapidjson::kStringType);
        RawJson(*Base::os_).text(s);
        return Base::EndValue(true);
    }

    // A key: one of this file's own names, none of which holds a byte to escape.
    bool name(std::string_view s) { return quoted(s); }

  private:
    bool quoted(std::string_view s) {
        Base::Prefix(rapidjson::kStringType);
        char* out = Base::os_->Push(s.size() + 2);
        out[0] = '"';
        std::memcpy(out + 1, s.data(), s.size());
        out[s.size() + 1] = '"';
        return Base::EndValue(true);
    }
};

// Four spaces a level, and an empty array written over two lines ("[", then "]" on a line of
// its own), the layout the --json output has always had.
class IndentedWriter : public rapidjson::PrettyWriter<Buffer> {
    using Base = rapidjson::PrettyWriter<Buffer>;

  public:
    explicit IndentedWriter(Buffer& out) : Base(out) { Base::SetIndent(' ', 4); }

    bool EndArray(rapidjson::SizeType count = 0) {
        if (Base::level_stack_.template Top<typename Base::Level>()->valueCount != 0)
            return Base::EndArray(count);
        Base::level_stack_.template Pop<typename Base::Level>(1);
        Base::os_->Put('\n');
        Base::WriteIndent();
        return Base::WriteEndArray();
    }
};

template <class W>
void text(W& w, std::string_view s) {
    w.String(s.data(), static_cast<rapidjson::SizeType>(s.size()));
}
void text(CompactWriter& w, std::string_view s) {
    w.text(s);
}

template <class W>
void key(W& w, std::string_view name) {
    w.Key(name.data(), static_cast<rapidjson::SizeType>(name.size()));
}
void key(CompactWriter& w, std::string_view name) {
    w.name(name);
}

template <class W, class T, int R, int C>
void rows(W& w, const Grid<T, R, C>& grid, int lastCol = C) {
    w.StartArray();
    for (int r = 1; r <= R; ++r) {
        w.StartArray();
        for (int c = 1; c <= lastCol; ++c) w.Int(grid(r, c));
        w.EndArray();
    }
    w.EndArray();
}

// The digits of 0..99, two bytes each, and how many of them a number has.
struct SmallNumber {
    std::array<char, 2> digits;
    std::size_t length;
};
constexpr std::array<SmallNumber, 100> kSmallNumbers = [] {
    std::array<SmallNumber, 100> numbers{};
    for (int n = 0; n < 100; ++n) {
        auto& number = numbers[static_cast<std::size_t>(n)];
        number.digits =
            n < 10 ? std::array{static_cast<char>('0' + n), ' '}
                   : std::array{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
        number.length = n < 10 ? 1 : 2;
    }
    return numbers;
}();

// Writes a number's digits at `at`, which has room for two bytes more, and returns the end.
// The tables' numbers are almost all below 100: both bytes of such a number are stored and
// the end moved by its length, without a branch between one digit and two, which a table's
// numbers mix without a pattern.
char* putInt(char* at, char* end, int n) {
    if (static_cast<unsigned>(n) >= 100) return std::to_chars(at, end, n).ptr;
    const SmallNumber& small = kSmallNumbers[static_cast<std::size_t>(n)];
    std::memcpy(at, small.digits.data(), 2);
    return at + small.length;
}

// The compact form of a number table, made in a buffer and handed to the writer whole: a chart
// document holds some 350 of these numbers.
template <class T, int R, int C>
void rows(CompactWriter& w, const Grid<T, R, C>& grid, int lastCol = C) {
    // A row of two numbers below 16 (a star's branch and brightness, a palace's stem and
    // branch) is copied whole, brackets and all, from a table of every such pair.
    struct Pair {
        std::array<char, 8> text;
        std::size_t length;
    };
    static constexpr auto kPairs = [] {
        std::array<Pair, 16 * 16> pairs{};
        for (int a = 0; a < 16; ++a) {
            for (int b = 0; b < 16; ++b) {
                Pair& pair = pairs[static_cast<std::size_t>(a * 16 + b)];
                std::size_t n = 0;
                pair.text[n++] = '[';
                if (a >= 10) pair.text[n++] = static_cast<char>('0' + a / 10);
                pair.text[n++] = static_cast<char>('0' + a % 10);
                pair.text[n++] = ',';
                if (b >= 10) pair.text[n++] = static_cast<char>('0' + b / 10);
                pair.text[n++] = static_cast<char>('0' + b % 10);
                pair.text[n++] = ']';
                pair.length = n;
            }
        }
        return pairs;
    }();
    char buffer[2 + R * (2 + C * 12) + 8];
    char* at = buffer;
    *at++ = '[';
    for (int r = 1; r <= R; ++r) {
        if (r > 1) *at++ = ',';
        if (lastCol == 2) {
            const auto a = static_cast<unsigned>(grid(r, 1));
            const auto b = static_cast<unsigned>(grid(r, 2));
            if (a < 16 && b < 16) {
                const Pair& pair = kPairs[a * 16 + b];
                std::memcpy(at, pair.text.data(), pair.text.size());
                at += pair.length;
                continue;
            }
        }
        *at++ = '[';
        for (int c = 1; c <= lastCol; ++c) {
            if (c > 1) *at++ = ',';
            at = putInt(at, buffer + sizeof buffer, grid(r, c));
        }
        *at++ = ']';
    }
    *at++ = ']';
    w.copyValue({buffer, static_cast<std::size_t>(at - buffer)}, rapidjson::kArrayType);
}

// The compact form of branchStarLists(): each cell's star numbers, three digits each and a
// space between, written straight into the array's text, which has nothing to escape.
// Each list is made with a space before every number, the first one's left out when the list
// is copied.
void starLists(CompactWriter& w, const StarTable& stars) {
    static constexpr auto kNumbers = [] {
        std::array<std::array<char, 4>, StarTable::rows + 1> numbers{};
        for (int k = 1; k <= StarTable::rows; ++k) {
            numbers[static_cast<std::size_t>(k)] = {' ', static_cast<char>('0' + k / 100),
                                                    static_cast<char>('0' + k / 10 % 10),
                                                    static_cast<char>('0' + k % 10)};
        }
        return numbers;
    }();
    std::array<std::array<char, 4 * StarTable::rows>, 12> lists;
    std::array<std::size_t, 12> used{};
    for (int k = 1; k <= StarTable::rows; ++k) {
        const Branch b = stars.branch(k);
        if (!b.ok()) continue;
        const auto i = static_cast<std::size_t>(b.cell());
        std::memcpy(lists[i].data() + used[i], kNumbers[static_cast<std::size_t>(k)].data(), 4);
        used[i] += 4;
    }
    char buffer[2 + 12 * (3 + 4 * StarTable::rows)];
    char* at = buffer;
    *at++ = '[';
    for (std::size_t i = 0; i < 12; ++i) {
        if (i > 0) *at++ = ',';
        *at++ = '"';
        if (used[i] > 0) {
            std::memcpy(at, lists[i].data() + 1, used[i] - 1);
            at += used[i] - 1;
        }
        *at++ = '"';
    }
    *at++ = ']';
    w.copyValue({buffer, static_cast<std::size_t>(at - buffer)}, rapidjson::kArrayType);
}

template <class W, int N>
void texts(W& w, const OneBased<std::string, N>& list) {
    w.StartArray();
    for (int i = 1; i <= N; ++i) text(w, list(i));
    w.EndArray();
}

template <class W, class List>
void textList(W& w, const List& list) {
    w.StartArray();
    for (const auto& t : list) text(w, t);
    w.EndArray();
}

template <class W>
void starLists(W& w, const StarTable& stars) {
    textList(w, branchStarLists(stars));
}

template <class W, class List>
void numberList(W& w, const List& list) {
    w.StartArray();
    for (const int n : list) w.Int(n);
    w.EndArray();
}

template <class W>
void isoDate(W& w, const std::chrono::year_month_day& d) {
    char buffer[16];
    const int n = std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", static_cast<int>(d.year()),
                                static_cast<unsigned>(d.month()), static_cast<unsigned>(d.day()));
    w.String(buffer, static_cast<rapidjson::SizeType>(n));
}

// Keys in the order the document has always had them: sorted.
template <class W>
void dateState(W& w, const DateRecord& d) {
    w.StartObject();
    key(w, "Hour"), w.Int(d.Hour);
    key(w, "HourBranch"), w.Int(d.HourBranch);
    key(w, "LeapFlag"), w.Int(d.LeapFlag);
    key(w, "LunarDay"), w.Int(d.LunarDay);
    key(w, "LunarMonth"), w.Int(d.LunarMonth);
    key(w, "LunarYear"), w.Int(d.LunarYear);
    key(w, "SolarDay"), w.Int(d.SolarDay);
    key(w, "SolarMonth"), w.Int(d.SolarMonth);
    key(w, "SolarYear"), w.Int(d.SolarYear);
    key(w, "TermDays"), w.Int(d.TermDays);
    w.EndObject();
}

template <class W>
void stemsText(W& w, const PalaceGrid& palaces) {
    text(w, stemsByBranch(palaces));
}

// The compact form of stemsByBranch(): two digits for each branch that holds a palace, made
// in a buffer of their own.
void stemsText(CompactWriter& w, const PalaceGrid& palaces) {
    char digits[2 * 12];
    std::size_t length = 0;
    for (int b = 1; b <= 12; ++b) {
        if (palaces.palaceOn(Branch::fromNumber(b)) == 0) continue;
        const int stem = palaces.stemOn(Branch::fromNumber(b)).number();
        digits[length++] = static_cast<char>('0' + stem / 10 % 10);
        digits[length++] = static_cast<char>('0' + stem % 10);
    }
    w.text({digits, length});
}

// The compact form of dateState(), made in a buffer and handed to the writer whole.
void dateState(CompactWriter& w, const DateRecord& d) {
    const std::pair<std::string_view, int> members[] = {
        {"{\"Hour\":", d.Hour},
        {",\"HourBranch\":", d.HourBranch},
        {",\"LeapFlag\":", d.LeapFlag},
        {",\"LunarDay\":", d.LunarDay},
        {",\"LunarMonth\":", d.LunarMonth},
        {",\"LunarYear\":", d.LunarYear},
        {",\"SolarDay\":", d.SolarDay},
        {",\"SolarMonth\":", d.SolarMonth},
        {",\"SolarYear\":", d.SolarYear},
        {",\"TermDays\":", d.TermDays},
    };
    char buffer[256];
    char* at = buffer;
    for (const auto& [key, value] : members) {
        std::memcpy(at, key.data(), key.size());
        at = putInt(at + key.size(), buffer + sizeof buffer, value);
    }
    *at++ = '}';
    w.copyValue({buffer, static_cast<std::size_t>(at - buffer)}, rapidjson::kObjectType);
}

// The chart record's members, without the braces around them.
template <class W>
void recordMembers(W& w, const ChartRecord& chart) {
    key(w, "BirthInfo"), rows(w, chart.BirthInfo);
    key(w, "BranchStarList"), starLists(w, chart.StarPos);
    key(w, "BrightnessWords"), texts(w, chart.BrightnessWords);
    key(w, "BureauElement"), w.Int(chart.BureauElement);
    key(w, "DateState"), dateState(w, chart.DateState);
    key(w, "FlyTable"), rows(w, chart.FlyTable);
    key(w, "FourTable"), texts(w, chart.FourTable);
    key(w, "PalaceTable"), rows(w, chart.PalaceTable);
    key(w, "PersonName"), text(w, chart.PersonName);
    key(w, "Pillars"), rows(w, chart.Pillars);
    key(w, "StarPos"), rows(w, chart.StarPos, 2);
    key(w, "StemsByBranch"), stemsText(w, chart.PalaceTable);
}

constexpr const char* kLabelNames[] = {"Lab01", "Lab02", "Lab03", "Lab04", "Lab05",
                                       "Lab06", "Lab07", "Lab08", "Lab09", "Lab10",
                                       "LZ01",  "LZ02",  "LZ03",  "LZ04"};

template <class W>
void cell(W& w, const CellControls& c) {
    w.StartObject();
    key(w, "LZ");
    w.StartArray();
    for (const bool shown : c.LZ) w.Bool(shown);
    w.EndArray();
    key(w, "Lab01"), text(w, c.Lab01);
    key(w, "Lab01Colour"), text(w, c.Lab01Colour);
    key(w, "Lab02"), text(w, c.Lab02);
    key(w, "Lab02Visible"), w.Bool(c.Lab02Visible);
    key(w, "Lab03"), text(w, c.Lab03);
    key(w, "Lab04"), text(w, c.Lab04);
    key(w, "Lab05"), text(w, c.Lab05);
    key(w, "Lab06"), text(w, c.Lab06);
    key(w, "Lab07"), text(w, c.Lab07);
    key(w, "Lab08"), text(w, c.Lab08);
    key(w, "Lab08Background"), text(w, c.Lab08Background);
    key(w, "Lab09"), text(w, c.Lab09);
    key(w, "Lab10"), text(w, c.Lab10);
    w.EndObject();
}

// The compact form of a cell: twelve a document, each with fourteen members.
void cell(CompactWriter& w, const CellControls& c) {
    w.rawValue(rapidjson::kObjectType, [&](RawJson& o) {
        o.put("{\"LZ\":[");
        for (std::size_t i = 0; i < c.LZ.size(); ++i) {
            if (i > 0) o.put(",");
            o.boolean(c.LZ[i]);
        }
        o.put("],\"Lab01\":");
        o.text(c.Lab01);
        o.put(",\"Lab01Colour\":");
        o.text(c.Lab01Colour);
        o.put(",\"Lab02\":");
        o.text(c.Lab02);
        o.put(",\"Lab02Visible\":");
        o.boolean(c.Lab02Visible);
        o.put(",\"Lab03\":");
        o.text(c.Lab03);
        o.put(",\"Lab04\":");
        o.text(c.Lab04);
        o.put(",\"Lab05\":");
        o.text(c.Lab05);
        o.put(",\"Lab06\":");
        o.text(c.Lab06);
        o.put(",\"Lab07\":");
        o.text(c.Lab07);
        o.put(",\"Lab08\":");
        o.text(c.Lab08);
        o.put(",\"Lab08Background\":");
        o.text(c.Lab08Background);
        o.put(",\"Lab09\":");
        o.text(c.Lab09);
        o.put(",\"Lab10\":");
        o.text(c.Lab10);
        o.put("}");
    });
}

// The cell and label of each mark; null for a hidden one, and null for all before any chart.
template <class W>
void marks(W& w, const MainWindowState& state) {
    bool anyChart = false;
    for (const MarkControl& m : state.L4F) anyChart = anyChart || m.cell >= 0;
    if (!anyChart) {
        w.Null();
        return;
    }
    w.StartArray();
    for (const MarkControl& m : state.L4F) {
        if (!m.visible) {
            w.Null();
            continue;
        }
        w.StartArray();
        w.Int(m.cell + 1);
        w.String(kLabelNames[static_cast<std::size_t>(m.label)]);
        w.EndArray();
    }
    w.EndArray();
}

template <class W>
void window(W& w, const MainWindowModel& m) {
    const MainWindowState& s = m.state();
    const WindowValues& v = m.values();
    const auto branchNumbers = [&](const std::array<Branch, 4>& branches) {
        w.StartArray();
        for (const Branch b : branches) w.Int(b.number());
        w.EndArray();
    };
    w.StartObject();
    key(w, "BureauNumber"), w.Int(v.bureauNumber);
    key(w, "DateLower"), isoDate(w, v.dateLower);
    key(w, "DateUpper"), isoDate(w, v.dateUpper);
    key(w, "FlyFromLevel"), w.Int(m.flyFromLevel());
    key(w, "FlyToLevel"), w.Int(m.flyToLevel());
    key(w, "FlyView"), w.Int(m.flyingStarView() ? 1 : 0);
    key(w, "Form7Text1"), text(w, s.textWindowText);
    key(w, "FourPalace"), branchNumbers(v.marks.branches);
    key(w, "FourStars"), numberList(w, v.marks.stars);
    key(w, "FourStem"), w.Int(v.marks.stem.number());
    key(w, "L4F"), marks(w, s);
    key(w, "Label2"), text(w, s.Label2);
    key(w, "Label6"), textList(w, s.Label6);
    key(w, "Label7"), text(w, s.Label7);
    key(w, "Label8"), text(w, s.Label8);
    // Stems of the natal, decade and year life palaces, then their branches.
    key(w, "LevelPalace");
    w.StartArray();
    for (const LevelPalace& level : v.levels.byLevel) w.Int(level.stem.number());
    for (const LevelPalace& level : v.levels.byLevel) w.Int(level.branch.number());
    w.EndArray();
    key(w, "Line4");
    w.StartArray();
    for (const LineControl& line : s.Line4)
        numberList(w, std::array{line.fromBranch, line.toBranch});
    w.EndArray();
    key(w, "NatalFourPalace"), branchNumbers(v.natalMarkBranches);
    key(w, "NominalAge"), w.Int(v.nominalAge);
    key(w, "PersonChartCast"), w.Int(v.personChartCast ? 1 : 0);
    key(w, "SexText"), text(w, m.sexText());
    key(w, "Text1"), text(w, s.Text1);
    key(w, "ViewLifeBranch"), w.Int(v.viewLifeBranch.number());
    key(w, "ViewMode"), w.Int(static_cast<int>(m.view()));
    key(w, "YinYangText"), text(w, m.yinYangText());
    key(w, "cells");
    w.StartArray();
    for (const CellControls& c : s.cells) cell(w, c);
    w.EndArray();
    w.EndObject();
}

template <class W>
void bazi(W& w, const BaziView& b) {
    const auto signs = [&](const std::array<std::vector<std::string>, 4>& columns) {
        w.StartArray();
        for (const auto& column : columns) textList(w, column);
        w.EndArray();
    };
    w.StartObject();
    key(w, "L402"), textList(w, b.L402);
    key(w, "L403"), textList(w, b.L403);
    key(w, "L404"), signs(b.L404);
    key(w, "L405"), textList(w, b.L405);
    key(w, "L406"), textList(w, b.L406);
    key(w, "L407"), signs(b.L407);
    key(w, "L408"), textList(w, b.L408);
    key(w, "L409"), textList(w, b.L409);
    key(w, "L410"), textList(w, b.L410);
    key(w, "Label1"), text(w, b.Label1);
    key(w, "PillarCells");
    const PillarGrid cells = pillarCellTexts(b.pillars);
    w.StartArray();
    for (int k = 1; k <= PillarGrid::rows; ++k) {
        w.StartArray();
        for (int i = 1; i <= PillarGrid::cols; ++i) text(w, cells(k, i));
        w.EndArray();
    }
    w.EndArray();
    key(w, "caption"), text(w, b.caption);
    w.EndObject();
}

template <class W>
void bazi(W& w, const ChartRecord& chart, const Names& names) {
    bazi(w, castBazi(chart.BirthInfo, names, chart.PersonName));
}

// The compact form of bazi(castBazi(..)), written from the pillars as baziViewOf() names them
// and pillarCellTexts() numbers them, without the view's texts and lists made first.
void bazi(CompactWriter& w, const ChartRecord& chart, const Names& names) {
    const FourPillars pillars = readPillars(chart.BirthInfo);
    w.rawValue(rapidjson::kObjectType, [&](RawJson& o) {
        const auto row = [&](std::string_view key, auto&& textOf) {
            o.put(key);
            for (std::size_t c = 0; c < pillars.size(); ++c) {
                o.put(c == 0 ? "[" : ",");
                o.text(textOf(pillars[c], c));
            }
            o.put("]");
        };
        const auto signs = [&](std::string_view key, std::vector<int> PillarReading::*list) {
            o.put(key);
            for (std::size_t c = 0; c < pillars.size(); ++c) {
                o.put(c == 0 ? "[[" : ",[");
                const std::vector<int>& codes = pillars[c].*list;
                for (std::size_t i = 0; i < codes.size(); ++i) {
                    if (i > 0) o.put(",");
                    o.text(signName(codes[i]));
                }
                o.put("]");
            }
            o.put("]");
        };
        row("{\"L402\":", [&](const PillarReading& p, std::size_t) -> std::string_view {
            return names.stem(p.stem.number());
        });
        row(",\"L403\":", [&](const PillarReading& p, std::size_t c) -> std::string_view {
            return c == kDayColumn ? kDayMasterText : tenGodName(p.stemGod);
        });
        signs(",\"L404\":", &PillarReading::stemSigns);
        row(",\"L405\":", [&](const PillarReading& p, std::size_t) -> std::string_view {
            return names.branch(p.branch.number());
        });
        row(",\"L406\":", [&](const PillarReading& p, std::size_t) -> std::string_view {
            return tenGodName(p.branchGod);
        });
        signs(",\"L407\":", &PillarReading::branchSigns);
        row(",\"L408\":", [&](const PillarReading& p, std::size_t) -> std::string_view {
            return names.stem(p.commandStem.number());
        });
        row(",\"L409\":", [&](const PillarReading& p, std::size_t) -> std::string_view {
            return tenGodName(p.commandGod);
        });
        row(",\"L410\":", [&](const PillarReading& p, std::size_t) -> std::string_view {
            return names.field(kNamesGrowthLine, p.phase);
        });
        o.put(",\"Label1\":");
        const PillarReading& day = pillars[kDayColumn];
        if (cycleIndex(day.stem.number(), day.branch.number()) != 0) {
            const Branch decadeStart = day.branch - (day.stem.number() - 1);
            o.text(names.branch((decadeStart - 2).number()),
                   names.branch((decadeStart - 1).number()));
        } else {
            o.text("");
        }
        // The cells as pillarCellTexts() writes them: a number only where it names something,
        // a sign list as two digits a code, and a last row that is always empty.
        o.put(",\"PillarCells\":[");
        const auto number = [&](int n) {
            char digits[16];
            const std::size_t length =
                n > 0 ? static_cast<std::size_t>(
                            std::to_chars(digits, digits + sizeof digits, n).ptr - digits)
                      : 0;
            o.text({digits, length});
        };
        const auto codes = [&](const std::vector<int>& list) {
            std::string digits;
            for (const int code : list) {
                digits += static_cast<char>('0' + code / 10 % 10);
                digits += static_cast<char>('0' + code % 10);
            }
            o.text(digits);
        };
        for (int k = 1; k <= PillarGrid::rows; ++k) {
            o.put(k == 1 ? "[" : ",[");
            for (std::size_t c = 0; c < pillars.size(); ++c) {
                if (c > 0) o.put(",");
                const PillarReading& p = pillars[c];
                switch (k) {
                    case 1:
                        number(p.stem.number());
                        break;
                    case 2:
                        number(p.stemGod);
                        break;
                    case 3:
                        codes(p.stemSigns);
                        break;
                    case 4:
                        number(p.branch.number());
                        break;
                    case 5:
                        number(p.branchGod);
                        break;
                    case 6:
                        codes(p.branchSigns);
                        break;
                    case 7:
                        number(p.commandStem.number());
                        break;
                    case 8:
                        number(p.commandGod);
                        break;
                    case 9:
                        number(p.phase);
                        break;
                    default:
                        o.text("");
                        break;
                }
            }
            o.put("]");
        }
        o.put("],\"caption\":");
        o.text(chart.PersonName, kBaziCaptionText);
        o.put("}");
    });
}

template <class W>
void document(W& w, const MainWindowModel& model) {
    const ChartRecord& chart = model.chart();
    w.StartObject();
    recordMembers(w, chart);
    key(w, "bazi"), bazi(w, chart, model.names());
    key(w, "window"), window(w, model);
    w.EndObject();
}

template <class W>
void record(W& w, const ChartRecord& chart) {
    w.StartObject();
    recordMembers(w, chart);
    w.EndObject();
}

// Runs `write` with the writer of the layout into the emptied buffer; an indented document
// ends with a line break.
template <class Write>
std::string_view written(Buffer& buffer, JsonLayout layout, Write&& write) {
    buffer.Clear();
    if (layout == JsonLayout::Compact) {
        CompactWriter w(buffer);
        write(w);
    } else {
        IndentedWriter w(buffer);
        write(w);
        buffer.Put('\n');
    }
    return {buffer.GetString(), buffer.GetSize()};
}

}  // namespace

std::string_view ChartJsonWriter::document(const MainWindowModel& model, JsonLayout layout) {
    return written(buffer_, layout, [&](auto& w) { orv::document(w, model); });
}

std::string_view ChartJsonWriter::record(const ChartRecord& chart, JsonLayout layout) {
    return written(buffer_, layout, [&](auto& w) { orv::record(w, chart); });
}

std::string_view ChartJsonWriter::text(std::string_view content) {
    return written(buffer_, JsonLayout::Compact, [&](auto& w) { orv::text(w, content); });
}

std::string_view ChartJsonWriter::error(std::string_view message) {
    return written(buffer_, JsonLayout::Compact, [&](auto& w) {
        w.StartObject();
        key(w, "error"), orv::text(w, message);
        w.EndObject();
    });
}

}  // namespace orv
