// GUI::LibrarianBrowser_c: the result list of one librarian page. It keeps a
// record per result list of its kind (the pads' lists, the loop slots' or one),
// each with its item pointers, selected row and scroll offset, and shows one
// record at a time in 13-pixel rows. What a click or double click on a row
// means becomes a LibrarianEvent to the instrument.
//
// The pointers belong to the kind's search engine. A record remembers the
// engine's change count when it was filled and is fetched again before a
// row's item is read once the engine's items have changed since.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "framework/base/system/os_lib.h"
#include "gui/editor/librarian/librarian_browser_record.h"
#include "gui/editor/librarian/librarian_gui_item.h"
#include "gui/widgets/editor/synth_editor.h"
#include "gui/widgets/lists/browser_container_i.h"
#include "gui/widgets/lists/browser_scroll_bar.h"
#include "instrument/editing/editor_payloads.h"
#include "platform/gui/c_bitmap.h"

namespace GUI {

template <typename Item>
class LibrarianBrowser_c : public BrowserContainer_i, public LibrarianBrowserRecord_i<Item> {
public:
    static constexpr uint32_t kDefaultRecords = 48;

    struct LibrarianListRecord {
        int32_t selectedRow = -1;
        int32_t scrollOffset = 0;
        std::vector<const Item*> items;
        uint64_t stamp = 0;  // the engine's change count when filled
    };

    LibrarianBrowser_c(int32_t x, int32_t y, int32_t width, int32_t height, CFrame* frame,
                       CBitmap* background, CControlListenerVx* listener, int32_t tag,
                       uint32_t records = kDefaultRecords)
        : BrowserContainer_i(x, y, width, height, frame, background, listener, tag),
          records_(records == 0 ? 1 : records) {
        resetSelection();
    }

    // The engine the records' pointers come from; it outlives the browser.
    template <typename Engine>
    void followEngine(Engine& engine) {
        changeCount_ = [&engine] { return engine.changeCount(); };
        fetch_ = [&engine](uint32_t list) { return engine.getResults(list).results; };
    }

    void setBitmaps(CBitmap* background, CBitmap* audition, CBitmap* load, CBitmap* preview) {
        normal_ = {background, audition, load, preview};
    }
    void setSelectedBitmaps(CBitmap* background, CBitmap* audition, CBitmap* load,
                            CBitmap* preview) {
        selected_ = {background, audition, load, preview};
    }
    void setZones(bool auditionOn, bool previewOn) {
        auditionOn_ = auditionOn;
        previewOn_ = previewOn;
    }

    // Shows record `index`: the old list's previews end, its scroll offset is
    // kept, and the new list comes back where it was left, its row selected.
    void selectList(int32_t index) {
        if (index < 0 || size_t(index) >= records_.size()) return;
        if (index != currentList_) exitPreload();
        current().scrollOffset = getScrollOffset();
        currentList_ = index;
        BrowserContainer_i::setScrollOffset(current().scrollOffset);
        rebuildItems();
        selectItem(current().selectedRow);
    }

    // The item at `row` of the shown record, fetched again when stale; null
    // beyond its items.
    const Item* getItem(int32_t row) {
        refetchIfStale(current(), uint32_t(currentList_));
        const auto& items = current().items;
        return row >= 0 && size_t(row) < items.size() ? items[size_t(row)] : nullptr;
    }
    LibrarianGUIItem_c* rowAt(int32_t row) const {
        return static_cast<LibrarianGUIItem_c*>(BrowserContainer_i::getItem(row));
    }
    const LibrarianListRecord& record(uint32_t list) const { return records_[list]; }
    int32_t currentList() const { return currentList_; }
    bool wasZoneClicked() const { return zoneClicked_; }

    // Rows in use take their item's name; the rest become vacant.
    void refreshNames() {
        const auto& items = current().items;
        for (int32_t i = 0; i < getItemCount(); ++i) {
            LibrarianGUIItem_c* row = rowAt(i);
            const bool used = size_t(i) < items.size();
            row->setVacant(!used);
            row->setMouseableArea(used ? row->getViewSize() : CRect(-1, -1, -1, -1));
            if (used && items[size_t(i)]) row->setName(items[size_t(i)]->getName().c_str());
            row->setDirty(true);
        }
    }

    void exitPreload() {
        debugTrace("ExitPreload");
        send(LibrarianEvent<Item>(currentList_, Item(), kLibrarianRestore));
    }

