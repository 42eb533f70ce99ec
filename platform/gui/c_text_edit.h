// CTextEdit: a text field. A click takes the keyboard focus and starts
// editing; typed characters append, backspace removes the last character
// (a whole UTF-8 sequence), return or enter ends the edit and tells the listener,
// and so does losing the focus; escape ends it and restores the text from before.
#pragma once

#include <string>

#include "platform/gui/c_param_display.h"

namespace vintrel::gui {

// Virtual keys the field reacts to, as VST 2 hosts number them.
enum : uint8_t { kVirtualBack = 1, kVirtualReturn = 4, kVirtualEscape = 6, kVirtualEnter = 19 };

class CTextEdit : public CParamDisplay {
public:
    static constexpr size_t kMaxLength = 1024;

    CTextEdit(const CRect& size, CControlListener* listener, int32_t tag,
              const char* text = nullptr, CBitmap* background = nullptr);

    void setText(const char* text);
    const char* getText() const { return text_.c_str(); }
    bool isEditing() const { return editing_; }
    // The field lost the keyboard (a click elsewhere, another window took
    // it): the edit ends and is kept, as Return keeps it.
    void looseFocus();

    void draw(CDrawContext* context) override;
    void mouse(CDrawContext* context, CPoint& where, int32_t buttons = -1) override;
    int32_t onKeyDown(VstKeyCode& key) override;

private:
    void finish(bool keep);

    std::string text_;
    std::string before_;
    bool editing_ = false;
};

}  // namespace vintrel::gui
