// Text displays' drawing.
#include "platform/gui/c_param_display.h"

#include "platform/gui/c_bitmap.h"

namespace vintrel::gui {

CParamDisplay::CParamDisplay(const CRect& size, CControlListener* listener, int32_t tag,
                             CBitmap* background)
    : CControl(size, listener, tag, background) {}

void CParamDisplay::drawText(CDrawContext* context, const std::string& text,
                             CTextTruncate truncate) {
    if (CBitmap* background = getBackground()) {
        background->draw(context, size_, backOffset_);
    } else if (!getTransparency()) {
        context->setFillColor(backColor_);
        context->fillRect(size_);
    }
    const CColor saved = context->getFontColor();
    context->setFont(fontId_, 0, face_);
    context->setFontColor(fontColor_);
    context->drawString(text, size_, false, align_, truncate);
    context->setFontColor(saved);
}

}  // namespace vintrel::gui
