// The stepping text field.
#include "gui/widgets/continuous/c_plus_minus_display.h"

namespace vintrel::gui {

CPlusMinusDisplay::CPlusMinusDisplay(const CRect& size, CControlListenerVx* listener, int32_t tag,
                                     const CRect& textRect, const CRect& plusRect,
                                     const CRect& minusRect, CBitmap* background, int32_t fontId,
                                     CColor fontColor)
    : CControlVx(size, listener, tag),
      text_(textRect),
      plus_(plusRect),
      minus_(minusRect),
      background_(background),
      fontId_(fontId) {
    wheelMode_ = kWheelPlusMinus;
    labelText_ = true;
    color_ = fontColor;
}

// A press inside the plus or minus area only sets the matching step flag and returns the current
// value unchanged, so the press itself does not move the value. Plus is tested first, so it wins
// where the areas overlap. Elsewhere the value moves by the rise since the last poll at 0.004 a
// pixel: a 10-pixel rise adds 0.04, or 0.004 when fine.
float CPlusMinusDisplay::mouseToValue(CPoint where, bool fine) {
    // Both flags are cleared on every poll, so each poll decides again which step, if any, is
    // requested.
    increment_ = decrement_ = false;
    if (plus_.pointInsideInclusive(where)) {
        increment_ = true;
        return shown(getCurrentValue());
    }
    if (minus_.pointInsideInclusive(where)) {
        decrement_ = true;
        return shown(getCurrentValue());
    }
    return shown(getEditedValue()) + float(lastPoint_.y - where.y) * (fine ? 0.0004f : 0.004f);
}

void CPlusMinusDisplay::draw(CDrawContext* context) {
    if (context) {
        drawBackgroundPiece(context, background_.get(), text_);
        context->setFontColor(color_);
        context->setFont(fontId_);
        context->drawString(displayText_, text_, false, kCenterText);
        drawStepMark(context, minus_, false, face_, color_);
        drawStepMark(context, plus_, true, face_, color_);
    }
    CControlVx::draw(context);
}

// The three areas follow the box's top-left corner by the offset from the old size_, taken before
// the base call runs. A change of width or height leaves their sizes as they were.
void CPlusMinusDisplay::setViewSize(const CRect& size, bool invalidate) {
    const int32_t dx = size.left - size_.left, dy = size.top - size_.top;
    text_.offset(dx, dy);
    plus_.offset(dx, dy);
    minus_.offset(dx, dy);
    CControlVx::setViewSize(size, invalidate);
}

}  // namespace vintrel::gui
