// Editing a text field with the host's keys.
#include "platform/gui/c_text_edit.h"

#include <cstdlib>
#include <vector>

#include "platform/gui/text_painter.h"

namespace vintrel::gui {

namespace {

using vst2::VKEY_BACK;
using vst2::VKEY_DELETE;
using vst2::VKEY_DOWN;
using vst2::VKEY_END;
using vst2::VKEY_ENTER;
using vst2::VKEY_ESCAPE;
using vst2::VKEY_HOME;
using vst2::VKEY_LEFT;
using vst2::VKEY_RETURN;
using vst2::VKEY_RIGHT;
using vst2::VKEY_UP;

// A key held with Ctrl or Alt is a command, never text; hosts report Ctrl
// as either of the first two.
constexpr uint8_t kCommandKeys =
    vst2::MODIFIER_CONTROL | vst2::MODIFIER_COMMAND | vst2::MODIFIER_ALTERNATE;

// Laid over the selected characters, translucent on any back colour.
constexpr CColor kSelectionColour{90, 140, 255, 110};

// Drawn at the caret while the field is edited.
constexpr char kCaretBar = '|';

bool isContinuation(char c) {
    return (uint8_t(c) & 0xC0) == 0x80;
}

}  // namespace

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
    caret_ = anchor_ = text_.size();
    setDirty(true);
}

std::string CTextEdit::shownText() const {
    return editing_ ? text_.substr(0, caret_) + kCaretBar + text_.substr(caret_) : text_;
}

CTextTruncate CTextEdit::shownTruncate() const {
    return editing_ ? kTruncateStart : kTruncateEnd;
}

// While typing, the end of a long text, where the typing goes, stays in view.
void CTextEdit::draw(CDrawContext* context) {
    const std::string shown = shownText();
    drawText(context, shown, shownTruncate());
    if (editing_) drawSelection(context, shown);
    setDirty(false);
}

// The caret's bar stands in the drawn text at the caret; the selection covers
// the characters on either side of it, never the bar.
void CTextEdit::drawSelection(CDrawContext* context, const std::string& shown) {
    const size_t first = selectionFirst();
    const size_t end = selectionEnd();
    if (first == end || !context) return;
    const size_t shownFirst = caret_ == first ? first + 1 : first;
    const size_t shownEnd = caret_ == first ? end + 1 : end;
    context->setFont(getFont(), 0, getTxtFace());
    const int32_t width = context->getStringWidth(shown);
    const CRect area = textArea();
    int32_t left = area.left;
    if (getHoriAlign() == kCenterText) left += (area.width() - width) / 2;
    // A text wider than the field shows its end, as the caret's text is drawn.
    if (getHoriAlign() == kRightText || width > area.width()) left = area.right - width;
    CRect band{left + context->getStringWidth(shown.substr(0, shownFirst)), size_.top + 1,
               left + context->getStringWidth(shown.substr(0, shownEnd)), size_.bottom - 1};
    band.bound(area);
    context->setFillColor(kSelectionColour);
    context->fillRect(band);
}

// Measured on the text as it is drawn now: the click lands on what the
// musician sees, the caret's bar and a shortened text's "…" included.
size_t CTextEdit::caretAt(int32_t x) const {
    const std::vector<TextStop> stops = TextPainter::stops(
        shownText(), {getFont(), 0, getTxtFace()}, textArea(), getHoriAlign(), shownTruncate());
    if (stops.empty() || x >= stops.back().x) return text_.size();
    const auto nearest = std::min_element(stops.begin(), stops.end(), [x](auto& a, auto& b) {
        return std::abs(a.x - x) < std::abs(b.x - x);
    });
    // Past the caret's bar, the drawn text runs one byte ahead of the text.
    const size_t offset = nearest->offset;
    return std::min(editing_ && offset > caret_ ? offset - 1 : offset, text_.size());
}

void CTextEdit::mouse(CDrawContext*, CPoint& where, int32_t) {
    const size_t at = caretAt(where.x);
    if (!editing_) {
        takeFocus();
        before_ = text_;
        editing_ = true;
    }
    caret_ = anchor_ = at;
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

size_t CTextEdit::previousCharacter(size_t at) const {
    if (at == 0) return 0;
    --at;
    while (at > 0 && isContinuation(text_[at])) --at;
    return at;
}

size_t CTextEdit::nextCharacter(size_t at) const {
    if (at >= text_.size()) return text_.size();
    ++at;
    while (at < text_.size() && isContinuation(text_[at])) ++at;
    return at;
}

void CTextEdit::moveCaret(size_t to, bool extend) {
    caret_ = std::min(to, text_.size());
    if (!extend) anchor_ = caret_;
}

// Without Shift, Left and Right first close a selection at its own edge.
bool CTextEdit::moveKey(uint8_t virt, bool extend) {
    const bool selected = selectionFirst() != selectionEnd();
    switch (virt) {
        case VKEY_LEFT:
            moveCaret(selected && !extend ? selectionFirst() : previousCharacter(caret_), extend);
            return true;
        case VKEY_RIGHT:
            moveCaret(selected && !extend ? selectionEnd() : nextCharacter(caret_), extend);
            return true;
        case VKEY_HOME:
        case VKEY_UP:
            moveCaret(0, extend);
            return true;
        case VKEY_END:
        case VKEY_DOWN:
            moveCaret(text_.size(), extend);
            return true;
        default:
            return false;
    }
}

void CTextEdit::erase(bool forward) {
    size_t first = selectionFirst();
    size_t end = selectionEnd();
    if (first == end) {
        first = forward ? caret_ : previousCharacter(caret_);
        end = forward ? nextCharacter(caret_) : caret_;
    }
    text_.erase(first, end - first);
    caret_ = anchor_ = first;
}

void CTextEdit::insert(char c) {
    if (selectionFirst() != selectionEnd()) erase(false);
    if (text_.size() >= kMaxLength) return;
    text_.insert(caret_, 1, c);
    caret_ = anchor_ = caret_ + 1;
}

// Ctrl+A selects the whole text; no other key held with Ctrl or Alt types.
bool CTextEdit::typeCharacter(const VstKeyCode& key) {
    if (key.modifier & kCommandKeys) {
        const bool withAlt = (key.modifier & vst2::MODIFIER_ALTERNATE) != 0;
        if (withAlt || (key.character != 'a' && key.character != 'A')) return false;
        anchor_ = 0;
        caret_ = text_.size();
        return true;
    }
    if (key.character < 0x20 || key.character >= 0x7F) return false;
    insert(char(key.character));
    return true;
}

int32_t CTextEdit::onKeyDown(VstKeyCode& key) {
    if (!editing_) return -1;
    switch (key.virt) {
        case VKEY_RETURN:
        case VKEY_ENTER:
            finish(true);
            break;
        case VKEY_ESCAPE:
            finish(false);
            break;
        case VKEY_BACK:
        case VKEY_DELETE:
            erase(key.virt == VKEY_DELETE);
            break;
        default:
            // The space bar comes as a virtual key with its character.
            if (!moveKey(key.virt, (key.modifier & vst2::MODIFIER_SHIFT) != 0) &&
                !typeCharacter(key)) {
                return -1;
            }
    }
    setDirty(true);
    return 1;
}

}  // namespace vintrel::gui
