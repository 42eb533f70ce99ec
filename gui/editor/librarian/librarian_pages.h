// The four librarian pages (pads, MIDI grooves, kits, loops): their fields,
// comparison menus, rating sliders and command areas, their result lists, and
// the six search-helper menus beside the pad, kit and loop search texts.
//
// The lists are made on the first window and kept with the editor object, so
// their records survive closing the window; the fields, the helper menus and
// the pad cells' drop registrations are made anew with every window.
#pragma once

#include <cstdint>

#include "gui/editor/librarian/librarian_browser.h"
#include "librarian/items/librarian_kit_item.h"
#include "librarian/items/librarian_loop_item.h"
#include "librarian/items/librarian_midi_item.h"
#include "librarian/items/librarian_pad_item.h"

namespace vintrel::gui {

class VintrelEditor_c;

// The librarian pages' lists, each held by the editor object once made.
class LibrarianPageLists {
public:
    using PadList = GUI::LibrarianBrowser_c<Tool::Search::LibrarianPadItem_c>;
    using MidiList = GUI::LibrarianBrowser_c<Tool::Search::LibrarianMidiItem_c>;
    using KitList = GUI::LibrarianBrowser_c<Tool::Search::LibrarianKitItem_c>;
    using LoopList = GUI::LibrarianBrowser_c<Tool::Search::LibrarianLoopItem_c>;

    LibrarianPageLists() = default;
    LibrarianPageLists(const LibrarianPageLists&) = delete;
    LibrarianPageLists& operator=(const LibrarianPageLists&) = delete;
    // The editor's hold on each list goes.
    ~LibrarianPageLists();

    PadList* pad = nullptr;
    MidiList* midi = nullptr;
    KitList* kit = nullptr;
    LoopList* loop = nullptr;
};

// Builds the four pages into their sub-frames, the lists first when missing,
// and hands the lists to the librarian.
void buildLibrarianPages(VintrelEditor_c& editor, LibrarianPageLists& lists);
// The loop whose page is shown (edit page 3..8), or -1 on another page.
int32_t shownLoopPage(VintrelEditor_c& editor);

}  // namespace vintrel::gui
