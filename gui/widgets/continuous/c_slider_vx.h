// The sliders: CSliderVx moves a handle bitmap by the pointer's movement
// along a slot drawn over its whole box; CSliderRect fills a coloured bar up
// to the value and takes the value at the pointer.
#pragma once

#include "gui/widgets/base/background_piece.h"
#include "gui/widgets/base/c_control_vx.h"

namespace vintrel::gui {

class CSliderVx : public CControlVx {
public:
    // Without a handle or a background the slider stays empty.
    CSliderVx(const CRect& track, const CRect& size, CControlListenerVx* listener, int32_t tag,
              CBitmap* handle, CBitmap* background);

    void draw(CDrawContext* context) override;
    // The edited value moved by the pointer along the slider (about 167
    // pixels a full range, ten times finer with `fine`).
    float mouseToValue(CPoint where, bool fine) override;
    void setViewSize(const CRect& size, bool invalidate = true) override;
    // Where the handle's corner lies at value v.
    CPoint handlePosition(float v) const;
    const CBitmap* handle() const { return handle_.get(); }

private:
    void drawGroove(CDrawContext* context) const;

    CRect track_;
    BitmapRef handle_;
    BitmapRef background_;
    bool horizontal_;
};

class CSliderRect : public CControlVx {
public:
    CSliderRect(const CRect& size, int32_t border, CControlListenerVx* listener, int32_t tag,
                CBitmap* background);

    void setColors(CColor atZero, CColor atOne) {
        atZero_ = atZero;
        atOne_ = atOne;
    }
    void draw(CDrawContext* context) override;
    // A bar shorter than 80 pixels spans less than the full range round its centre.
    float pointToValue(CPoint where) override;
    void setViewSize(const CRect& size, bool invalidate = true) override;
    // The filled part at value v; empty at 0.
    CRect barAt(float v) const;
    CColor colorAt(float v) const;

private:
    CRect bar_;
    int32_t border_;
    BitmapRef background_;
    bool horizontal_;
    CColor atZero_{80, 80, 80, 255};
    CColor atOne_ = kWhiteCColor;
};

}  // namespace vintrel::gui
