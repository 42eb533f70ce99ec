/*
 * Keeps the list's copy of the performance set and builds one PerfGUIItem_c row per entry,
 * numbered by rowText. The list never reorders its copy itself: moveEntry and drop only send a
 * MovePerfSetItem to the instrument through send. The rows change when the instrument's new set
 * comes back through replaceEntries. Locally, only the selection moves, on moves, drags and
 * selection steps.
 */
#include "gui/editor/performance/performance_set.h"

#include <algorithm>
#include <cstdio>

#include "gui/widgets/lists/browser_scroll_bar.h"
#include "instrument/editing/editor_payloads.h"
#include "platform/gui/c_bitmap.h"
#include "platform/gui/c_frame.h"

namespace GUI {

namespace {
// Rows are 5 pixels narrower than the room beside the scroll bar.
constexpr int32_t kRowMargin = 5;
}  // namespace

// Until the instrument's set arrives, the list holds 128 default entries and no rows; rows first
// appear with rebuildItems.
PerformanceSet_c::PerformanceSet_c(int32_t x, int32_t y, int32_t width, int32_t height,
                                   CFrame* frame, CBitmap* background, CControlListenerVx* listener,
                                   int32_t tag, SynthAccess_i* synth)
    : BrowserContainer_i(x, y, width, height, frame, background, listener, tag),
      entries_(kEntryCount),
      synth_(synth) {
    resetSelection();
    getScrollBar()->setContentHeight(1);
}

void PerformanceSet_c::setRowBitmaps(CBitmap* normal, CBitmap* selected) {
    bitmaps_.normal = normal;
    bitmaps_.selected = selected;
}

void PerformanceSet_c::setDropMarkBitmaps(CBitmap* above, CBitmap* below) {
    bitmaps_.markAbove = above;
    bitmaps_.markBelow = below;
}

void PerformanceSet_c::replaceEntries(std::span<const Tool::Disk::Path_c> entries,
                                      bool clearSelection) {
    if (clearSelection) this->clearSelection();
    entries_.assign(entries.begin(), entries.end());
    rebuildItems();
}

std::string PerformanceSet_c::rowText(int32_t index, const Tool::Disk::Path_c& entry) {
    char number[16];
    // Index 7 gives "  7.  " before the entry's text, so numbering starts at 0.
    std::snprintf(number, sizeof number, "%3d.  ", int(index));
    return number + entry.getText();
}

void PerformanceSet_c::rebuildItems() {
    const int32_t count = int32_t(entries_.size());
    // Rows are remade only when the entry count changes; otherwise the existing rows, with the
    // bitmaps copied when they were made, just get new names.
    if (getItemCount() != count) {
        deleteItems();
        int32_t width = getWidth() - kScrollBarWidth - kRowMargin;
        if (bitmaps_.normal) width = std::min(width, bitmaps_.normal->getWidth());
        for (int32_t i = 0; i < count; ++i)
            appendItem(new PerfGUIItem_c(this, i, width, bitmaps_, getListener(), getTag()));
        getScrollBar()->setContentHeight(count * kRowHeight);
    }
    for (int32_t i = 0; i < count; ++i) getItem(i)->setName(rowText(i, entries_[size_t(i)]));
    layoutItems();
    setDirty(true);
}

PerfGUIItem_c* PerformanceSet_c::row(int32_t index) const {
    return static_cast<PerfGUIItem_c*>(getItem(index));
}

void PerformanceSet_c::moveSelection(int32_t rows) {
    const int32_t anchor = getAnchor();
    deselectItem(anchor);
    // An empty list clamps to row 0; with 128 entries, an anchor of 126 moved by 5 lands on 127.
    const int32_t last = std::max<int32_t>(0, int32_t(entries_.size()) - 1);
    selectItem(std::clamp(anchor + rows, 0, last));
}

void PerformanceSet_c::moveEntry(int32_t from, int32_t to) {
    // The selection follows the entry from its old row to its new one.
    deselectItem(from);
    send(from, to);
    selectItem(to);
}

void PerformanceSet_c::send(int32_t from, int32_t to) {
    MovePerfSetItem move(from, to);
    if (synth_) synth_->handleEditorData(-1, &move);
}

void PerformanceSet_c::dragOver(CPoint where) {
    if (!acceptsDrops_) return;
    // With the list's top at 100, no scroll offset and 16-pixel rows, y = 140 selects row 2, which
    // a drop then fills.
    const int32_t row = (where.y - getScrollOffset() - getViewSize().top) / kRowHeight;
    if (row == getAnchor()) return;
    deselectItem(getAnchor());
    selectItem(row);
}

// The instrument answers equal rows by filling the selected entry with the
// kit librarian's selected kit.
void PerformanceSet_c::drop(CPoint) {
    if (acceptsDrops_) send(0, 0);
}

CPoint PerformanceSet_c::getPointerLocation(CDrawContext*) {
    CFrame* frame = getFrame();
    // Without a frame, the pointer reads as the origin.
    return frame ? frameToLocal(frame->input().pointer()) : CPoint{};
}

}  // namespace GUI
