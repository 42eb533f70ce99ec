// Rotary knobs, filmstrip knobs and the horizontal filmstrip slider.
#include "gui/widgets/continuous/c_knob_vx.h"

#include <algorithm>
#include <cmath>

#include "framework/base/data/safe_divide.h"

namespace vintrel::gui {

namespace {

// Used to turn degrees into radians and to wrap the start angle into one turn.
constexpr float kTwoPi = 6.283185307f;
// The handle sweeps 300 degrees, 0 at -60 degrees.
constexpr double kHandleSweep = 5.235987755983;
// More than this away from the current value, an angle lies across the dead zone.
constexpr float kDeadZoneJump = 0.7f;

}  // namespace

// A range from 359.99 degrees up makes the knob endless. valuePerRadian_ is 360/(range·2π): for a
// 300-degree knob one radian moves the value by about 0.191, so the 300 degrees cover 0..1.
CKnobVx::CKnobVx(const CRect& size, CControlListenerVx* listener, int32_t tag, CBitmap* background,
                 CBitmap* handle, float rangeDegrees, float startDegrees)
    : CControlVx(size, listener, tag),
      endless_(rangeDegrees >= 359.99f),
      background_(background),
      handle_(handle),
      range_(rangeDegrees),
      valuePerRadian_(safeDivide(360.0f, rangeDegrees * kTwoPi)) {
    // startDegrees in radians plus a fixed offset, brought into 0..2π by adding or subtracting
    // whole turns.
    float start = startDegrees / 360.0f * kTwoPi + 2.618f;
    while (start < 0) start += kTwoPi;
    while (start > kTwoPi) start -= kTwoPi;
    startAngle_ = start;
    wheelMode_ = kWheelKnob;
}

void CKnobVx::setDragScale(float factor) {
    // Scales rather than replaces, so repeated calls compound; each factor is held to 0.01..2.
    dragTravel_ *= std::clamp(factor, 0.01f, 2.0f);
}

float CKnobVx::mouseToValue(CPoint where, bool fine) {
    // Circular drag follows the pointer's angle around the centre; otherwise vertical movement
    // sets the value, slowed when fine is set.
    return circularDrag_ ? angleToValue(where) : dragToValue(where, fine);
}

float CKnobVx::angleToValue(CPoint where) {
    // Offsets are taken from the box centre. Screen y grows downward, so atan2(dx, -dy) is 0
    // straight up and grows clockwise.
    const int32_t dx = where.x - (size_.left + size_.width() / 2);
    const int32_t dy = where.y - (size_.top + size_.height() / 2);
    // At the exact centre there is no angle, so the edited value is kept.
    if (dx == 0 && dy == 0) return shown(getEditedValue());
    const float angle = std::atan2(float(dx), float(-dy));
    const float v = std::clamp((angle + startAngle_) * valuePerRadian_, 0.0f, 1.0f);
    // On a bounded knob, a jump of more than kDeadZoneJump from the current value means the
    // pointer crossed the gap between the ends; the value stays put instead of flipping end to
    // end.
    if (!endless_ && std::fabs(v - getCurrentValue()) > kDeadZoneJump) return getCurrentValue();
    return v;
}

float CKnobVx::dragToValue(CPoint where, bool fine) {
    const float factor = fine ? 10.0f : 1.0f;
    // Upward motion raises the value by 0.5 per dragTravel_ pixels, ten times less with fine. With
    // dragTravel_ 100, 40 pixels up adds 0.2 to the edited value.
    float v =
        float(lastPoint_.y - where.y) / (factor * dragTravel_) * 0.5f + shown(getEditedValue());
    if (!endless_) return std::clamp(v, 0.0f, 1.0f);
    // An endless knob wraps by one turn at either end, so 1.15 becomes 0.15 and -0.1 becomes 0.9.
    if (v > 1) v -= 1;
    if (v < 0) v += 1;
    return v;
}

void CKnobVx::draw(CDrawContext* context) {
    drawBackgroundPiece(context, background_.get(), size_);
    if (handle_ && context) {
        const int32_t w = handle_->getWidth();
        const int32_t h = handle_->getHeight();
        // The handle angle is measured from the left, turning up. Value 0 sits at -60 degrees
        // (lower left), 0.5 straight up, and 1 at 240 degrees (lower right).
        const double o = (double(getCurrentValue()) - 0.2) * kHandleSweep;
        // The handle centre runs on an ellipse inset by half the handle's size, so the handle
        // stays inside the box; the +0.5 rounds to the nearest pixel.
        const int32_t cx =
            size_.left + size_.width() / 2 - int32_t(std::cos(o) * (size_.width() - w) * 0.5 + 0.5);
        const int32_t cy = size_.top + size_.height() / 2 -
                           int32_t(std::sin(o) * (size_.height() - h) * 0.5 + 0.5);
        // The rectangle is centred on the computed point; for odd handle sizes, w/2 and h/2
        // truncate and it comes out a pixel smaller.
        handle_->drawTransparent(context, CRect(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2));
    }
    CControlVx::draw(context);
}

CMIKnob::CMIKnob(const CRect& size, CControlListenerVx* listener, int32_t tag, CBitmap* background,
                 CBitmap* filmstrip, int32_t frameCount, float rangeDegrees, float startDegrees,
                 bool singleColumn)
    : CKnobVx(size, listener, tag, background, filmstrip, rangeDegrees, startDegrees),
      singleColumn_(singleColumn),
      frameCount_(frameCount) {}

int32_t CMIKnob::currentFrame() const {
    if (frameCount_ < 1) return 0;
    // The frame is held to 0..frameCount_-1 even if the strip mapping would give more.
    return std::clamp(stripImageOf(getCurrentValue(), frameCount_), 0, frameCount_ - 1);
}

CPoint CMIKnob::frameOffset(int32_t frame) const {
    if (singleColumn_) return {0, frame * size_.height()};
    // Multi-column strips hold ceil(n/5) frames per column. With 61 frames that is 13 per column,
    // so frame 27 is column 2, row 1.
    const int32_t perColumn = std::max((frameCount_ + 4) / 5, 1);
    return {(frame / perColumn) * size_.width(), (frame % perColumn) * size_.height()};
}

void CMIKnob::draw(CDrawContext* context) {
    // Without a filmstrip or a context, neither the background nor a frame is drawn; only the base
    // drawing remains.
    if (handle_ && context) {
        drawBackgroundPiece(context, background_.get(), size_);
        drawStripImage(context, handle_.get(), size_, frameOffset(currentFrame()),
                       getTransparency());
    }
    CControlVx::draw(context);
}

// Built as an endless single-column filmstrip whose value comes from the pointer's x, with
// circular drag off and the drag mode locked.
AniSliderH::AniSliderH(const CRect& size, CControlListenerVx* listener, int32_t tag,
                       CBitmap* background, CBitmap* filmstrip, int32_t frameCount, int32_t inset)
    : CMIKnob(size, listener, tag, background, filmstrip, frameCount, 360, 0, true), inset_(inset) {
    setCircularDrag(false);
    lockDragMode(true);
}

// The first inset_ pixels give 0. Past them, the value rises linearly over the rest of the width,
// plus one frame's share: with width 110, inset 10 and 10 frames, an offset of 60 gives 50/100 +
// 0.1 = 0.6.
float AniSliderH::mouseToValue(CPoint where, bool) {
    const int32_t d = where.x - size_.left;
    const int32_t span = size_.width() - inset_;
    if (d < inset_ || span <= 0) return 0;
    return float(d - inset_) / float(span) + (frameCount_ > 0 ? 1.0f / float(frameCount_) : 0.0f);
}

}  // namespace vintrel::gui
