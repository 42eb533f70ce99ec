// COnOffButtonVx: a button of n states, one image each. A left click steps
// forward and wraps to the first state, any other click steps back and wraps
// to the last. It may carry a face (a letter such as "M" for mute) drawn over
// its picture where it takes clicks.
#pragma once

#include "gui/widgets/base/background_piece.h"
#include "gui/widgets/base/c_control_vx.h"

namespace vintrel::gui {

class COnOffButtonVx : public CControlVx {
public:
    COnOffButtonVx(const CRect& size, CControlListenerVx* listener, int32_t tag, CBitmap* bitmap,
                   int32_t states);

    void draw(CDrawContext* context) override;
    void mouse(CDrawContext* context, CPoint& where, int32_t buttons = -1) override;
    int32_t currentImage() const;
    // The strip of states, for layout checks.
    CBitmap* getBitmap() const { return bitmap_.get(); }

private:
    BitmapRef bitmap_;
    int32_t states_;
};

}  // namespace vintrel::gui
