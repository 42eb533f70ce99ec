// The label's drawing: background, then the text, fitted to the label.
#include "platform/gui/c_text_label.h"

#include "platform/gui/c_bitmap.h"

namespace vintrel::gui {

CTextLabel::CTextLabel(const CRect& size, const char* text, CBitmap* background)
    : CControl(size, nullptr, -1, background) {
    setText(text);
}

void CTextLabel::setText(const char* text) {
    const std::string next = text ? text : "";
    // Setting the same text again leaves the label clean, so a repeated set costs no redraw; null
    // counts as empty, so null after an empty text is no change either.
    if (next == text_) return;
    text_ = next;
    setDirty(true);
}

void CTextLabel::draw(CDrawContext* context) {
    // A background bitmap wins over the back colour; a transparent label without a bitmap paints
    // nothing under its text.
    if (CBitmap* background = getBackground()) {
        background->draw(context, size_, backOffset_);
    } else if (!getTransparency()) {
        context->setFillColor(backColor_);
        context->fillRect(size_);
    }
    // The context's font colour is put back after the string, so views drawn later in the same
    // pass start from the colour they found.
    const CColor saved = context->getFontColor();
    context->setFont(fontId_);
    context->setFontColor(fontColor_);
    context->drawString(text_, size_, false, align_, kTruncateEnd);
    context->setFontColor(saved);
    setDirty(false);
}

}  // namespace vintrel::gui
