// The sample folder list: its rows, its slots and the folder choice.
#include "gui/editor/samples/sample_dir_browser.h"

#include <algorithm>

#include "gui/editor/samples/sample_browser.h"
#include "gui/widgets/lists/browser_scroll_bar.h"

namespace GUI {
namespace {

// Path text and display name compare without case, and both paths must be absolute or both
// relative. setFolders uses this match to skip an unchanged list.
bool sameFolder(const UserSamplePath_c& a, const UserSamplePath_c& b) {
    return a.path.getText().compareTo(b.path.getText(), false) == 0 &&
           a.name.compareTo(b.name, false) == 0 && a.path.isAbsolute() == b.path.isAbsolute();
}

}  // namespace

SampleDirBrowser_c::SampleDirBrowser_c(int32_t x, int32_t y, int32_t width, int32_t height,
                                       CFrame* frame, CBitmap* background,
                                       CControlListenerVx* listener, int32_t tag)
    : BrowserContainer_i(x, y, width, height, frame, background, listener, tag) {
    resetSelection();
}

// A count of zero or less still gives one slot, so currentSlot_ 0 always indexes slots_. Every
// saved slot state is discarded.
void SampleDirBrowser_c::setSlotCount(int32_t count) {
    clearSelection();
    slots_.assign(size_t(std::max(count, 1)), FolderListSlot{});
    currentSlot_ = 0;
    setScrollOffset(0);
}

void SampleDirBrowser_c::setRowBitmaps(CBitmap* row, CBitmap* selectedRow) {
    look_.row = row;
    look_.selectedRow = selectedRow;
}

// A changed list clears the selection and rebuilds the rows, but the slot states are kept. Their
// saved row numbers then refer to positions in the new list.
void SampleDirBrowser_c::setFolders(const std::vector<UserSamplePath_c>& folders) {
    if (folders.size() == folders_.size() &&
        std::equal(folders.begin(), folders.end(), folders_.begin(), sameFolder))
        return;
    clearSelection();
    folders_ = folders;
    rebuildItems();
}

// An out-of-range index returns before anything is saved. Otherwise the leaving slot stores its
// selection and scroll, even when it is the same slot forced again.
void SampleDirBrowser_c::selectSlot(int32_t index, bool force) {
    if (index < 0 || index >= slotCount()) return;
    if (index == currentSlot_ && !force) return;
    FolderListSlot& leaving = slots_[size_t(currentSlot_)];
    leaving.selection = getSelection();
    leaving.scrollOffset = getScrollOffset();
    currentSlot_ = index;
    const FolderListSlot& shown = slots_[size_t(index)];
    setScrollOffset(shown.scrollOffset);
    // rebuildItems clears the selection, so the slot's saved rows have to be selected after it.
    // They are reselected only if a folder was chosen in that slot.
    rebuildItems();
    if (shown.folderChosen)
        for (int32_t row : shown.selection) selectItem(row);
}

// Clearing the flag also drops the visible selection. A later selectSlot back to this slot then
// reselects nothing.
void SampleDirBrowser_c::setFolderChosen(bool chosen) {
    slots_[size_t(currentSlot_)].folderChosen = chosen;
    if (!chosen) clearSelection();
}

// The row is recorded even when it is out of range. Only an in-range row with a linked file list
// reroots that list.
bool SampleDirBrowser_c::itemSelected(int32_t index, int32_t) {
    FolderListSlot& shown = slots_[size_t(currentSlot_)];
    shown.selectedRow = index;
    if (index >= 0 && index < int32_t(folders_.size()) && fileList)
        fileList->setRootFolder(folders_[size_t(index)].path.getText(), false);
    shown.folderChosen = true;
    return false;
}

// The list width minus the scroll bar and 5 pixels, narrowed to the row bitmap's width when there
// is one.
int32_t SampleDirBrowser_c::rowWidth() const {
    const int32_t fit = int32_t(getWidth()) - kScrollBarWidth - 5;
    return look_.row ? std::min(fit, look_.row->getWidth()) : fit;
}

// Rows are only ever appended. Rows past the folder count become vacant, with an off-screen mouse
// area and an empty name. The scroll content is the folder count times kRowHeight.
void SampleDirBrowser_c::rebuildItems() {
    const int32_t count = int32_t(folders_.size());
    for (int32_t i = getItemCount(); i < count; ++i)
        appendItem(new DirGUIItem_c(this, i, rowWidth(), look_));
    for (int32_t i = 0; i < getItemCount(); ++i) {
        BrowserItem_i* row = getItem(i);
        const bool used = i < count;
        row->setVacant(!used);
        row->setMouseableArea(used ? row->getViewSize() : CRect(-1, -1, -1, -1));
        row->setName(used ? std::string(folders_[size_t(i)].name) : std::string());
    }
    clearSelection();
    getScrollBar()->setContentHeight(count * kRowHeight);
    layoutItems();
}

}  // namespace GUI
