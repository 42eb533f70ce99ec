// Bitmaps decode once, at construction.
#include "platform/gui/c_bitmap.h"

#include "platform/gui/bitmap_resources.h"
#include "platform/gui/c_draw_context.h"
#include "platform/gui/png_codec.h"

namespace vintrel::gui {

namespace {

PixelBuffer decodeResource(int32_t id) {
    // With no lookup installed, or an unknown id, this yields a null pointer and size 0. Per the
    // header, that ends as an image of zero size.
    const ResourceBytes bytes = findBitmapResource(id);
    return decodePng(bytes.data, bytes.size);
}

}  // namespace

// Only this constructor records an id; the other two leave resourceId_ at -1.
CBitmap::CBitmap(int32_t resourceId)
    : pixels_(decodeResource(resourceId)), resourceId_(resourceId) {}

CBitmap::CBitmap(PixelBuffer pixels) : pixels_(std::move(pixels)) {}

CBitmap::CBitmap(const uint8_t* pngData, size_t size) : pixels_(decodePng(pngData, size)) {}

void CBitmap::draw(CDrawContext* context, const CRect& rect, CPoint offset) const {
    // A null context or an unloaded image draws nothing. The last argument picks a plain copy
    // (false) or an alpha blend (true).
    if (context && isLoaded()) context->drawPixels(pixels_, rect, offset, false);
}

void CBitmap::drawTransparent(CDrawContext* context, const CRect& rect, CPoint offset) const {
    if (context && isLoaded()) context->drawPixels(pixels_, rect, offset, true);
}

}  // namespace vintrel::gui
