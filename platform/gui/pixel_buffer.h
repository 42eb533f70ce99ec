// PixelBuffer: a width x height image of 32-bit 0xAARRGGBB words, rows top to
// bottom. Every write is bounded by the buffer; sizes are capped so that a
// damaged or hostile size can never ask for more than kMaxPixels.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gui/c_color.h"
#include "platform/gui/c_rect.h"

namespace vintrel::gui {

class PixelBuffer {
public:
    static constexpr int32_t kMaxSide = 8192;
    static constexpr int64_t kMaxPixels = 64LL * 1024 * 1024;

    PixelBuffer() = default;
    // A buffer filled with `fill`; a size outside the caps gives an empty buffer.
    PixelBuffer(int32_t width, int32_t height, uint32_t fill = 0);

    static bool sizeAllowed(int64_t width, int64_t height) {
        return width >= 0 && height >= 0 && width <= kMaxSide && height <= kMaxSide &&
               width * height <= kMaxPixels;
    }

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    CRect bounds() const { return {0, 0, width_, height_}; }

    // Reading outside gives 0 (transparent black); writing outside does nothing.
    uint32_t at(int32_t x, int32_t y) const { return contains(x, y) ? pixels_[index(x, y)] : 0; }
    void set(int32_t x, int32_t y, uint32_t pixel) {
        if (contains(x, y)) pixels_[index(x, y)] = pixel;
    }
    bool contains(int32_t x, int32_t y) const {
        return x >= 0 && y >= 0 && x < width_ && y < height_;
    }
    uint32_t* row(int32_t y) { return pixels_.data() + size_t(y) * size_t(width_); }
    const uint32_t* row(int32_t y) const { return pixels_.data() + size_t(y) * size_t(width_); }
    const std::vector<uint32_t>& pixels() const { return pixels_; }

    void fill(uint32_t pixel);
    // Count of pixels equal to `pixel` (tests read images this way).
    int64_t count(uint32_t pixel) const;
    bool operator==(const PixelBuffer&) const = default;

private:
    size_t index(int32_t x, int32_t y) const { return size_t(y) * size_t(width_) + size_t(x); }

    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<uint32_t> pixels_;
};

// `source` over `destination` by the source's alpha (straight, not
// premultiplied); the result is opaque where the destination was.
uint32_t blendPixel(uint32_t destination, uint32_t source);

}  // namespace vintrel::gui
