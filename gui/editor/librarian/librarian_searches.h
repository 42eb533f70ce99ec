// LibrarianSearches: the librarian pages' searches, resets and list shows.
// A search builds criteria from a kind's search fields, stores them in the
// engine's list (which searches again only when they differ) and hands the
// results to the kind's browser; a reset writes empty criteria into the
// fields first. Browsers exist only once their page is built: before that a
// search or reset still updates the fields, the criteria and the results, and
// shows nothing. Every list index is checked against the engine's lists and
// the browser's records. Editor thread only.
#pragma once

#include <cstdint>

#include "gui/editor/librarian/librarian_browser_record.h"
#include "gui/editor/librarian/librarian_search_host.h"
#include "librarian/search/librarian_engines.h"

namespace GUI {

class LibrarianSearches {
public:
    using PadBrowser = LibrarianBrowserRecord_i<Tool::Search::LibrarianPadItem_c>;
    using LoopBrowser = LibrarianBrowserRecord_i<Tool::Search::LibrarianLoopItem_c>;
    using KitBrowser = LibrarianBrowserRecord_i<Tool::Search::LibrarianKitItem_c>;
    using MidiBrowser = LibrarianBrowserRecord_i<Tool::Search::LibrarianMidiItem_c>;

    // The engines are observed: the editor object owns them.
    struct Engines {
        Tool::Search::PadEngine& pad;
        Tool::Search::LoopEngine& loop;
        Tool::Search::KitEngine& kit;
        Tool::Search::MidiEngine& midi;
    };
    // The built pages' browsers, observed; null before a page is built.
    struct Browsers {
        PadBrowser* pad = nullptr;
        LoopBrowser* loop = nullptr;
        KitBrowser* kit = nullptr;
        MidiBrowser* midi = nullptr;
    };

    LibrarianSearches(LibrarianSearchHost_i& host, Engines engines);
    LibrarianSearches(const LibrarianSearches&) = delete;
    LibrarianSearches& operator=(const LibrarianSearches&) = delete;

    void setBrowsers(const Browsers& browsers) { browsers_ = browsers; }

    void searchPads(int sound);
    void searchLoops(int slot);
    void searchKits();
    void searchMidiGrooves();

    void resetPadSearch(int sound);
    void resetLoopSearch(int slot);
    void resetKitSearch();
    void resetMidiSearch();

    // Nothing while the window is closed; otherwise the list's results, in
    // the browser's record, shown; with the sample browser its lists follow.
    void showPadList(int sound, bool withSampleBrowser);
    void showLoopList(int slot, bool withSampleBrowser);
    void showKitList();
    void showMidiList();

    // The page buttons, given the instrument's current sound: the pad ones do
    // nothing for a loop slice (sound 51 and up); the loop ones act on loop
    // slot (sound - 51) / 64, truncated towards zero.
    void padSearchPressed(int currentSound);
    void padResetPressed(int currentSound);
    void loopSearchPressed(int currentSound);
    void loopResetPressed(int currentSound);

private:
    static bool isPadList(int sound);
    static bool isLoopSlot(int slot);
    static int loopSlotOf(int currentSound) {
        return currentSound < 0 ? -1 : (currentSound - 51) / 64;
    }

    LibrarianSearchHost_i& host_;
    Engines engines_;
    Browsers browsers_;
};

}  // namespace GUI
