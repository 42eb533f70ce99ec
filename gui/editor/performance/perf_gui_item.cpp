/*
 * Draws one row of the performance-set list and runs its drag. After the base item has handled a
 * press, mouse() loops while the left button is held. On each turn followPointer finds the row
 * under the pointer and scrolls the list when the pointer is above or below it, and markTarget
 * moves the drop mark to that row. On release the mark goes and the list is asked to move the
 * entry there.
 */
#include "gui/editor/performance/perf_gui_item.h"

#include "gui/editor/performance/performance_set.h"
#include "gui/widgets/lists/browser_scroll_bar.h"
#include "platform/gui/c_bitmap.h"

namespace GUI {

namespace {
const CColor kUnselectedText{223, 205, 4, 255};
const CColor kSelectedText{240, 215, 4, 255};

}  // namespace

// Row i starts at y = 1 + i * kRowHeight, and the bitmaps are copied into the row.
PerfGUIItem_c::PerfGUIItem_c(PerformanceSet_c* list, int32_t index, int32_t width,
                             const Bitmaps& bitmaps, CControlListenerVx* listener, int32_t tag)
    : BrowserItem_i(list, index, 1, 1 + BrowserContainer_i::kRowHeight * index, width,
                    BrowserContainer_i::kRowHeight, listener, tag),
      list_(list),
      bitmaps_(bitmaps) {
    setColors(kBlackCColor, kUnselectedText, kBlackCColor, kSelectedText);
    setTransparency(true);
}

void PerfGUIItem_c::showMark(Mark mark) {
    mark_ = mark == Mark::above   ? bitmaps_.markAbove
            : mark == Mark::below ? bitmaps_.markBelow
                                  : nullptr;
    setDirty(true);
}

void PerfGUIItem_c::draw(CDrawContext* context) {
    if (isVacant()) return;
    const CRect& rect = getViewSize();
    if (isSelected()) {
        if (bitmaps_.selected) bitmaps_.selected->draw(context, rect);
    } else if (CBitmap* back = mark_ ? mark_ : bitmaps_.normal) {
        back->draw(context, rect);
    }
    drawName(context);
    setDirty(false);
}

// The loop keeps pumping the window's events while the button is held, so the
// editor draws and the drag waits on the window instead of spinning.
void PerfGUIItem_c::mouse(CDrawContext* context, CPoint& where, int32_t buttons) {
    PerformanceSet_c* list = list_;
    const int32_t from = getIndex();
    BrowserItem_i::mouse(context, where, buttons);
    // A click with no button still held ends here and starts no drag.
    if (!(heldButtons(context) & kLButton)) return;
    int32_t target = -1;
    while (heldButtons(context) & kLButton) {
        followPointer(context, target);
        doIdleStuff();
    }
    if (PerfGUIItem_c* row = list->row(target)) row->showMark(Mark::none);
    if (target >= 0) list->moveEntry(from, target);
}

void PerfGUIItem_c::followPointer(CDrawContext* context, int32_t& target) {
    const CPoint inList = context->getMouseLocation();
    const CRect& own = getViewSize();
    // Over its own row, the target and its mark stay as they were.
    if (own.pointInsideInclusive(inList)) return;
    const CRect& listRect = list_->getViewSize();
    const CPoint inParent(inList.x + listRect.left, inList.y + listRect.top);
    if (!listRect.pointInside(inParent)) {
        if (inParent.y < listRect.top) {
            list_->getScrollBar()->stepUp();
            sleep(kAutoScrollMs);
        } else if (inParent.y >= listRect.bottom) {
            list_->getScrollBar()->stepDown();
            sleep(kAutoScrollMs);
        }
        markTarget(target, -1, Mark::none);
        return;
    }
    const int32_t h = BrowserContainer_i::kRowHeight;
    // d is how far the pointer is above this row's top: with h = 16 and index 5, d = 10 marks row
    // 4 above, d = -20 gives (-4) / 16 = 0 and marks row 6 below, and d = -40 marks row 7 below.
    const int32_t d = own.top - inList.y;
    const int32_t index = getIndex();
    if (d > 0) {
        markTarget(target, index - d / h - 1, Mark::above);
    } else if (d < 0) {
        markTarget(target, index - (d + h) / h + 1, Mark::below);
    } else {
        markTarget(target, -1, Mark::none);
    }
}

// A row outside the list is no target.
void PerfGUIItem_c::markTarget(int32_t& target, int32_t row, Mark mark) {
    PerfGUIItem_c* next = list_->row(row);
    if (!next) row = -1;
    // An unchanged target skips redrawing both rows.
    if (row == target) return;
    if (PerfGUIItem_c* previous = list_->row(target)) previous->showMark(Mark::none);
    if (next) next->showMark(mark);
    target = row;
}

}  // namespace GUI
