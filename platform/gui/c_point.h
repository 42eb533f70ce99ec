// CPoint: a pixel position, in the coordinates of whatever view or buffer it
// is given to. Values, compared in tests.
#pragma once

#include <cstdint>

namespace vintrel::gui {

struct CPoint {
    int32_t x = 0;
    int32_t y = 0;

    CPoint() = default;
    CPoint(int32_t px, int32_t py) : x(px), y(py) {}

    CPoint& offset(int32_t dx, int32_t dy) {
        x += dx;
        y += dy;
        return *this;
    }
    bool operator==(const CPoint&) const = default;
};

}  // namespace vintrel::gui
