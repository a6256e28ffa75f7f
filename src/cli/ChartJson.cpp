#include "cli/ChartJson.h"

// On x86-64 RapidJSON scans a text for what to escape sixteen bytes at a time (RAPIDJSON_SSE2,
// set for the whole library). The scan lets the bytes 0x1A to 0x1F through unescaped where they
// fall in an aligned block, which is not JSON: a text holding one goes through the writer byte
// by byte (escapedByteByByte).
#include <rapidjson/prettywriter.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "bazi/BaziChart.h"

namespace orv {
namespace {

using Buffer = rapidjson::StringBuffer;

// What a text needs on its way into JSON.
enum class Escaping {
    none,        // no byte below 0x20, no quote, no backslash: copied between quotes
    some,        // RapidJSON escapes it
    byteByByte,  // it holds a byte from 0x1A to 0x1F, which RapidJSON's sixteen-byte scan misses
};

#if defined(__SSE2__)
// Sixteen bytes at a time, the longer texts of a document being line after line of Chinese: a
// mask of the bytes to escape and one of those from 0x1A to 0x1F. SSE2 compares bytes as
// signed, so "below 0x20" is taken as max(b, 0x1F) == 0x1F, as RapidJSON takes it.
struct BlockMasks {
    int escaped;
    int missed;
};
BlockMasks masksOf(__m128i b) {
    const __m128i belowSpace =
        _mm_cmpeq_epi8(_mm_max_epu8(b, _mm_set1_epi8(0x1F)), _mm_set1_epi8(0x1F));
    const __m128i quoteOrBackslash =
        _mm_or_si128(_mm_cmpeq_epi8(b, _mm_set1_epi8('"')), _mm_cmpeq_epi8(b, _mm_set1_epi8('\\')));
    const __m128i fromSubstitute =
        _mm_cmpeq_epi8(_mm_min_epu8(b, _mm_set1_epi8(0x1A)), _mm_set1_epi8(0x1A));
    return {_mm_movemask_epi8(_mm_or_si128(belowSpace, quoteOrBackslash)),
            _mm_movemask_epi8(_mm_and_si128(belowSpace, fromSubstitute))};
}
BlockMasks masksAt(const char* at) {
    return masksOf(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)));
}

Escaping escapingOf(BlockMasks m) {
    return m.missed ? Escaping::byteByByte : m.escaped ? Escaping::some : Escaping::none;
}

template <class Word>
Word wordAt(const char* at) {
    Word w;
    std::memcpy(&w, at, sizeof w);
    return w;
}

// Most of a document's texts are a few bytes long, a star's name or a colour. Such a text's
// bytes, some of them twice, fill one block: what any byte is, the block says. The block is
// put together in registers; one stored in pieces and loaded whole would wait for the pieces.
__m128i blockOfShort(std::string_view s) {
    const std::size_t n = s.size();
    if (n >= 8) {
        return _mm_set_epi64x(static_cast<long long>(wordAt<std::uint64_t>(s.data() + n - 8)),
                              static_cast<long long>(wordAt<std::uint64_t>(s.data())));
    }
    if (n >= 4) {
        const auto first = static_cast<int>(wordAt<std::uint32_t>(s.data()));
        const auto last = static_cast<int>(wordAt<std::uint32_t>(s.data() + n - 4));
        return _mm_set_epi32(first, last, first, last);
    }
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    return _mm_set1_epi32(static_cast<int>(byte(0) | byte(n / 2) << 8 | byte(n - 1) << 16 |
                                           static_cast<unsigned>(byte(0)) << 24));
}

