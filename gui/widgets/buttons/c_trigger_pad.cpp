// Trigger pads: auditions through the instrument's opcode entry.
#include "gui/widgets/buttons/c_trigger_pad.h"

#include <algorithm>

#include "framework/base/parts/note.h"
#include "platform/gui/c_draw_context.h"
#include "platform/gui/input_source.h"

namespace vintrel::gui {

CTriggerPad::CTriggerPad(const CRect& size, CControlListenerVx* listener, int32_t tag,
                         CBitmap* bitmap, SynthAccess_i* synth)
    : CControlVx(size, listener, tag), bitmap_(bitmap), synth_(synth) {
    wheelMode_ = kWheelIgnored;
}

void CTriggerPad::draw(CDrawContext* context) {
    if (bitmap_ && context) {
        const int32_t image = getCurrentValue() > 0.0001f ? 1 : 0;
        bitmap_->draw(context, size_, {0, image * size_.height()});
    }
    CControlVx::draw(context);
}

int32_t CTriggerPad::velocityAt(int32_t x) const {
    const int32_t d = x - size_.left;
    const int32_t c = size_.width() - 2;
    if (c <= 0 || d > c) return 127;
    return std::clamp(d * 127 / c, 1, 127);
}

void CTriggerPad::audition(int32_t velocity) {
    NoteC_c note(kKey, velocity, 0);
    synth_->handleOpcode(kAuditionOpcode, getEntryTag(0), 0, &note);
}

void CTriggerPad::mouse(CDrawContext* context, CPoint& where, int32_t) {
    if (!context || !synth_) return;
    audition(velocityAt(where.x));
    idleWhileHeld(context);
    audition(0);
}

void CTriggerDropPad::drop(CPoint) {
    if (padDrop_) padDrop_(getTag() - firstPadTag_);
}

// The row asking is in its own press loop, whose context sits at the row's
// offset: the frame's pointer is taken into the coordinates of this pad's
// rectangle instead.
CPoint CTriggerDropPad::getPointerLocation(CDrawContext* context) {
    InputSource* input = context ? context->input() : nullptr;
    return input ? frameToLocal(input->pointer()) : CPoint{};
}

}  // namespace vintrel::gui
