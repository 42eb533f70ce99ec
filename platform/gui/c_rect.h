// CRect: a rectangle of pixels from (left, top) up to but not including
// (right, bottom). Inverted rectangles are allowed as values; they contain no
// pixel, and drawing and clipping treat them as empty.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/gui/c_point.h"

namespace vintrel::gui {

struct CRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    CRect() = default;
    CRect(int32_t l, int32_t t, int32_t r, int32_t b) : left(l), top(t), right(r), bottom(b) {}
    CRect(CPoint origin, int32_t width, int32_t height)
        : left(origin.x), top(origin.y), right(origin.x + width), bottom(origin.y + height) {}

    int32_t width() const { return right - left; }
    int32_t height() const { return bottom - top; }
    int32_t getWidth() const { return width(); }
    int32_t getHeight() const { return height(); }
    CPoint getTopLeft() const { return {left, top}; }
    bool isEmpty() const { return right <= left || bottom <= top; }

    // A point on the right or bottom edge lies outside, as for every pixel rule here.
    bool pointInside(CPoint p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    // The kit's inclusive test, used where callers say "edges included".
    bool pointInsideInclusive(CPoint p) const {
        return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
    }
    CRect& offset(int32_t dx, int32_t dy) {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
        return *this;
    }
    CRect& moveTo(int32_t x, int32_t y) { return offset(x - left, y - top); }
    CRect& setWidth(int32_t w) {
        right = left + w;
        return *this;
    }
    CRect& setHeight(int32_t h) {
        bottom = top + h;
        return *this;
    }
    // Left and right, top and bottom put in order.
    CRect& normalize() {
        if (left > right) std::swap(left, right);
        if (top > bottom) std::swap(top, bottom);
        return *this;
    }
    // The common part; empty (and possibly inverted) when they do not meet.
    CRect& bound(const CRect& other) {
        left = std::max(left, other.left);
        top = std::max(top, other.top);
        right = std::min(right, other.right);
        bottom = std::min(bottom, other.bottom);
        if (isEmpty()) *this = CRect(left, top, left, top);
        return *this;
    }
    // The smallest rectangle holding both; an empty rectangle adds nothing.
    CRect& unite(const CRect& other) {
        if (other.isEmpty()) return *this;
        if (isEmpty()) return *this = other;
        left = std::min(left, other.left);
        top = std::min(top, other.top);
        right = std::max(right, other.right);
        bottom = std::max(bottom, other.bottom);
        return *this;
    }
    bool rectOverlap(const CRect& other) const {
        return !isEmpty() && !other.isEmpty() && left < other.right && other.left < right &&
               top < other.bottom && other.top < bottom;
    }
    bool operator==(const CRect&) const = default;
};

}  // namespace vintrel::gui
