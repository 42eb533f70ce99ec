// VintrelLibrarian: the librarian of one drum machine editor put together
// over its instrument: the searches, loads, saves, helper menus and
// performance-set fills, with the instrument's parts, folders, loaders and
// writers behind them, and the content scan's view of the instrument and
// editor. The editor object owns one beside its engines and forwards the
// instrument's requests to it; the pages hand it their lists once built.
// Editor thread only, but for the content scan, which runs on the host's
// thread inside the instrument's open.
#pragma once

#include "gui/editor/librarian/librarian_searches.h"
#include "gui/editor/librarian/library_loads.h"
#include "gui/editor/librarian/library_saves.h"
#include "gui/editor/librarian/performance_set_fill.h"
#include "gui/editor/librarian/search_helpers.h"
#include "gui/editor/librarian/vintrel_library_files.h"
#include "gui/widgets/editor/synth_editor.h"
#include "librarian/scan/content_scan_host.h"

class Vintrel_c;

namespace GUI {

class VintrelLibrarian : private LibrarianSearchHost_i,
                         private SearchHelperSynth_i,
                         private Tool::Search::ContentScanHost_i {
public:
    // `window` is the editor whose pages show the lists.
    VintrelLibrarian(Vintrel_c& instrument, LibrarianSearches::Engines engines,
                     const vintrel::gui::SynthEditor_c& window);
    VintrelLibrarian(const VintrelLibrarian&) = delete;
    VintrelLibrarian& operator=(const VintrelLibrarian&) = delete;

    // The built pages' browsers and performance-set list; null ones are not built.
    void setLists(const LibrarianSearches::Browsers& browsers, PerformanceSetRecord_i* perfSet);

    LibrarianSearches& searches() { return searches_; }
    LibraryLoads& loads() { return loads_; }
    LibrarySaves& saves() { return saves_; }
    SearchHelpers& helpers() { return helpers_; }
    PerformanceSetFill& performanceSet() { return performanceSet_; }
    // Whether the instrument's "PerformanceSet view state" switch is on.
    bool performanceSetShown() const;

    // The pad librarian's selected row into pad 0..47 of the bank the main
    // page shows; the current sound stays current.
    void loadSelectedPadRow(int pad);
    // Leaving a librarian page ends its previews: kind 1 the kit list, 2 the
    // pad and loop lists, 3 the groove list; each gets a traced restore event.
    void sendListSwitchEvents(int kind);

    // The content scan of the instrument's open over these engines.
    void scanContent();
    void fillSearchHelpers() override;

private:
    // ---- the search fields' parts and the window ----
    Part_c& soundPart() override;
    Part_c& loopSlicer(int slot) override;
    Part_c& kitPart() override;
    Part_c& groovePlayer() override;
    bool isEditorOpen() const override { return window_.isEditorOpen(); }
    // The sample lists are not built by these pages: nothing follows.
    void showPadSamples(int) override {}
    void showLoopSamples(int) override {}

    // ---- the helper menus' instrument ----
    int currentSound() const override;
    void refreshEditor() override;

    // ---- the content scan's instrument ----
    Tool::Search::LibraryFolders libraryFolders() override;
    bool makePadItem(const Tool::Disk::Path_c& path,
                     Tool::Search::LibrarianPadItem_c& item) override;
    bool makeLoopItem(const Tool::Disk::Path_c& path,
                      Tool::Search::LibrarianLoopItem_c& item) override;
    bool makeKitItem(const Tool::Disk::Path_c& path,
                     Tool::Search::LibrarianKitItem_c& item) override;
    void clearFirstLoopSlot() override;
    void setStyleNames(const StringList& names) override;

    // A traced restore event for the browser's shown list, to the instrument.
    template <typename Item>
    void sendRestore(const LibrarianBrowserRecord_i<Item>* browser);

    Vintrel_c& instrument_;
    LibrarianSearches::Engines engines_;
    const vintrel::gui::SynthEditor_c& window_;
    VintrelLibraryFiles files_;
    SearchHelpers helpers_;
    LibrarianSearches searches_;
    LibraryLoads loads_;
    LibrarySaves saves_;
    PerformanceSetFill performanceSet_;
    LibrarianSearches::Browsers browsers_;
};

}  // namespace GUI
