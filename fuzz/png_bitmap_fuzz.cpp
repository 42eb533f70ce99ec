// Fuzz target of the PNG bitmap loader: any bytes decode to an image within
// the size caps or to nothing, never reading or writing outside; a decoded
// image is drawn once, so that its pixels are read whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/gui/c_bitmap.h"
#include "platform/gui/c_draw_context.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vintrel::gui;
    CBitmap* bitmap = new CBitmap(data, size);
    const int64_t pixels = int64_t(bitmap->getWidth()) * bitmap->getHeight();
    if (pixels > PixelBuffer::kMaxPixels || bitmap->getWidth() > PixelBuffer::kMaxSide ||
        bitmap->getHeight() > PixelBuffer::kMaxSide)
        std::abort();
    PixelBuffer target(16, 16);
    CDrawContext context(target);
    bitmap->drawTransparent(&context, {-3, -3, 13, 13}, {1, 1});
    bitmap->forget();
    return 0;
}
