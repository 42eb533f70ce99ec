// COffscreenContext: a draw context over a buffer of its own, for views that
// compose off screen and for images made in code (the skin, tests).
#pragma once

#include <string>

#include "platform/gui/c_draw_context.h"

namespace vintrel::gui {

namespace detail {
struct OwnedBuffer {
    PixelBuffer pixels;
};
}  // namespace detail

class COffscreenContext : private detail::OwnedBuffer, public CDrawContext {
public:
    COffscreenContext(int32_t width, int32_t height, CColor background = kTransparentCColor);

    const PixelBuffer& getPixels() const { return pixels; }
    int32_t getWidth() const { return pixels.width(); }
    int32_t getHeight() const { return pixels.height(); }
    // Copies this buffer from `sourceOffset` on over `destRect` of `destination`.
    void copyFrom(CDrawContext* destination, const CRect& destRect, CPoint sourceOffset = {});
    // Writes the buffer as a PNG file (replacing any file there).
    bool savePng(const std::string& path) const;
};

}  // namespace vintrel::gui
