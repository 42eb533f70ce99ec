// Editing a text field with the host's keys.
#include "platform/gui/c_text_edit.h"

namespace vintrel::gui {

CTextEdit::CTextEdit(const CRect& size, CControlListener* listener, int32_t tag, const char* text,
                     CBitmap* background)
    : CParamDisplay(size, listener, tag, background) {
    setText(text);
    setWantsFocus(true);
}

void CTextEdit::setText(const char* text) {
    std::string next = text ? text : "";
    if (next.size() > kMaxLength) next.resize(kMaxLength);
    if (next == text_) return;
    text_ = std::move(next);
    setDirty(true);
}

// While typing, the end of a long text, where the typing goes, stays in view.
void CTextEdit::draw(CDrawContext* context) {
    if (editing_)
        drawText(context, text_ + "|", kTruncateStart);
    else
        drawText(context, text_);
    setDirty(false);
}

void CTextEdit::mouse(CDrawContext*, CPoint&, int32_t) {
    if (editing_) return;
    takeFocus();
    before_ = text_;
    editing_ = true;
    setDirty(true);
}

void CTextEdit::finish(bool keep) {
    editing_ = false;
    if (!keep) text_ = before_;
    setDirty(true);
    if (keep && listener_) listener_->valueChanged(nullptr, this);
}

void CTextEdit::looseFocus() {
    if (editing_) finish(true);
}

int32_t CTextEdit::onKeyDown(VstKeyCode& key) {
    if (!editing_) return -1;
    if (key.virt == kVirtualReturn || key.virt == kVirtualEnter) {
        finish(true);
    } else if (key.virt == kVirtualEscape) {
        finish(false);
    } else if (key.virt == kVirtualBack) {
        while (!text_.empty() && (uint8_t(text_.back()) & 0xC0) == 0x80) text_.pop_back();
        if (!text_.empty()) text_.pop_back();
    } else if (key.character >= 0x20 && key.character < 0x7F && text_.size() < kMaxLength) {
        text_.push_back(char(key.character));
    } else {
        return -1;
    }
    setDirty(true);
    return 1;
}

}  // namespace vintrel::gui
