// The list base: rows, layout, wheel steps and the click selection.
#include "gui/widgets/lists/browser_container_i.h"

#include <algorithm>
#include <cmath>

#include "gui/widgets/lists/browser_item_i.h"
#include "gui/widgets/lists/browser_scroll_bar.h"

namespace GUI {

struct BrowserContainer_i::HookScope {
    // Each scope adds one to hooksRunning_ and takes one away when it ends; deleteItems and
    // freeRetiredItems read that count. Copying is deleted so that the count stays balanced.
    explicit HookScope(BrowserContainer_i& list) : list_(list) { ++list_.hooksRunning_; }
    ~HookScope() { --list_.hooksRunning_; }
    HookScope(const HookScope&) = delete;
    HookScope& operator=(const HookScope&) = delete;
    BrowserContainer_i& list_;
};

BrowserContainer_i::BrowserContainer_i(int32_t x, int32_t y, int32_t width, int32_t height,
                                       CFrame* frame, CBitmap* background,
                                       CControlListenerVx* listener, int32_t tag)
    : CModulFrameVx(x, y, width, height, frame, background, "BrowserContainer"),
      listener_(listener),
      tag_(tag) {
    // The bar runs the full height along the right edge and shares the list's listener and tag.
    scrollBar_ =
        new VScrollBar_c(this, width - kScrollBarWidth, 0, kScrollBarWidth, height, listener, tag);
    addView(scrollBar_);
    if (!background) setTransparency(true);
    setWantsFocus(true);
}

BrowserContainer_i::~BrowserContainer_i() {
    freeRetiredItems();
    for (BrowserItem_i* item : items_)
        if (!isChild(item)) item->forget();
}

void BrowserContainer_i::setScrollBarColor(CColor color) {
    scrollBar_->setBarColor(color);
}

BrowserItem_i* BrowserContainer_i::getItem(int32_t index) const {
    // Any index out of range, including an anchor of -1, gives nullptr.
    return index >= 0 && index < getItemCount() ? items_[size_t(index)] : nullptr;
}

void BrowserContainer_i::appendItem(BrowserItem_i* item) {
    if (!item) return;
    items_.push_back(item);
    addView(item);
}

void BrowserContainer_i::selectItem(int32_t index) {
    BrowserItem_i* item = getItem(index);
    if (!item || item->isSelected()) return;
    if (!multipleSelection_) {
        // In single selection, only the anchor row is deselected, as it is the only selected row.
        if (BrowserItem_i* anchor = getItem(anchor_)) anchor->deselect();
        selection_.clear();
    }
    selection_.insert(index);
    item->select();
    anchor_ = index;
}

void BrowserContainer_i::deselectItem(int32_t index) {
    BrowserItem_i* item = getItem(index);
    if (!item || !item->isSelected()) return;
    item->deselect();
    // In single selection, the set holds at most this row, so it is emptied.
    if (multipleSelection_)
        selection_.erase(index);
    else
        selection_.clear();
    anchor_ = -1;
}

void BrowserContainer_i::clearSelection() {
    for (BrowserItem_i* item : items_) item->deselect();
    selection_.clear();
    anchor_ = -1;
}

void BrowserContainer_i::resetSelection() {
    // The flag is cleared before clearSelection so that the list is back in single mode.
    multipleSelection_ = false;
    selection_.clear();
    clearSelection();
}

void BrowserContainer_i::deleteItems() {
    for (BrowserItem_i* item : items_) {
        removeView(item, false);
        // Inside a hook, the row is kept in retired_ instead of being forgotten at once.
        if (hooksRunning_ > 0)
            retired_.push_back(item);
        else
            item->forget();
    }
    items_.clear();
    anchor_ = -1;
    selection_.clear();
    setDirty(true);
}

void BrowserContainer_i::freeRetiredItems() {
    if (hooksRunning_ > 0) return;
    std::vector<BrowserItem_i*> retired;
    // Swapping empties retired_ before any row is forgotten, so a nested call sees nothing left to
    // free.
    retired.swap(retired_);
    for (BrowserItem_i* item : retired) item->forget();
}

void BrowserContainer_i::draw(CDrawContext* context) {
    // Drawing happens outside the click hooks, so retired rows can be freed here.
    freeRetiredItems();
    CModulFrameVx::draw(context);
}

void BrowserContainer_i::drawRect(CDrawContext* context, const CRect& update) {
    freeRetiredItems();
    CModulFrameVx::drawRect(context, update);
}

void BrowserContainer_i::layoutItems() {
    const int32_t viewHeight = getHeight();
    for (size_t i = 0; i < items_.size(); ++i) {
        BrowserItem_i* item = items_[i];
        if (item->isVacant()) break;
        // Row i's top is i*13 plus the offset. With an offset of -26, row 2 sits at 0 and rows 0
        // and 1 (at -26 and -13) are not shown.
        const int64_t top = int64_t(i) * kRowHeight + scrollOffset_;
        // Clamping to half the int range keeps y plus the row height from overflowing.
        const int32_t y = int32_t(std::clamp<int64_t>(top, INT32_MIN / 2, INT32_MAX / 2));
        item->moveTo(item->getViewSize().left, y);
        // Every row is detached and only rows whose top lies in the view are re-added; rows after
        // a vacant one keep their old place.
        removeView(item, false);
        if (top >= 0 && top < viewHeight) addView(item);
    }
    scrollBar_->followOffset();
    scrollBar_->setDirty(true);
}

bool BrowserContainer_i::onWheel(CDrawContext*, const CPoint&, float distance) {
    if (!std::isfinite(distance)) return false;
    const double d = std::clamp(double(distance), -1000.0, 1000.0);
    const bool up = d > 0;
    // For a distance of 1.0, k is trunc(4.5) = 4. For -1.0, k is trunc(|-4.5|) = 4.
    const int32_t k =
        up ? int32_t(std::trunc(4 * d + 0.5)) : int32_t(std::trunc(std::fabs(4 * d - 0.5)));
    // The loop runs k+1 steps (five in both examples) and stops early once a step leaves the
    // offset unchanged at an end.
    for (int32_t i = 0; i <= k; ++i) {
        const int32_t before = scrollOffset_;
        up ? scrollBar_->stepUp() : scrollBar_->stepDown();
        if (scrollOffset_ == before) break;
    }
    return false;
}

void BrowserContainer_i::clickItem(int32_t index, int32_t buttons) {
    BrowserItem_i* item = getItem(index);
    if (!item) return;
    const int32_t anchorBefore = anchor_;
    int32_t anchorAfter = index;
    // Control-click toggles this row alone and leaves the other selected rows as they are.
    if (multipleSelection_ && (buttons & kControl)) {
        if (item->isSelected()) {
            item->deselect();
            selection_.erase(index);
        } else {
            item->select();
            selection_.insert(index);
        }
    } else if (multipleSelection_ && (buttons & kShift)) {
        // clearSelection resets the anchor, so it is restored before the range is built.
        clearSelection();
        anchor_ = anchorBefore;
        const int32_t last = std::max(anchorBefore, index);
        // Rows from the anchor to the clicked row are selected in either order. Anchor 2 and a
        // click on 5 select rows 2 to 5, and the anchor stays 2. With no anchor (-1), the range
        // starts at row 0.
        for (int32_t i = std::max(0, std::min(anchorBefore, index)); i <= last; ++i) {
            if (BrowserItem_i* row = getItem(i)) {
                row->select();
                selection_.insert(i);
            }
        }
        anchorAfter = anchorBefore;
    } else if (multipleSelection_) {
        clearSelection();
        anchor_ = anchorBefore;
        item->select();
        selection_.insert(index);
    } else if (anchorBefore != index) {
        if (anchorBefore >= 0)
            for (int32_t held : selection_)
                if (BrowserItem_i* row = getItem(held)) row->deselect();
        selection_.clear();
        item->select();
        selection_.insert(index);
    }
    bool forget;
    {
        HookScope hook(*this);
        // The hook runs inside the scope, so rows it deletes are only retired.
        forget = itemSelected(index, buttons);
    }
    // A true result from the hook leaves no anchor and, in single selection, an empty set even
    // though the row stays drawn as selected.
    anchor_ = forget ? -1 : anchorAfter;
    if (forget && !multipleSelection_) selection_.clear();
}

void BrowserContainer_i::rightClickItem(int32_t index, int32_t buttons) {
    HookScope hook(*this);
    itemRightClicked(index, buttons);
}

void BrowserContainer_i::doubleClickItem(int32_t index, int32_t buttons) {
    HookScope hook(*this);
    itemDoubleClicked(index, buttons);
}

}  // namespace GUI
