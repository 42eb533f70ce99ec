// CBitmap: an RGBA image from the skin (by id) or made in code. Absent or
// undecodable images have zero size and draw nothing. The pixels never change
// after loading, so editors on several threads may draw one bitmap at once.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/gui/c_point.h"
#include "platform/gui/c_rect.h"
#include "platform/gui/c_reference_counter.h"
#include "platform/gui/pixel_buffer.h"

namespace vintrel::gui {

class CDrawContext;

class CBitmap : public CReferenceCounter {
public:
    // The skin's PNG with that id.
    explicit CBitmap(int32_t resourceId);
    explicit CBitmap(PixelBuffer pixels);
    CBitmap(const uint8_t* pngData, size_t size);

    int32_t getWidth() const { return pixels_.width(); }
    int32_t getHeight() const { return pixels_.height(); }
    bool isLoaded() const { return !pixels_.empty(); }
    int32_t getResourceId() const { return resourceId_; }
    const PixelBuffer& pixels() const { return pixels_; }

    // Copies the image from `offset` on over `rect`.
    void draw(CDrawContext* context, const CRect& rect, CPoint offset = {}) const;
    // The same, blended by the image's alpha.
    void drawTransparent(CDrawContext* context, const CRect& rect, CPoint offset = {}) const;

private:
    ~CBitmap() override = default;

    const PixelBuffer pixels_;
    const int32_t resourceId_ = -1;
};

}  // namespace vintrel::gui
