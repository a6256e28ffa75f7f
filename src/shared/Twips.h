#pragma once
// Points and rectangles in twips (15 twips to a pixel at 100 %), the unit the windows' geometry
// is laid out in; each window turns them into pixels at its zoom.

namespace orv::layout {

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

}  // namespace orv::layout
