// Handle sliders and coloured bar sliders.
#include "gui/widgets/continuous/c_slider_vx.h"

#include <algorithm>

namespace vintrel::gui {

// The handle and background are kept only as a pair. If either is missing, both stay null and draw
// adds nothing to the base drawing. Wider than tall means horizontal.
CSliderVx::CSliderVx(const CRect& track, const CRect& size, CControlListenerVx* listener,
                     int32_t tag, CBitmap* handle, CBitmap* background)
    : CControlVx(size, listener, tag),
      track_(track),
      handle_(handle && background ? handle : nullptr),
      background_(handle && background ? background : nullptr),
      horizontal_(size.width() > size.height()) {
    wheelMode_ = kWheelSlider;
}

float CSliderVx::mouseToValue(CPoint where, bool fine) {
    // Movement to the right or upwards raises the value, at 0.006 a pixel: 20 pixels to the right
    // adds 0.12. The result is kept within 0..1.
    const int32_t movement = horizontal_ ? where.x - lastPoint_.x : lastPoint_.y - where.y;
    const float v = shown(getEditedValue()) + float(movement) * (fine ? 0.0006f : 0.006f);
    return std::clamp(v, 0.0f, 1.0f);
}

// A horizontal handle sits at the top and runs from the left edge until its right side meets the
// box's. A vertical one rests on the bottom at 0 and reaches the top at 1: height 100 with a
// 20-pixel handle puts it 40 pixels above its lowest place at v 0.5. No handle counts as 0 by 0.
CPoint CSliderVx::handlePosition(float v) const {
    const int32_t w = handle_ ? handle_->getWidth() : 0;
    const int32_t h = handle_ ? handle_->getHeight() : 0;
    if (horizontal_) return {size_.left + int32_t(float(size_.width() - w) * v), size_.top};
    return {size_.left, size_.bottom - h - int32_t(float(size_.height() - h) * v)};
}

namespace {

// The slot the handle runs in: dark with a lighter rim.
constexpr CColor kGroove{12, 13, 15, 255};
constexpr CColor kGrooveRim{74, 78, 86, 255};
constexpr int32_t kGrooveWidth = 4;

}  // namespace

// The handle travels over the whole box, beyond the track piece at both
// ends; the slot runs the box's whole length, so every pixel a press reaches
// shows the slider.
void CSliderVx::drawGroove(CDrawContext* context) const {
    CRect slot = size_;
    if (horizontal_) {
        // The slot is centred across the box: a horizontal box from 0 to 20 gets rows 8 to 12.
        slot.top = (size_.top + size_.bottom - kGrooveWidth) / 2;
        slot.bottom = slot.top + kGrooveWidth;
    } else {
        slot.left = (size_.left + size_.right - kGrooveWidth) / 2;
        slot.right = slot.left + kGrooveWidth;
    }
    context->setFillColor(kGroove);
    context->setFrameColor(kGrooveRim);
    context->drawRect(slot, kDrawFilledAndStroked);
}

// Drawing goes background piece under the track, then the slot and the face, and the handle last
// so it lies over them at the current value.
void CSliderVx::draw(CDrawContext* context) {
    if (handle_ && context) {
        drawBackgroundPiece(context, background_.get(), track_);
        drawGroove(context);
        drawFace(context);
        const CPoint at = handlePosition(getCurrentValue());
        handle_->drawTransparent(context, CRect(at, handle_->getWidth(), handle_->getHeight()));
    }
    CControlVx::draw(context);
}

void CSliderVx::setViewSize(const CRect& size, bool invalidate) {
    // Only the track piece moves with the box's corner; its size stays.
    track_.offset(size.left - size_.left, size.top - size_.top);
    CControlVx::setViewSize(size, invalidate);
}

CSliderRect::CSliderRect(const CRect& size, int32_t border, CControlListenerVx* listener,
                         int32_t tag, CBitmap* background)
    : CControlVx(size, listener, tag),
      bar_(size),
      border_(border),
      background_(background),
      horizontal_(size.width() > size.height()) {
    wheelMode_ = kWheelSlider;
}

// The value is measured from the bar's centre over a span of at least 80 pixels and is not clamped
// here. A 40-pixel bar spans 80, so its left edge gives 0.25 and its right edge 0.75; a 200-pixel
// bar runs from 0 to 1 edge to edge. Vertical bars read upwards.
float CSliderRect::pointToValue(CPoint where) {
    if (horizontal_) {
        const int32_t w = bar_.width(), span = std::max(w, 80);
        return float(span / 2 + where.x - w / 2 - bar_.left) / float(span);
    }
    const int32_t h = bar_.height(), span = std::max(h, 80);
    return 1.0f - float(span / 2 + where.y - h / 2 - bar_.top) / float(span);
}

CRect CSliderRect::barAt(float v) const {
    const int32_t b = border_;
    if (horizontal_) {
        // The fill length is the inner length times v, truncated. The min and max keep the rect
        // ordered whichever of border and length is larger.
        const int32_t d = int32_t(float(bar_.width() - 2 * b) * v);
        if (d == 0) return {};
        return {std::min(bar_.left + b, bar_.left + d), bar_.top + b,
                std::max(bar_.left + b, bar_.left + d), bar_.bottom - b};
    }
    // Vertical bars fill upwards from the bottom border.
    const int32_t d = int32_t(float(bar_.height() - 2 * b) * v);
    if (d == 0) return {};
    // With height 100, border 4 and v 0.5, the length is 46, filling from 4 pixels above the
    // bottom up to 50 above it.
    return {bar_.left + b, bar_.bottom - b - d, bar_.right - b, bar_.bottom - b};
}

CColor CSliderRect::colorAt(float v) const {
    auto mix = [v](uint8_t zero, uint8_t one) {
        // Each channel blends linearly from the 0 colour to the 1 colour and is clamped to a byte;
        // alpha is always opaque. With the defaults, v 0.5 blends 80 and 255 to 167.
        return uint8_t(std::clamp(int32_t((1 - v) * zero + v * one), 0, 255));
    };
    return {mix(atZero_.red, atOne_.red), mix(atZero_.green, atOne_.green),
            mix(atZero_.blue, atOne_.blue), 255};
}

void CSliderRect::draw(CDrawContext* context) {
    if (context) {
        drawBackgroundPiece(context, background_.get(), bar_);
        const float v = getCurrentValue();
        const CRect filled = barAt(v);
        // An empty fill draws nothing, which leaves the background piece bare at 0.
        if (!filled.isEmpty()) {
            context->setFillColor(colorAt(v));
            context->fillRect(filled);
        }
    }
    CControlVx::draw(context);
}

void CSliderRect::setViewSize(const CRect& size, bool invalidate) {
    // Unlike the handle slider's track, the bar both moves and takes the new width and height; the
    // orientation stays as built.
    bar_.offset(size.left - size_.left, size.top - size_.top);
    bar_.right = bar_.left + size.width();
    bar_.bottom = bar_.top + size.height();
    CControlVx::setViewSize(size, invalidate);
}

}  // namespace vintrel::gui
