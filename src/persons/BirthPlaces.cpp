/*
 * Keeps the fixed table of places and finds an entry again from its longitude and zone. A place is
 * known to callers by its index, so the table's order is part of what they rely on. The table is
 * static, so spans over it stay valid while the program runs.
 */
#include "persons/BirthPlaces.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace orv {
namespace {

// The size must match the number of entries: a larger one would leave nameless places at longitude
// 0 at the end.
constexpr std::array<BirthPlace, 40> kPlaces{{
    {"台北", 121.5, "Asia/Taipei"},
    {"基隆", 121.7, "Asia/Taipei"},
    {"桃園", 121.3, "Asia/Taipei"},
    {"新竹", 121.0, "Asia/Taipei"},
    {"台中", 120.7, "Asia/Taipei"},
    {"彰化", 120.5, "Asia/Taipei"},
    {"嘉義", 120.4, "Asia/Taipei"},
    {"台南", 120.2, "Asia/Taipei"},
    {"高雄", 120.3, "Asia/Taipei"},
    {"屏東", 120.5, "Asia/Taipei"},
    {"宜蘭", 121.8, "Asia/Taipei"},
    {"花蓮", 121.6, "Asia/Taipei"},
    {"台東", 121.1, "Asia/Taipei"},
    {"澎湖", 119.6, "Asia/Taipei"},
    {"金門", 118.3, "Asia/Taipei"},
    {"香港", 114.2, "Asia/Hong_Kong"},
    {"澳門", 113.5, "Asia/Macau"},
    {"北京", 116.4, "Asia/Shanghai"},
    {"天津", 117.2, "Asia/Shanghai"},
    {"上海", 121.5, "Asia/Shanghai"},
    {"南京", 118.8, "Asia/Shanghai"},
    {"杭州", 120.2, "Asia/Shanghai"},
    {"福州", 119.3, "Asia/Shanghai"},
    {"廈門", 118.1, "Asia/Shanghai"},
    {"廣州", 113.3, "Asia/Shanghai"},
    {"武漢", 114.3, "Asia/Shanghai"},
    {"成都", 104.1, "Asia/Shanghai"},
    {"重慶", 106.5, "Asia/Shanghai"},
    {"西安", 108.9, "Asia/Shanghai"},
    {"哈爾濱", 126.6, "Asia/Shanghai"},
    {"烏魯木齊", 87.6, "Asia/Shanghai"},
    {"拉薩", 91.1, "Asia/Shanghai"},
    {"新加坡", 103.8, "Asia/Singapore"},
    {"吉隆坡", 101.7, "Asia/Kuala_Lumpur"},
    {"東京", 139.7, "Asia/Tokyo"},
    {"舊金山", -122.4, "America/Los_Angeles"},
    {"洛杉磯", -118.2, "America/Los_Angeles"},
    {"紐約", -74.0, "America/New_York"},
    {"溫哥華", -123.1, "America/Vancouver"},
    {"多倫多", -79.4, "America/Toronto"},
}};

}  // namespace

std::span<const BirthPlace> birthPlaces() {
    return kPlaces;
}

int birthPlaceAt(double longitude, std::string_view zone) {
    const auto places = birthPlaces();
    for (std::size_t i = 0; i < places.size(); ++i) {
        // Comparing whole tenths absorbs small differences: 121.52 and 121.5 both give 1215. The
        // zone parts 台北 from 上海, both at 121.5. Where both agree, as for 彰化 and 屏東, the earlier
        // entry is returned.
        if (std::lround(places[i].longitude * 10) == std::lround(longitude * 10) &&
            places[i].zone == zone)
            return static_cast<int>(i);
    }
    return -1;
}

std::string longitudeText(double longitude) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", longitude);
    return text;
}

}  // namespace orv
