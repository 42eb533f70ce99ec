// How the editor's controls draw their bitmaps: the background piece under
// them, which image of a strip a value shows and drawing it, and the
// reference they hold on a bitmap.
#pragma once

#include "platform/gui/c_bitmap.h"

namespace vintrel::gui {

// The piece of a page's background picture that lies under a control: drawn
// over the rectangle with the rectangle's own corner as source offset, so that
// moving parts are erased before they are drawn anew.
inline void drawBackgroundPiece(CDrawContext* context, const CBitmap* background,
                                const CRect& rect) {
    if (context && background) background->draw(context, rect, {rect.left, rect.top});
}

// The strip image of a value among `images`: v (0..1) over the images, a
// hair rounded up so that exact fractions land on their own image; 0 for a
// strip of fewer than two.
inline int32_t stripImageOf(float value, int32_t images) {
    return images < 2 ? 0 : int32_t(value * float(images - 1) + 0.001f);
}

// One image of a strip over `rect`, from `offset` on: blended by its alpha
// on a transparent view, copied on an opaque one.
inline void drawStripImage(CDrawContext* context, const CBitmap* strip, const CRect& rect,
                           CPoint offset, bool transparent) {
    if (!context || !strip) return;
    if (transparent)
        strip->drawTransparent(context, rect, offset);
    else
        strip->draw(context, rect, offset);
}

// Holds one kit reference on a bitmap for as long as a control draws it.
class BitmapRef {
public:
    explicit BitmapRef(CBitmap* bitmap = nullptr) : bitmap_(bitmap) {
        if (bitmap_) bitmap_->remember();
    }
    ~BitmapRef() {
        if (bitmap_) bitmap_->forget();
    }
    BitmapRef(const BitmapRef&) = delete;
    BitmapRef& operator=(const BitmapRef&) = delete;
    CBitmap* get() const { return bitmap_; }
    CBitmap* operator->() const { return bitmap_; }
    explicit operator bool() const { return bitmap_ != nullptr; }

private:
    CBitmap* bitmap_;
};

}  // namespace vintrel::gui
