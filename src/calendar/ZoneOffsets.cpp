#include "calendar/ZoneOffsets.h"

#include <date/tz.h>

// Debian's date/ptz.h names hh_mm_ss unqualified where both date:: and std::chrono:: are in
// scope, which C++20 makes ambiguous; within the header the name means date's own.
namespace date {
template <class Duration>
using ptz_hh_mm_ss = hh_mm_ss<Duration>;
}
#define hh_mm_ss ptz_hh_mm_ss
#include <date/ptz.h>
#undef hh_mm_ss

#include <filesystem>
#include <stdexcept>
#include <string>

#include "cp950/TextFile.h"

namespace orv {
namespace {
using std::chrono::minutes;
using std::chrono::seconds;

// Where the date library reads the system's zone files.
constexpr const char* kZoneFolder = "/usr/share/zoneinfo";

// The date library gives the period after a zone's last listed transition an end at the end
// of its calendar.
bool pastTheListedTransitions(const date::sys_info& info) {
    return info.end >= date::sys_days{date::year::max() / 1 / 1};
}

// The footer of a zone file of version 2 or later: the rule between its last two line ends.
// Empty for a file of version 1, which has none.
std::string footerOf(std::string_view bytes) {
    if (bytes.size() < 6 || bytes.substr(0, 4) != "TZif" || bytes[4] < '2' || bytes.back() != '\n')
        return {};
    const std::size_t start = bytes.rfind('\n', bytes.size() - 2);
    if (start == std::string_view::npos) return {};
    return std::string(bytes.substr(start + 1, bytes.size() - start - 2));
}

// A period of the zone's history without daylight saving, near the one given: its offset is
// the zone's standard time then. (The system's database tells whether saving is in force, not
// always by how much, so the saving is the difference between the two offsets.)
template <class Zone>
seconds standardOffset(const Zone& zone, const date::sys_info& info) {
    if (info.save == minutes{0}) return info.offset;
    date::sys_info before = info;
    for (int step = 0; step < 8; ++step) {
        before = zone.get_info(before.begin - seconds{1});
        if (before.save == minutes{0}) return before.offset;
    }
    date::sys_info after = info;
    for (int step = 0; step < 8; ++step) {
        after = zone.get_info(after.end);
        if (after.save == minutes{0}) return after.offset;
    }
    return info.offset;
}

template <class Zone>
Outcome<ZoneOffsets> offsetsIn(const Zone& zone, const date::local_info& local,
                               std::string_view name) {
    if (local.result == date::local_info::nonexistent) {
        return Outcome<ZoneOffsets>::failure("這個時刻在時區 " + std::string(name) +
                                             " 並不存在（時鐘撥快時跳過了）");
    }
    return ZoneOffsets{local.first.offset, standardOffset(zone, local.first)};
}

// Past the listed transitions: the file's rule. A rule without daylight saving (no dates of
// change after its offsets) keeps the last listed offset, as the date library already gives.
Outcome<ZoneOffsets> offsetsByTheRule(const date::time_zone& zone, const date::local_info& listed,
                                      date::local_seconds clock, std::string_view name) {
    const auto bytes = readFileBytes(std::filesystem::path(kZoneFolder) / zone.name());
    if (!bytes.ok()) {
        return Outcome<ZoneOffsets>::failure("讀不到時區 " + std::string(name) + " 的規則：" +
                                             bytes.error());
    }
    const std::string rule = footerOf(bytes.value());
    if (rule.find(',') == std::string::npos) return offsetsIn(zone, listed, name);
    try {
        const Posix::time_zone byRule{rule};
        return offsetsIn(byRule, byRule.get_info(clock), name);
    } catch (const std::runtime_error&) {
        const date::year_month_day since{date::floor<date::days>(listed.first.begin)};
        return Outcome<ZoneOffsets>::failure(
            "時區 " + std::string(name) + " 在 " + std::to_string(static_cast<int>(since.year())) +
            " 年以後的規則 " + rule + " 本程式讀不懂，算不出這個時刻的時差");
    }
}

}  // namespace

Outcome<ZoneOffsets> zoneOffsets(std::string_view name, std::chrono::local_seconds clock) {
    const date::time_zone* zone = nullptr;
    try {
        zone = date::locate_zone(std::string(name));
    } catch (const std::runtime_error&) {
        return Outcome<ZoneOffsets>::failure("系統的時區資料中沒有時區 " + std::string(name));
    }
    const date::local_seconds local{clock.time_since_epoch()};
    const date::local_info listed = zone->get_info(local);
    if (listed.result == date::local_info::unique && pastTheListedTransitions(listed.first))
        return offsetsByTheRule(*zone, listed, local, name);
    return offsetsIn(*zone, listed, name);
}

}  // namespace orv
