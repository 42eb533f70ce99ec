// One row of a list: its state, its clicks and its wheel.
#include "gui/widgets/lists/browser_item_i.h"

#include "gui/widgets/lists/browser_container_i.h"
#include "platform/gui/c_frame.h"

namespace GUI {

BrowserItem_i::BrowserItem_i(BrowserContainer_i* container, int32_t index, int32_t x, int32_t y,
                             int32_t width, int32_t height, CControlListenerVx* listener,
                             int32_t tag)
    : CControlVx(CRect(x, y, x + width, y + height), listener, tag),
      index_(index),
      container_(container) {
    setHoverTracking(false);
}

void BrowserItem_i::moveTo(int32_t x, int32_t y) {
    const CRect moved(x, y, x + getWidth(), y + getHeight());
    setViewSize(moved, false);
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
    colors_[0] = first;
    colors_[1] = second;
    colors_[2] = third;
    colors_[3] = fourth;
    setDirty(true);
}

uint32_t BrowserItem_i::now() const {
    CFrame* frame = getFrame();
    return frame ? frame->input().nowMs() : 0;
}

void BrowserItem_i::mouse(CDrawContext* context, CPoint&, int32_t buttons) {
    BrowserContainer_i* list = container_;
    if (!list) return;
    if (buttons == -1) buttons = context ? context->getMouseButtons() : 0;
    list->takeFocus();
    const int32_t index = index_;
    if (buttons & kLButton) {
        bool doubleClick = false;
        if (buttons == kLButton) {
            const uint32_t clickMs = now();
            doubleClick = clickMs - lastClickMs_ < kDoubleClickMs;
            lastClickMs_ = clickMs;
        }
        list->clickItem(index, buttons);
        if (doubleClick) list->doubleClickItem(index, buttons);
    } else if (buttons & kRButton) {
        list->rightClickItem(index, buttons);
    }
}

bool BrowserItem_i::onWheel(CDrawContext* context, const CPoint& where, float distance) {
    if (container_) container_->onWheel(context, where, distance);
    return false;
}

}  // namespace GUI
