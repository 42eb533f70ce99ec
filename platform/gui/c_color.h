// CColor: red, green, blue and alpha, 0..255 each; alpha 255 is opaque. The
// pixel buffers hold the same four channels packed into one 32-bit word.
#pragma once

#include <cstdint>

namespace vintrel::gui {

struct CColor {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t alpha = 255;

    // The buffer word: 0xAARRGGBB, the byte order of 32-bit X11 images on
    // little-endian machines, so a buffer can be shown without conversion.
    constexpr uint32_t toPixel() const {
        return (uint32_t(alpha) << 24) | (uint32_t(red) << 16) | (uint32_t(green) << 8) | blue;
    }
    static constexpr CColor fromPixel(uint32_t p) {
        return {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24)};
    }
    bool operator==(const CColor&) const = default;
};

constexpr CColor kBlackCColor{0, 0, 0, 255};
constexpr CColor kWhiteCColor{255, 255, 255, 255};
constexpr CColor kTransparentCColor{0, 0, 0, 0};

}  // namespace vintrel::gui
