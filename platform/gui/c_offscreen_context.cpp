// The offscreen buffer's copy-out and PNG dump.
#include "platform/gui/c_offscreen_context.h"

#include "platform/gui/png_codec.h"

namespace vintrel::gui {

// The buffer base comes first in the base list, so `pixels` is built before CDrawContext takes it
// as its target.
COffscreenContext::COffscreenContext(int32_t width, int32_t height, CColor background)
    : detail::OwnedBuffer{PixelBuffer(width, height, background.toPixel())},
      CDrawContext(detail::OwnedBuffer::pixels) {}

void COffscreenContext::copyFrom(CDrawContext* destination, const CRect& destRect,
                                 CPoint sourceOffset) {
    // A null destination draws nothing; otherwise this buffer is drawn into the destination's
    // rectangle.
    if (destination) destination->drawPixels(pixels, destRect, sourceOffset, false);
}

bool COffscreenContext::savePng(const std::string& path) const {
    return writePngFile(pixels, path);
}

}  // namespace vintrel::gui
