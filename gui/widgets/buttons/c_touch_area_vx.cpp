// Command buttons.
#include "gui/widgets/buttons/c_touch_area_vx.h"

#include <algorithm>

namespace vintrel::gui {

namespace {

// Waits between repeats, in idle slices: the first wait is 12, each following one is a slice
// shorter, and from 5 on it stays at 5.
constexpr int32_t kFirstSlices = 12;
constexpr int32_t kFewestSlices = 5;

}  // namespace

CTouchAreaVx::CTouchAreaVx(const CRect& size, CControlListenerVx* listener, int32_t tag,
                           SynthAccess_i* synth, int32_t command, int32_t first, int32_t second,
                           bool repeat)
    : CControlVx(size, listener, tag),
      synth_(synth),
      command_(command),
      first_(first),
      second_(second),
      repeat_(repeat) {}

void CTouchAreaVx::send() {
    // Without an instrument access, a press sends nothing.
    if (synth_) synth_->handleOpcode(command_, first_, second_, nullptr);
}

void CTouchAreaVx::draw(CDrawContext* context) {
    drawFace(context);
    CControlVx::draw(context);
}

bool CTouchAreaVx::hitTest(const CPoint& where) const {
    // The caption box is tested with the same point as the control's own area, so a press on the
    // caption acts like one on the button.
    return CControlVx::hitTest(where) || captionArea_.pointInside(where);
}

// A non-repeating button sends once and returns. A repeating one sends at once, then again after
// each wait while any button is held, with waits of 12, 11, 10 ... and then 5 slices.
void CTouchAreaVx::mouse(CDrawContext* context, CPoint&, int32_t) {
    if (!repeat_) {
        send();
        return;
    }
    int32_t slices = kFirstSlices;
    while (heldButtons(context) & kAnyButton) {
        send();
        idleSlicesWhileHeld(context, slices);
        slices = std::max(slices - 1, kFewestSlices);
    }
}

}  // namespace vintrel::gui