    void rebuildItems() override {
        refetchIfStale(current(), uint32_t(currentList_));
        const int32_t n = int32_t(current().items.size());
        if (getItemCount() < n) createRows(n);
        refreshNames();
        clearSelection();
        getScrollBar()->setContentHeight(getItemCount() > 0 ? n * rowAt(0)->getHeight() : 0);
        layoutItems();
    }

    // Always false: the list keeps its anchor.
    bool itemSelected(int32_t row, int32_t) override {
        const int32_t zone = zoneOf(row);
        zoneClicked_ = zone != LibrarianGUIItem_c::kNoZone;
        if (zone != LibrarianGUIItem_c::kPreviewZone && current().selectedRow != row) {
            current().selectedRow = row;
            exitPreload();
        }
        current().selectedRow = row;
        EditorCallScope busy(instrument());
        const Item* item = getItem(row);
        if (item == nullptr) return false;
        switch (zone) {
            case LibrarianGUIItem_c::kAuditionZone:
                send(LibrarianEvent<Item>(-1, *item, kLibrarianAudition));
                break;
            case LibrarianGUIItem_c::kPreviewZone:
                send(LibrarianEvent<Item>(currentList_, *item, kLibrarianPreview));
                break;
            case LibrarianGUIItem_c::kLoadZone:
                send(LibrarianEvent<Item>(currentList_, *item, kLibrarianLoad));
                break;
            default:
                break;
        }
        return false;
    }

    // A second click on an icon has acted already.
    void itemDoubleClicked(int32_t row, int32_t) override {
        if (zoneClicked_) return;
        if (const Item* item = getItem(row))
            send(LibrarianEvent<Item>(currentList_, *item, kLibrarianLoad));
    }

    // ---- what the searches need ----
    uint32_t listCount() const override { return uint32_t(records_.size()); }
    void clearSelection() override { BrowserContainer_i::clearSelection(); }
    void setListItems(uint32_t list, const std::vector<const Item*>& items) override {
        if (list >= records_.size()) return;
        records_[list].items = items;
        records_[list].stamp = changeCount_ ? changeCount_() : 0;
    }
    void setScrollOffset(int32_t offset) override { BrowserContainer_i::setScrollOffset(offset); }
    void showList(uint32_t list) override { selectList(int32_t(list)); }
    uint32_t shownList() const override { return uint32_t(currentList_); }
    int32_t selectedRow() const override { return records_[size_t(currentList_)].selectedRow; }

protected:
    // The records hold no items of their own; the rows go with the list base.
    ~LibrarianBrowser_c() override = default;

private:
    LibrarianListRecord& current() { return records_[size_t(currentList_)]; }

    void refetchIfStale(LibrarianListRecord& r, uint32_t list) {
        if (!changeCount_ || r.stamp == changeCount_()) return;
        r.items = fetch_(list);
        r.stamp = changeCount_();
    }

    void createRows(int32_t n) {
        deleteItems();
        const int32_t width =
            normal_.background ? normal_.background->getWidth() : getWidth() - kScrollBarWidth - 1;
        for (int32_t i = 0; i < n; ++i) {
            auto* row = new LibrarianGUIItem_c(this, i, 1, 1 + kRowHeight * i, width, getListener(),
                                               getTag());
            row->setBitmaps(normal_.background, normal_.audition, normal_.load, normal_.preview);
            row->setSelectedBitmaps(selected_.background, selected_.audition, selected_.load,
                                    selected_.preview);
            row->setZones(auditionOn_, previewOn_);
            appendItem(row);
        }
    }

    int32_t zoneOf(int32_t row) const {
        LibrarianGUIItem_c* r = rowAt(row);
        return r ? r->getClickZone() : LibrarianGUIItem_c::kNoZone;
    }

    vintrel::gui::EditorSynth_i* instrument() const {
        auto* editor = dynamic_cast<vintrel::gui::SynthEditor_c*>(getEditor());
        return editor ? editor->instrument() : nullptr;
    }

    // The instrument acts before the call returns and keeps no reference.
    void send(LibrarianEvent<Item> event) {
        if (vintrel::gui::EditorSynth_i* synth = instrument()) synth->handleEditorData(-1, &event);
    }

    LibrarianGUIItem_c::Bitmaps normal_, selected_;
    int32_t currentList_ = 0;
    std::vector<LibrarianListRecord> records_;
    bool previewOn_ = false;
    bool auditionOn_ = false;
    bool zoneClicked_ = false;
    std::function<uint64_t()> changeCount_;
    std::function<std::vector<const Item*>(uint32_t)> fetch_;
};

}  // namespace GUI
