#pragma once
// The birth places the person window offers for the true solar time: cities of the
// Chinese-speaking world and of its communities abroad, each with its longitude (east
// positive, to a tenth of a degree) and its IANA time zone.

#include <span>
#include <string>
#include <string_view>

namespace orv {

struct BirthPlace {
    std::string_view name;
    double longitude;
    std::string_view zone;
};

std::span<const BirthPlace> birthPlaces();

// The index in birthPlaces() of the place at that longitude (to the tenth of a degree) and
// zone; -1 when none is.
int birthPlaceAt(double longitude, std::string_view zone);

// A longitude as the entry shows it: "121.5", "-122.4".
std::string longitudeText(double longitude);

}  // namespace orv
