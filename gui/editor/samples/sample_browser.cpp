// The sample file list: listings, slots, clicks and rows.
#include "gui/editor/samples/sample_browser.h"

#include <algorithm>

#include "gui/editor/samples/sample_browser_host.h"
#include "gui/widgets/lists/browser_scroll_bar.h"
#include "platform/gui/c_text_label.h"
#include "platform/os/file_system.h"

namespace GUI {
namespace {

// The folder's text without trailing '/' (but the root's own): a trailing
// '/' is not a level.
std::string withoutTrailingSlashes(const std::string& folder) {
    // The loop stops at one character, so "/" and "///" both give "/", while "/a/b//" gives
    // "/a/b".
    size_t end = folder.size();
    while (end > 1 && folder[end - 1] == '/') --end;
    return folder.substr(0, end);
}

// The folder above `folder`, by its text.
std::string parentOf(const std::string& folder) {
    const std::string trimmed = withoutTrailingSlashes(folder);
    const size_t slash = trimmed.rfind('/');
    // A relative name with no '/' has no parent: "a" gives an empty string.
    if (slash == std::string::npos) return {};
    // "/a/b/" gives "/a" and "/a" gives "/"; the parent of the root is the root itself.
    return slash == 0 ? std::string("/") : trimmed.substr(0, slash);
}

bool isAbsolute(const std::string& path) {
    return !path.empty() && path[0] == '/';
}

}  // namespace

SampleBrowser_c::SampleBrowser_c(int32_t x, int32_t y, int32_t width, int32_t height, CFrame* frame,
                                 CBitmap* background, CControlListenerVx* listener, int32_t tag,
                                 std::string name, SampleBrowserHost_i* host)
    : BrowserContainer_i(x, y, width, height, frame, background, listener, tag),
      name_(std::move(name)),
      host_(host) {
    resetSelection();
    setMultipleSelection(true);
}

void SampleBrowser_c::setSlotCount(int32_t count) {
    clearSelection();
    // A count of zero or less still leaves one slot, and the listing is not reread here.
    slots_.assign(size_t(std::max(count, 1)), FileListSlot{});
    currentSlot_ = 0;
    setScrollOffset(0);
}

void SampleBrowser_c::setBitmaps(CBitmap* row, CBitmap* selectedRow, CBitmap* playIcon,
                                 CBitmap* selectedPlayIcon) {
    look_ = {row, selectedRow, playIcon, selectedPlayIcon};
}

const std::string& SampleBrowser_c::entryAt(int32_t row) const {
    // Rows out of range get a static empty string, so the returned reference stays valid.
    static const std::string none;
    const int32_t folderCount = int32_t(listing_.folders.size());
    if (row < 0) return none;
    if (row < folderCount) return listing_.folders[size_t(row)];
    // Files follow the folders: with 3 folders and 2 files, row 4 is files[1] and row 5 is none.
    const size_t file = size_t(row - folderCount);
    return file < listing_.files.size() ? listing_.files[file] : none;
}

bool SampleBrowser_c::isFileRow(int32_t row) const {
    const int32_t folderCount = int32_t(listing_.folders.size());
    return row >= folderCount && row < folderCount + int32_t(listing_.files.size());
}

void SampleBrowser_c::setRootFolder(const std::string& folder, bool keepCurrent) {
    if (folder.empty() || vintrel::os::pathStatus(folder.c_str()) == vintrel::os::kPathMissing) {
        listing_ = {};
        shown().rootFolder.clear();
        shown().currentFolder.clear();
        rebuildItems();
        return;
    }
    shown().rootFolder = folder;
    // The caller lists the current folder itself: listing the root as well
    // would read a folder of thousands of files twice.
    if (keepCurrent) return;
    listing_ = SampleListing::of(folder, extensions);
    shown().currentFolder = folder;
    rebuildItems();
}

void SampleBrowser_c::openFolder(const std::string& entry, bool reset) {
    const std::string target = isAbsolute(entry) ? entry : joinRaw(shown().currentFolder, entry);
    listing_ = SampleListing::of(target, extensions);
    shown().currentFolder = target;
    // Without reset the listing changes but the rows do not, so the caller must rebuild them, as
    // selectSlot and itemDoubleClicked do.
    if (reset) {
        resetView();
        rebuildItems();
    }
    if (pathLabel) {
        pathLabel->setText(target.c_str());
        pathLabel->setDirty(true);
    }
}

void SampleBrowser_c::resetView() {
    shown().scrollOffset = 0;
    shown().selectedRow = -1;
    shown().selection.clear();
    setScrollOffset(0);
    clearSelection();
}

// The lengths are compared without trailing '/', which a root written by hand
// ("/samples/") may carry and a parent never does.
void SampleBrowser_c::folderUp() {
    const std::string parent = parentOf(shown().currentFolder);
    const std::string& root = shown().rootFolder;
    // Only lengths are compared: with root "/samples/" and current "/samples/drums", the parent
    // "/samples" (8) is opened, while from "/samples" the parent "/" (1) is not.
    if (!root.empty() && !parent.empty() && parent.size() >= withoutTrailingSlashes(root).size())
        openFolder(parent, true);
}

void SampleBrowser_c::selectSlot(int32_t index, bool force) {
    if (index < 0 || index >= slotCount()) return;
    if (index == currentSlot_ && !force) return;
    // shown() is still the old slot here, so its selection and scroll are saved before the switch.
    shown().selection = getSelection();
    shown().scrollOffset = getScrollOffset();
    currentSlot_ = index;
    setScrollOffset(shown().scrollOffset);
    const FileListSlot& slot = shown();
    if (slot.rootFolder.empty()) {
        listing_ = {};
    } else {
        setRootFolder(slot.rootFolder, true);
        // setRootFolder clears the slot's folders when the root has gone missing, so the slot is
        // checked again before its folder is opened.
        if (!shown().rootFolder.empty())
            openFolder(slot.currentFolder.empty() ? slot.rootFolder : slot.currentFolder, false);
    }
    rebuildItems();
    // rebuildItems clears the selection, so the saved rows are reselected by index afterwards.
    for (int32_t row : shown().selection) selectItem(row);
}

void SampleBrowser_c::setAllSlotsFolder(const std::string& folder) {
    for (FileListSlot& slot : slots_) slot.currentFolder = slot.rootFolder = folder;
    // Only the current slot is listed now; the others are listed when selectSlot reaches them.
    setRootFolder(folder, false);
}

std::vector<std::string> SampleBrowser_c::selectedFiles() const {
    std::vector<std::string> out;
    // Only file rows count; selected folder rows are left out.
    for (int32_t row : getSelection())
        if (isFileRow(row)) out.push_back(joinRaw(slot().currentFolder, entryAt(row)));
    return out;
}

bool SampleBrowser_c::itemSelected(int32_t index, int32_t) {
    const int32_t old = shown().selectedRow;
    shown().selectedRow = index;
    // The row is remembered even for folders, so a later click on a file compares against it.
    if (!isFileRow(index)) return false;
    previewStarted_ = false;
    auto* row = static_cast<SampleGUIItem_c*>(getItem(index));
    if (row && row->clickedOnIcon()) {
        SamplePreviewItem_c preview(joinRaw(shown().currentFolder, entryAt(index)));
        if (host_) host_->preview(preview);
        // The flag keeps the double click that follows an icon click from assigning the files.
        previewStarted_ = true;
    } else if (index != old) {
        SamplePreviewItem_c stop{std::string()};
        if (host_) host_->preview(stop);
    }
    return false;
}

void SampleBrowser_c::itemDoubleClicked(int32_t index, int32_t) {
    if (index >= 0 && index < int32_t(listing_.folders.size())) {
        // The name is copied because openFolder replaces the listing that entryAt's reference
        // points into.
        const std::string folder = entryAt(index);
        openFolder(folder, false);
        // openFolder ran without reset, so the view is reset and the rows rebuilt here.
        resetView();
        rebuildItems();
    } else if (isFileRow(index) && !previewStarted_ && host_) {
        host_->assignSelection(currentSlot_, name_.c_str());
    }
}

int32_t SampleBrowser_c::rowWidth() const {
    const int32_t fit = int32_t(getWidth()) - kScrollBarWidth - 5;
    // This leaves 5 pixels of margin beside the scroll bar, capped at the row bitmap's width.
    return look_.row ? std::min(fit, look_.row->getWidth()) : fit;
}

void SampleBrowser_c::rebuildItems() {
    clearSelection();
    const int32_t folderCount = int32_t(listing_.folders.size());
    const int32_t count = folderCount + int32_t(listing_.files.size());
    // Rows are only added, never deleted: a list that shrinks from 10 entries to 6 keeps rows 6 to
    // 9 as vacant ones.
    for (int32_t i = getItemCount(); i < count; ++i)
        appendItem(new SampleGUIItem_c(this, i, rowWidth(), look_));
    for (int32_t i = 0; i < getItemCount(); ++i) {
        auto* row = static_cast<SampleGUIItem_c*>(getItem(i));
        const bool used = i < count;
        row->setVacant(!used);
        // Vacant rows get an empty mouse area at (-1, -1), so they take no clicks.
        row->setMouseableArea(used ? row->getViewSize() : CRect(-1, -1, -1, -1));
        row->setFolder(i < folderCount);
        row->setName(used ? entryAt(i) : std::string());
    }
    getScrollBar()->setContentHeight(count * kRowHeight);
    layoutItems();
}

}  // namespace GUI
