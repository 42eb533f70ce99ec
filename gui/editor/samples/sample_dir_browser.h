// GUI::SampleDirBrowser_c: the user's sample folders, one row each by display
// name, single selection. Choosing a folder makes it the root and current
// folder of the file list on the same page. The list keeps, per slot (a pad
// or a loop slot), the chosen row, scroll and whether a folder was chosen.
#pragma once

#include <set>
#include <vector>

#include "framework/base/files/user_sample_path.h"
#include "gui/editor/samples/sample_rows.h"
#include "gui/widgets/lists/browser_container_i.h"

namespace GUI {

class SampleBrowser_c;

class SampleDirBrowser_c : public BrowserContainer_i {
public:
    struct FolderListSlot {
        int32_t selectedRow = -1;
        int32_t scrollOffset = 0;
        std::set<int32_t> selection;
        bool folderChosen = false;
    };

    SampleDirBrowser_c(int32_t x, int32_t y, int32_t width, int32_t height, CFrame* frame,
                       CBitmap* background, CControlListenerVx* listener, int32_t tag);

    // Fresh slots, the first one shown.
    void setSlotCount(int32_t count);
    void setRowBitmaps(CBitmap* row, CBitmap* selectedRow);
    // Nothing happens for a list equal to the current one (without case).
    void setFolders(const std::vector<UserSamplePath_c>& folders);
    // Saves the shown slot, then shows `index`; the same slot only with force.
    void selectSlot(int32_t index, bool force);
    void setFolderChosen(bool chosen);

    bool itemSelected(int32_t index, int32_t buttons) override;
    void rebuildItems() override;

    SampleBrowser_c* fileList = nullptr;
    const std::vector<UserSamplePath_c>& folders() const { return folders_; }
    int32_t currentSlot() const { return currentSlot_; }
    int32_t slotCount() const { return int32_t(slots_.size()); }
    const FolderListSlot& slot() const { return slots_[size_t(currentSlot_)]; }

protected:
    ~SampleDirBrowser_c() override = default;

private:
    int32_t rowWidth() const;

    std::vector<UserSamplePath_c> folders_;
    SampleRowLook look_;
    int32_t currentSlot_ = 0;
    std::vector<FolderListSlot> slots_{1};
};

}  // namespace GUI
