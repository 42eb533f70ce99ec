// Labels.
#include "gui/widgets/displays/c_label_vx.h"

namespace vintrel::gui {

CLabelVx::CLabelVx(const CRect& size, CControlListenerVx* listener, int32_t tag,
                   CBitmap* background, int32_t fontId, CColor color, CHoriTxtAlign align)
    : CControlVx(size, listener, tag), background_(background), fontId_(fontId), align_(align) {
    labelText_ = true;
    color_ = color;
    setMouseEnabled(false);
}

void CLabelVx::draw(CDrawContext* context) {
    if (context) {
        drawBackgroundPiece(context, background_.get(), size_);
        // The context's font colour is put back afterwards, so drawing that follows keeps its own
        // colour.
        const CColor saved = context->getFontColor();
        context->setFontColor(color_);
        context->setFont(fontId_);
        context->drawString(displayText_, size_, false, align_, kTruncateEnd);
        context->setFontColor(saved);
    }
    CControlVx::draw(context);
}

void CLabelVx::mouse(CDrawContext* context, CPoint&, int32_t) {
    // The click sets entry 0 to one minus the edited value: 0 becomes 1, and 0.3 becomes 0.7.
    if (getMouseEnabled()) setEntryValue(context, 0, 1 - getEditedValue());
}

}  // namespace vintrel::gui
