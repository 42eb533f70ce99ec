// Text displays' drawing.
#include "platform/gui/c_param_display.h"

#include "platform/gui/c_bitmap.h"

namespace vintrel::gui {

CParamDisplay::CParamDisplay(const CRect& size, CControlListener* listener, int32_t tag,
                             CBitmap* background)
    : CControl(size, listener, tag, background) {}

void CParamDisplay::drawText(CDrawContext* context, const std::string& text,
                             CTextTruncate truncate) {
    // The background bitmap's piece, taken at backOffset_, comes first; the back colour is filled
    // only when there is no bitmap and the display is opaque.
    if (CBitmap* background = getBackground()) {
        background->draw(context, size_, backOffset_);
    } else if (!getTransparency()) {
        context->setFillColor(backColor_);
        context->fillRect(size_);
    }
    if (showsFieldBox()) {
        context->setFillColor(boxFill_);
        context->setFrameColor(boxRim_);
        context->drawRect(size_, kDrawFilledAndStroked);
    }
    // The context's font colour is put back afterwards, so later drawing on the same context keeps
    // its colour.
    const CColor saved = context->getFontColor();
    context->setFont(fontId_, 0, face_);
    context->setFontColor(fontColor_);
    context->drawString(text, textArea(), false, align_, truncate);
    context->setFontColor(saved);
}

CRect CParamDisplay::textArea() const {
    constexpr int32_t kClearOfRim = 2;
    // The shift moves both edges, so the area keeps its height: top 10, bottom 30 and shift 3 give
    // 13 to 33.
    const int32_t top = size_.top + textShift_, bottom = size_.bottom + textShift_;
    if (!showsFieldBox()) return {size_.left, top, size_.right, bottom};
    // Inset 2 pixels on each side: left 0 and right 100 become 2 and 98.
    return {size_.left + kClearOfRim, top, size_.right - kClearOfRim, bottom};
}

}  // namespace vintrel::gui
