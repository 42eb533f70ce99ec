// One row of a list: its state, its clicks and its wheel.
#include "gui/widgets/lists/browser_item_i.h"

#include "gui/widgets/lists/browser_container_i.h"
#include "platform/gui/c_draw_context.h"
#include "platform/gui/c_frame.h"

namespace GUI {

namespace {

// Font sizes for a plain name and a selected name.
constexpr int32_t kNameSize = 9;
constexpr int32_t kSelectedNameSize = 11;
// Pixels from the row's left edge to the name.
constexpr int32_t kNameInset = 5;
constexpr int32_t kNameDrop = 1;

}  // namespace

BrowserItem_i::BrowserItem_i(BrowserContainer_i* container, int32_t index, int32_t x, int32_t y,
                             int32_t width, int32_t height, CControlListenerVx* listener,
                             int32_t tag)
    : CControlVx(CRect(x, y, x + width, y + height), listener, tag),
      index_(index),
      container_(container) {
    // Rows stay out of the editor's hover pass.
    setHoverTracking(false);
}

void BrowserItem_i::moveTo(int32_t x, int32_t y) {
    const CRect moved(x, y, x + getWidth(), y + getHeight());
    setViewSize(moved, false);
    // The mouseable area is moved with the view, so clicks follow the row to its new place.
    setMouseableArea(moved);
    setDirty(true);
}

void BrowserItem_i::setName(const std::string& name) {
    name_ = name;
    setDirty(true);
}

void BrowserItem_i::select() {
    selected_ = true;
    setDirty(true);
}

void BrowserItem_i::deselect() {
    selected_ = false;
    setDirty(true);
}

void BrowserItem_i::toggleSelection() {
    selected_ = !selected_;
    setDirty(true);
}

void BrowserItem_i::setColors(CColor first, CColor second, CColor third, CColor fourth) {
    // nameLook uses colour 1 for a plain row and colour 3 for a selected row.
    colors_[0] = first;
    colors_[1] = second;
    colors_[2] = third;
    colors_[3] = fourth;
    setDirty(true);
}

BrowserItem_i::NameLook BrowserItem_i::nameLook() const {
    CRect area = getViewSize();
    area.left += kNameInset;
    // The name in the smaller size, whose ink the font puts in the row's
    // upper rows, stands a pixel lower: its tallest letters two pixels clear
    // of the row's top (the list's edge, for the first row), as the larger
    // size's are.
    if (!selected_) area.offset(0, kNameDrop);
    return {area,
            {kNormalFontVerySmall, selected_ ? kSelectedNameSize : kNameSize, kBoldFace},
            getColor(selected_ ? 3 : 1)};
}

void BrowserItem_i::drawName(CDrawContext* context) const {
    const NameLook look = nameLook();
    // The context's font and colour are saved here and restored after drawing, so the container's
    // later drawing is unaffected.
    const int32_t font = context->getFont();
    const int32_t size = context->getFontSize();
    const int32_t style = context->getFontStyle();
    const CColor colour = context->getFontColor();
    context->setFont(look.font.fontId, look.font.size, look.font.style);
    context->setFontColor(look.colour);
    context->drawString(getName(), look.area, false, kLeftText);
    context->setFont(font, size, style);
    context->setFontColor(colour);
}

uint32_t BrowserItem_i::now() const {
    CFrame* frame = getFrame();
    // Without a frame the clock reads 0.
    return frame ? frame->input().nowMs() : 0;
}

void BrowserItem_i::mouse(CDrawContext* context, CPoint&, int32_t buttons) {
    BrowserContainer_i* list = container_;
    if (!list) return;
    // The default of -1 means the buttons are read from the context, or taken as 0 without one.
    if (buttons == -1) buttons = context ? context->getMouseButtons() : 0;
    list->takeFocus();
    // The index is copied before any call into the list, since a hook may free this row.
    const int32_t index = index_;
    if (buttons & kLButton) {
        bool doubleClick = false;
        // Only a plain left click counts towards a double click; a click with modifiers neither
        // counts nor moves lastClickMs_.
        if (buttons == kLButton) {
            const uint32_t clickMs = now();
            // Unsigned subtraction keeps the difference correct across a clock wrap.
            doubleClick = clickMs - lastClickMs_ < kDoubleClickMs;
            lastClickMs_ = clickMs;
        }
        list->clickItem(index, buttons);
        // The double-click hook runs after the second click has already made its selection.
        if (doubleClick) list->doubleClickItem(index, buttons);
    } else if (buttons & kRButton) {
        list->rightClickItem(index, buttons);
    }
}

bool BrowserItem_i::onWheel(CDrawContext* context, const CPoint& where, float distance) {
    // The wheel moves the whole list, whichever row is under the pointer.
    if (container_) container_->onWheel(context, where, distance);
    return false;
}

}  // namespace GUI
