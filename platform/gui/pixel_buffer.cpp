// PixelBuffer storage and the one blending rule every drawing call shares.
#include "platform/gui/pixel_buffer.h"

#include <algorithm>

namespace vintrel::gui {

PixelBuffer::PixelBuffer(int32_t width, int32_t height, uint32_t fill) {
    // A refused size leaves width and height 0 and no storage, so empty() is true.
    if (!sizeAllowed(width, height)) return;
    width_ = width;
    height_ = height;
    // Multiplying as size_t avoids int32 overflow; the caps have already bounded the product.
    pixels_.assign(size_t(width) * size_t(height), fill);
}

void PixelBuffer::fill(uint32_t pixel) {
    std::fill(pixels_.begin(), pixels_.end(), pixel);
}

int64_t PixelBuffer::count(uint32_t pixel) const {
    return std::count(pixels_.begin(), pixels_.end(), pixel);
}

uint32_t blendPixel(uint32_t destination, uint32_t source) {
    const uint32_t a = source >> 24;
    if (a == 255) return source;
    if (a == 0) return destination;
    const uint32_t inverse = 255 - a;
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t s = (source >> shift) & 0xFF;
        const uint32_t d = (destination >> shift) & 0xFF;
        // Rounded division by 255.
        const uint32_t mixed = s * a + d * inverse + 127;
        // Adding the high byte and shifting divides by 255 with rounding; s = 255, a = 128, d = 0
        // gives mixed 32767, then (32767 + 127) >> 8 = 128.
        out |= ((mixed + (mixed >> 8)) >> 8) << shift;
    }
    const uint32_t da = destination >> 24;
    // The covered part of the destination's alpha is added to the source's alpha.
    const uint32_t alpha = a + (da * inverse + 127) / 255;
    return out | (std::min<uint32_t>(alpha, 255) << 24);
}

}  // namespace vintrel::gui
