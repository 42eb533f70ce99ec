// CTextEdit: a text field. A click takes the keyboard focus and starts
// editing; a click, then or while editing, puts the caret between the two
// characters nearest it as the text is drawn (past the text's end, at the
// end). Typed characters go in at the caret (in place of the selection);
// Backspace and Delete remove the character before or after it (a whole
// UTF-8 sequence) or the selection; the arrows, Home and End move it, with
// Shift extending the selection; Ctrl+A selects the whole text. A key held
// with Ctrl or Alt never types its letter. Return or Enter ends the edit and
// tells the listener, and so does losing the focus; Escape ends it and
// restores the text from before.
#pragma once

#include <algorithm>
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
    // Byte offsets into the text: the caret, and the selection [first, end)
    // (empty when nothing is selected).
    size_t caret() const { return caret_; }
    size_t selectionFirst() const { return std::min(anchor_, caret_); }
    size_t selectionEnd() const { return std::max(anchor_, caret_); }

    void draw(CDrawContext* context) override;
    void mouse(CDrawContext* context, CPoint& where, int32_t buttons = -1) override;
    int32_t onKeyDown(VstKeyCode& key) override;

private:
    // The text as drawn: while editing with the caret's bar in it, a text
    // too long keeping its end, where the typing goes; else its start.
    std::string shownText() const;
    CTextTruncate shownTruncate() const;
    // The caret's place for a click at x.
    size_t caretAt(int32_t x) const;
    void finish(bool keep);
    // The caret moves to `to`; with `extend` the selection's far end stays.
    void moveCaret(size_t to, bool extend);
    bool moveKey(uint8_t virt, bool extend);
    bool typeCharacter(const VstKeyCode& key);
    // Removes the selection, else the character before (or after) the caret.
    void erase(bool forward);
    void insert(char c);
    size_t previousCharacter(size_t at) const;
    size_t nextCharacter(size_t at) const;
    // `shown` is the text as drawn, the caret's bar in it.
    void drawSelection(CDrawContext* context, const std::string& shown);

    std::string text_;
    std::string before_;
    size_t caret_ = 0;
    size_t anchor_ = 0;
    bool editing_ = false;
};

}  // namespace vintrel::gui
