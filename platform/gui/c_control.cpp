// Control values and the gesture calls that reach the frame.
#include "platform/gui/c_control.h"

#include "platform/gui/c_frame.h"

namespace vintrel::gui {

CControl::CControl(const CRect& size, CControlListener* listener, int32_t tag, CBitmap* background)
    : CView(size), listener_(listener), tag_(tag) {
    if (background) setBackground(background);
}

void CControl::bounceValue() {
    // The min check runs second, so if min exceeds max the value ends at min. For example, with
    // min 2 and max 1, a value of 5 becomes 1 and then 2.
    if (value_ > max_) value_ = max_;
    if (value_ < min_) value_ = min_;
}

bool CControl::isDirty() const {
    // oldValue_ starts at 1 and value_ at 0, so a new control counts as dirty until
    // setDirty(false) is first called.
    return CView::isDirty() || value_ != oldValue_;
}

void CControl::setDirty(bool dirty) {
    CView::setDirty(dirty);
    // Clearing the flag records the current value as the one drawn.
    if (!dirty) oldValue_ = value_;
}

void CControl::beginEdit() {
    // A control not yet in a frame reports nothing.
    if (CFrame* frame = getFrame()) frame->beginEdit(tag_);
}

void CControl::endEdit() {
    if (CFrame* frame = getFrame()) frame->endEdit(tag_);
}

void CControl::doIdleStuff() {
    if (CFrame* frame = getFrame()) frame->doIdleStuff();
}

}  // namespace vintrel::gui
