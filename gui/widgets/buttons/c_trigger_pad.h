// CTriggerPad: a pad that plays the sound behind its tag while pressed, the
// further right the louder, and lights while that sound plays (its value is
// the sound's voice count). CTriggerDropPad also takes pad rows dragged out of
// the pad librarian.
#pragma once

#include <functional>

#include "gui/widgets/base/background_piece.h"
#include "gui/widgets/base/c_control_vx.h"
#include "gui/widgets/base/drop_listener.h"
#include "gui/widgets/base/synth_access.h"

namespace vintrel::gui {

class CTriggerPad : public CControlVx {
public:
    static constexpr int32_t kKey = 60;

    CTriggerPad(const CRect& size, CControlListenerVx* listener, int32_t tag, CBitmap* bitmap,
                SynthAccess_i* synth);

    // The lit image while the value is above 0.0001, else the dark one.
    void draw(CDrawContext* context) override;
    // Plays at the velocity of the press point until the buttons are released.
    void mouse(CDrawContext* context, CPoint& where, int32_t buttons = -1) override;
    // 1 at the left edge up to 127 at the right (and on pads 2 pixels wide or less).
    int32_t velocityAt(int32_t x) const;
    // The dark and lit images, for layout checks.
    CBitmap* getBitmap() const { return bitmap_.get(); }

private:
    void audition(int32_t velocity);

    BitmapRef bitmap_;
    SynthAccess_i* synth_;
};

class CTriggerDropPad : public CTriggerPad, public DropListener {
public:
    using PadDrop = std::function<void(int32_t pad)>;

    using CTriggerPad::CTriggerPad;

    // What loads the librarian's selected row into a pad (the editor's); the
    // pad is this pad's tag counted from the first pad's tag.
    void setPadDrop(int32_t firstPadTag, PadDrop drop) {
        firstPadTag_ = firstPadTag;
        padDrop_ = std::move(drop);
    }
    void drop(CPoint where) override;
    CPoint getPointerLocation(CDrawContext* context) override;
    CRect getViewRect() override { return getViewSize(); }

private:
    int32_t firstPadTag_ = 0;
    PadDrop padDrop_;
};

}  // namespace vintrel::gui
