// GUI::PerformanceSet_c: the performance page's list of the instrument's 128
// performance-set entries. It shows a copy of the set; moves and kit drops go
// to the instrument as GUI::MovePerfSetItem messages, and the instrument hands
// the changed set back. Window thread only.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "framework/base/files/path.h"
#include "gui/editor/librarian/performance_set_record.h"
#include "gui/editor/performance/perf_gui_item.h"
#include "gui/widgets/base/drop_listener.h"
#include "gui/widgets/base/synth_access.h"
#include "gui/widgets/lists/browser_container_i.h"

namespace GUI {

class PerformanceSet_c : public BrowserContainer_i,
                         public DropListener,
                         public PerformanceSetRecord_i {
public:
    static constexpr int32_t kEntryCount = 128;

    // Messages go to `synth` (none: they go nowhere).
    PerformanceSet_c(int32_t x, int32_t y, int32_t width, int32_t height, CFrame* frame,
                     CBitmap* background, CControlListenerVx* listener, int32_t tag,
                     SynthAccess_i* synth);

    // Both must be set before the first replaceEntries.
    void setRowBitmaps(CBitmap* normal, CBitmap* selected);
    void setDropMarkBitmaps(CBitmap* above, CBitmap* below);
    void replaceEntries(std::span<const Tool::Disk::Path_c> entries, bool clearSelection);
    void rebuildItems() override;
    // Lets the kit librarian's rows fill entries; the performance mode switch.
    void setAcceptsDrops(bool accepts) override { acceptsDrops_ = accepts; }
    bool acceptsDrops() const { return acceptsDrops_; }

    // The row the instrument's entry `from` moves to, as the drag released it.
    void moveEntry(int32_t from, int32_t to);

    // PerformanceSetRecord_i
    int32_t selectedRow() const override { return getAnchor(); }
    void showSet(std::span<const Tool::Disk::Path_c> entries) override {
        replaceEntries(entries, false);
    }
    void moveSelection(int32_t rows) override;

    // DropListener: a kit row dragged out of the kit librarian.
    void dragOver(CPoint where) override;
    void drop(CPoint where) override;
    CPoint getPointerLocation(CDrawContext* context) override;
    CRect getViewRect() override { return getViewSize(); }

    const std::vector<Tool::Disk::Path_c>& entries() const { return entries_; }
    PerfGUIItem_c* row(int32_t index) const;
    // "%3d.  <entry>"
    static std::string rowText(int32_t index, const Tool::Disk::Path_c& entry);

protected:
    ~PerformanceSet_c() override = default;

private:
    void send(int32_t from, int32_t to);

    std::vector<Tool::Disk::Path_c> entries_;
    PerfGUIItem_c::Bitmaps bitmaps_;
    bool acceptsDrops_ = false;
    SynthAccess_i* synth_;
};

}  // namespace GUI