Escaping escapingOf(std::string_view s) {
    if (s.empty()) return Escaping::none;
    if (s.size() < 16) return escapingOf(masksOf(blockOfShort(s)));
    BlockMasks all{0, 0};
    const auto add = [&](const char* at) {
        const BlockMasks m = masksAt(at);
        all.escaped |= m.escaped, all.missed |= m.missed;
    };
    std::size_t i = 0;
    for (; i + 16 <= s.size(); i += 16) add(s.data() + i);
    // The last bytes, as the sixteen that end the text: those before them are counted.
    if (i < s.size()) add(s.data() + s.size() - 16);
    return escapingOf(all);
}
#else
Escaping escapingOf(std::string_view s) {
    bool escaped = false, missed = false;
    for (const char c : s) {
        const auto u = static_cast<unsigned char>(c);
        escaped = escaped || u < 0x20 || u == '"' || u == '\\';
        missed = missed || (u >= 0x1A && u < 0x20);
    }
    return missed ? Escaping::byteByByte : escaped ? Escaping::some : Escaping::none;
}
#endif

// A stream of RapidJSON's that is not its StringBuffer, for which alone it scans sixteen bytes
// at a time: its writer escapes each byte as it comes.
struct ByteStream {
    using Ch = char;
    std::string& out;
    void Put(char c) { out.push_back(c); }
    void Flush() {}
};

// A text in JSON, quotes and all, written by RapidJSON's writer a byte at a time.
std::string escapedByteByByte(std::string_view s) {
    std::string json;
    ByteStream stream{json};
    rapidjson::Writer<ByteStream> writer(stream);
    writer.String(s.data(), static_cast<rapidjson::SizeType>(s.size()));
    return json;
}

// RapidJSON's writer, which also takes a value already in JSON and copies it whole (RawValue
// copies byte by byte, and a document holds some 350 numbers), and a text written before.
class CompactWriter : public rapidjson::Writer<Buffer> {
    using Base = rapidjson::Writer<Buffer>;

  public:
    using Base::Base;

    // Where a value's JSON lies in the buffer.
    struct Span {
        std::size_t from, to;
    };

    bool copyValue(std::string_view json, rapidjson::Type type) {
        Base::Prefix(type);
        put(json);
        return Base::EndValue(true);
    }

    // A text with nothing to escape is copied between its quotes at once; any other goes
    // through RapidJSON's escaping.
    Span text(std::string_view s) {
        Base::Prefix(rapidjson::kStringType);
        const std::size_t from = Base::os_->GetSize();
        switch (escapingOf(s)) {
            case Escaping::none:
                putQuoted(s);
                break;
            case Escaping::some:
                Base::WriteString(s.data(), static_cast<rapidjson::SizeType>(s.size()));
                break;
            case Escaping::byteByByte:
                put(escapedByteByByte(s));
                break;
        }
        const Span written{from, Base::os_->GetSize()};
        Base::EndValue(true);
        return written;
    }

    // The text written at `earlier`, again.
    void textAgain(Span earlier) {
        Base::Prefix(rapidjson::kStringType);
        const std::size_t end = Base::os_->GetSize(), length = earlier.to - earlier.from;
        // Pushing may move the buffer: the earlier bytes are found from where it now is.
        char* out = Base::os_->Push(length);
        std::memcpy(out, out - end + earlier.from, length);
        Base::EndValue(true);
    }

    // A key: one of this file's own names, none of which holds a byte to escape. Its length
    // known here, the name is copied without a call.
    template <std::size_t N>
    bool name(const char (&s)[N]) {
        Base::Prefix(rapidjson::kStringType);
        char* out = Base::os_->Push(N + 1);
        out[0] = '"';
        std::memcpy(out + 1, s, N - 1);
        out[N] = '"';
        return Base::EndValue(true);
    }

