// PerformanceSetFill: the kit librarian's fills of the instrument's
// performance set: the selected kit into the selected entry, the shown kit
// results into the entries from the selected one on, an entry or the whole set
// emptied. An entry names a kit's file without its extension, relative to
// the kit library folder.
// The kit rows are read from the engine's list fetched afresh, never from
// pointers the browser kept, and every row and entry index is checked.
// Editor thread only.
#pragma once

#include <span>

#include "gui/editor/librarian/librarian_browser_record.h"
#include "gui/editor/librarian/performance_set_record.h"
#include "librarian/search/librarian_engines.h"

namespace GUI {

class PerformanceSetFill {
public:
    using KitBrowser = LibrarianBrowserRecord_i<Tool::Search::LibrarianKitItem_c>;

    PerformanceSetFill(std::span<Tool::Disk::Path_c> entries, Tool::Search::KitEngine& kits)
        : entries_(entries), kits_(kits) {}

    // The built pages' lists, observed; null before their page is built.
    void setLists(PerformanceSetRecord_i* list, KitBrowser* kitBrowser) {
        list_ = list;
        kitBrowser_ = kitBrowser;
    }

    // The selected kit's file into the selected entry; with `advance` the
    // list's selection moves one row on. Nothing without both selections.
    void putKit(bool advance, bool viewShown);
    // The shown kit results' files into the entries from the selected one
    // (the first when none is selected) until the set ends; the selection
    // moves past the entries written.
    void putKitResults(bool viewShown);
    // The selected entry emptied, the selection one row on.
    void clearEntry(bool viewShown);
    // Every entry emptied.
    void clearAll(bool viewShown);
    // The list shows the set when the view is on; it takes drops only then.
    void refresh(bool viewShown);

private:
    // The kit browser's shown results, fetched from the engine.
    const std::vector<const Tool::Search::LibrarianKitItem_c*>& shownKits();
    bool isEntry(int32_t row) const {
        return row >= 0 && row < static_cast<int32_t>(entries_.size());
    }

    std::span<Tool::Disk::Path_c> entries_;
    Tool::Search::KitEngine& kits_;
    PerformanceSetRecord_i* list_ = nullptr;
    KitBrowser* kitBrowser_ = nullptr;
};

}  // namespace GUI
