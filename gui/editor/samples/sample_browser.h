// GUI::SampleBrowser_c: the subfolders and sample files of one folder, the
// subfolders first. A click on a file's play icon previews it, a click on
// another file's name stops the preview, a double click on a file's name
// asks the instrument to take the selected files, a double click on a folder
// opens it. Per slot (a pad or a loop slot) the list keeps its root folder
// (the user folder chosen), current folder, scroll and selection.
//
// Folders and names are kept as the file system gives them, never cleaned.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "gui/editor/samples/sample_listing.h"
#include "gui/editor/samples/sample_rows.h"
#include "gui/widgets/lists/browser_container_i.h"

namespace vintrel::gui {
class CTextLabel;
}

namespace GUI {

class SampleBrowserHost_i;

class SampleBrowser_c : public BrowserContainer_i {
public:
    struct FileListSlot {
        int32_t selectedRow = -1;
        int32_t scrollOffset = 0;
        std::string currentFolder;
        std::string rootFolder;
        std::set<int32_t> selection;
    };

    // Multiple selection; the loop page turns it off again.
    SampleBrowser_c(int32_t x, int32_t y, int32_t width, int32_t height, CFrame* frame,
                    CBitmap* background, CControlListenerVx* listener, int32_t tag,
                    std::string name, SampleBrowserHost_i* host);

    void setSlotCount(int32_t count);
    void setBitmaps(CBitmap* row, CBitmap* selectedRow, CBitmap* playIcon,
                    CBitmap* selectedPlayIcon);
    // The folder or file name of a row.
    const std::string& entryAt(int32_t row) const;
    bool isFileRow(int32_t row) const;

    // A missing or empty folder empties the list and the slot's folders.
    // Otherwise the folder becomes the slot's root; without keepCurrent also
    // its current folder, listed (with it, the caller lists the current one).
    void setRootFolder(const std::string& folder, bool keepCurrent);
    // A name relative to the current folder, or an absolute folder.
    void openFolder(const std::string& entry, bool reset);
    // Never above the root folder.
    void folderUp();
    void selectSlot(int32_t index, bool force);
    void setAllSlotsFolder(const std::string& folder);
    // The selected files joined to the current folder, in row order.
    std::vector<std::string> selectedFiles() const;

    bool itemSelected(int32_t index, int32_t buttons) override;
    void itemDoubleClicked(int32_t index, int32_t buttons) override;
    void rebuildItems() override;

    StringList extensions;
    vintrel::gui::CTextLabel* pathLabel = nullptr;

    const std::string& name() const { return name_; }
    const std::vector<std::string>& folders() const { return listing_.folders; }
    const std::vector<std::string>& files() const { return listing_.files; }
    int32_t currentSlot() const { return currentSlot_; }
    int32_t slotCount() const { return int32_t(slots_.size()); }
    const FileListSlot& slot() const { return slots_[size_t(currentSlot_)]; }

protected:
    ~SampleBrowser_c() override = default;

private:
    FileListSlot& shown() { return slots_[size_t(currentSlot_)]; }
    // Top of the list, nothing selected, here and in the slot.
    void resetView();
    int32_t rowWidth() const;

    std::string name_;
    SampleBrowserHost_i* host_;
    SampleListing listing_;
    SampleRowLook look_;
    int32_t currentSlot_ = 0;
    std::vector<FileListSlot> slots_{1};
    bool previewStarted_ = false;
};

}  // namespace GUI
