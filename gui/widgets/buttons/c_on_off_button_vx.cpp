// Multi-state buttons.
#include "gui/widgets/buttons/c_on_off_button_vx.h"

namespace vintrel::gui {

COnOffButtonVx::COnOffButtonVx(const CRect& size, CControlListenerVx* listener, int32_t tag,
                               CBitmap* bitmap, int32_t states)
    : CControlVx(size, listener, tag), bitmap_(bitmap), states_(states) {
    wheelMode_ = kWheelOnOffButton;
}

// Picks one of states_ images for the current value; draw offsets it by that many button heights
// in the strip.
int32_t COnOffButtonVx::currentImage() const {
    return stripImageOf(getCurrentValue(), states_);
}

void COnOffButtonVx::draw(CDrawContext* context) {
    drawStripImage(context, bitmap_.get(), size_, {0, currentImage() * size_.height()},
                   getTransparency());
    drawFace(context, currentImage() > 0);
    CControlVx::draw(context);
}

void COnOffButtonVx::mouse(CDrawContext* context, CPoint&, int32_t) {
    markReported();
    increment_ = decrement_ = false;
    // With fewer than two states there is no step between values, so the click does nothing.
    if (states_ < 2) return;
    const int32_t b = heldButtons(context);
    rightButton_ = (b & kRButton) != 0;
    reset_ = true;
    const int32_t tag = getTag();
    beginGesture(tag);
    // States are step apart: with 3 states, step is 0.5 and the values are 0, 0.5 and 1.
    const float step = 1.0f / float(states_ - 1);
    float v;
    if (b & kLButton) {
        v = getCurrentValue() + step;
        // The 0.99 margin absorbs float error. From 1.0 with step 0.5, v is 1.5, above 1.49, so it
        // wraps to 0; from 0.5, v is 1.0 and stays.
        if (v > step + 0.99f) v = 0;
    } else {
        v = getCurrentValue() - step;
        // The mirror case: from 0 with step 0.5, v is -0.5, below -0.49, so it wraps to 1.
        if (v < 0.01f - step) v = 1;
    }
    setEntryValue(context, 0, v);
    endGesture(tag);
}

}  // namespace vintrel::gui