  private:
    void put(std::string_view json) {
        std::memcpy(Base::os_->Push(json.size()), json.data(), json.size());
    }
    void putQuoted(std::string_view s) {
        char* out = Base::os_->Push(s.size() + 2);
        out[0] = '"';
        std::memcpy(out + 1, s.data(), s.size());
        out[s.size() + 1] = '"';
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
    if (escapingOf(s) == Escaping::byteByByte) {
        const std::string json = escapedByteByByte(s);
        w.RawValue(json.data(), json.size(), rapidjson::kStringType);
        return;
    }
    w.String(s.data(), static_cast<rapidjson::SizeType>(s.size()));
}
void text(CompactWriter& w, std::string_view s) {
    w.text(s);
}

// The text window's text, which the text pane most often shows too: the compact writer writes
// it there again from its JSON instead of escaping it twice.
template <class W>
int rememberedText(W& w, std::string_view s) {
    text(w, s);
    return 0;
}
CompactWriter::Span rememberedText(CompactWriter& w, std::string_view s) {
    return w.text(s);
}
template <class W>
void textAgain(W& w, std::string_view s, int) {
    text(w, s);
}
void textAgain(CompactWriter& w, std::string_view, CompactWriter::Span earlier) {
    w.textAgain(earlier);
}

template <class W>
void key(W& w, std::string_view name) {
    w.Key(name.data(), static_cast<rapidjson::SizeType>(name.size()));
}
template <std::size_t N>
void key(CompactWriter& w, const char (&name)[N]) {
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

// Writes a number's digits at `at`, which has room for two bytes more than it takes, and
// returns the end. The tables' numbers are almost all below 100: both bytes of such a number
// are stored and the end moved by its length, without a branch between one digit and two,
// which a table's numbers mix without a pattern.
char* putInt(char* at, char* end, int n) {
    if (static_cast<unsigned>(n) >= 100) return std::to_chars(at, end, n).ptr;
    const SmallNumber& small = kSmallNumbers[static_cast<std::size_t>(n)];
    std::memcpy(at, small.digits.data(), 2);
    return at + small.length;
}

// Every row of two numbers below 16 in compact JSON, brackets and comma included: a star's
// branch and brightness, a palace's stem and branch. StarPos alone is 110 such rows.
struct PairRow {
    std::array<char, 8> text;
    std::size_t length;
};
constexpr std::array<PairRow, 16 * 16> kPairRows = [] {
    std::array<PairRow, 16 * 16> pairs{};
    for (int a = 0; a < 16; ++a) {
        for (int b = 0; b < 16; ++b) {
            PairRow& pair = pairs[static_cast<std::size_t>(a * 16 + b)];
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

// Copies the row of two numbers at `at` from kPairRows when both are below 16; returns the
// end, or null for a row the table does not hold. `at` has room for eight bytes.
char* putPairRow(char* at, int a, int b) {
    if (static_cast<unsigned>(a) >= 16 || static_cast<unsigned>(b) >= 16) return nullptr;
    const PairRow& pair = kPairRows[static_cast<std::size_t>(a * 16 + b)];
    std::memcpy(at, pair.text.data(), pair.text.size());
    return at + pair.length;
}

// The compact form of a number table, made in a buffer and handed to the writer whole: a chart
// document holds some 350 of these numbers.
template <class T, int R, int C>
void rows(CompactWriter& w, const Grid<T, R, C>& grid, int lastCol = C) {
    char buffer[2 + R * (2 + C * 12)];
    char* at = buffer;
    *at++ = '[';
    for (int r = 1; r <= R; ++r) {
        if (r > 1) *at++ = ',';
        if (lastCol == 2) {
            if (char* end = putPairRow(at, grid(r, 1), grid(r, 2))) {
                at = end;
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
void textList(W& w, const BranchStarLists& lists) {
    w.StartArray();
    for (int cell = 0; cell < BranchStarLists::size; ++cell) text(w, lists[cell]);
    w.EndArray();
}

template <class W, class List>
void numberList(W& w, const List& list) {
    w.StartArray();
    for (const int n : list) w.Int(n);
    w.EndArray();
}

// "YYYY-MM-DD", as "%04d-%02u-%02u" writes it, without printf for each of the document's two.
template <class W>
void isoDate(W& w, const std::chrono::year_month_day& d) {
    const int year = static_cast<int>(d.year());
    const auto month = static_cast<unsigned>(d.month()), day = static_cast<unsigned>(d.day());
    char buffer[16];
    int n;
    if (year >= 0 && year <= 9999 && month <= 99 && day <= 99) {
        const auto digit = [](int v) { return static_cast<char>('0' + v % 10); };
        const char text[] = {digit(year / 1000),
                             digit(year / 100),
                             digit(year / 10),
                             digit(year),
                             '-',
                             digit(static_cast<int>(month / 10)),
                             digit(static_cast<int>(month)),
                             '-',
                             digit(static_cast<int>(day / 10)),
                             digit(static_cast<int>(day))};
        std::memcpy(buffer, text, sizeof text);
        n = sizeof text;
    } else {
        n = std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", year, month, day);
    }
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

// The chart record's members, without the braces around them.
template <class W>
void recordMembers(W& w, const ChartRecord& chart) {
    key(w, "BirthInfo"), rows(w, chart.BirthInfo);
    key(w, "BranchStarList");
    textList(w, branchStarLists(chart.StarPos));
    key(w, "BrightnessWords"), texts(w, chart.BrightnessWords);
    key(w, "BureauElement"), w.Int(chart.BureauElement);
    key(w, "DateState"), dateState(w, chart.DateState);
    key(w, "FlyTable"), rows(w, chart.FlyTable);
    key(w, "FourTable"), texts(w, chart.FourTable);
    key(w, "PalaceTable"), rows(w, chart.PalaceTable);
    key(w, "PersonName"), text(w, chart.PersonName);
    key(w, "Pillars"), rows(w, chart.Pillars);
    key(w, "StarPos"), rows(w, chart.StarPos, 2);
    key(w, "StemsByBranch"), text(w, stemsByBranch(chart.PalaceTable));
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

// The cell and label of each mark; null for a hidden one, and null for all before any chart.
template <class W>
void marks(W& w, const MainWindowModel& model) {
    const MainWindowState& state = model.state();
    if (!model.chartShown()) {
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
    key(w, "Form7Text1");
    const auto textWindowJson = rememberedText(w, s.textWindowText);
    key(w, "FourPalace"), branchNumbers(v.marks.branches);
    key(w, "FourStars"), numberList(w, v.marks.stars);
    key(w, "FourStem"), w.Int(v.marks.stem.number());
    key(w, "L4F"), marks(w, m);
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
    key(w, "Text1");
    if (s.Text1 == s.textWindowText) {
        textAgain(w, s.Text1, textWindowJson);
    } else {
        text(w, s.Text1);
    }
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

// Every rule by its key and the choice it has, default or not: {"late-zi": "next-day", ..}.
template <class W>
void rules(W& w, const ChartRules& chosen) {
    // In the sorted order of the keys, as every object here is; sorted once, not for every
    // document of a batch.
    static const std::array<std::size_t, kRuleCount> order = [] {
        std::array<std::size_t, kRuleCount> sorted{};
        for (std::size_t i = 0; i < kRuleCount; ++i) sorted[i] = i;
        std::ranges::sort(sorted, {}, [](std::size_t i) { return ruleNames()[i].key; });
        return sorted;
    }();
    w.StartObject();
    for (const std::size_t i : order) {
        const RuleName& rule = ruleNames()[i];
        const int choice = choiceOf(chosen, static_cast<Rule>(i));
        w.Key(rule.key.data(), static_cast<rapidjson::SizeType>(rule.key.size()));
        text(w, rule.choices[static_cast<std::size_t>(choice)].key);
    }
    w.EndObject();
}

template <class W>
void document(W& w, const MainWindowModel& model) {
    const ChartRecord& chart = model.chart();
    w.StartObject();
    recordMembers(w, chart);
    key(w, "bazi"),
        bazi(w, castBazi(chart.BirthInfo, model.names(), chart.PersonName, chart.rules.branchGods));
    key(w, "rules"), rules(w, chart.rules);
    key(w, "window"), window(w, model);
    w.EndObject();
}

template <class W>
void record(W& w, const ChartRecord& chart) {
    w.StartObject();
    recordMembers(w, chart);
    key(w, "rules"), rules(w, chart.rules);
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
