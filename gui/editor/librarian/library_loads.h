// LibraryLoads: the librarian's loads in the editor: library items into
// instrument state, through the instrument's one library load (which keeps
// the target's search fields and names the target after its file), the kit
// and groove steps, and library files made into items. The kit and groove
// steps walk list 0 of their engine with wrap, fetching the list afresh each
// time, so no result pointer outlives a change of the engine's items. The
// item makers answer false for a file that does not load. Editor thread only.
#pragma once

#include "framework/base/files/path.h"
#include "gui/editor/librarian/librarian_search_host.h"
#include "gui/editor/librarian/librarian_searches.h"
#include "instrument/library/library_item_loads.h"

namespace GUI {

class LibraryLoads {
public:
    LibraryLoads(LibraryLoadHost_i& files, LibrarianSearchHost_i& parts,
                 LibrarianSearches::Engines engines)
        : files_(files), parts_(parts), engines_(engines), items_(files, parts) {}
    LibraryLoads(const LibraryLoads&) = delete;
    LibraryLoads& operator=(const LibraryLoads&) = delete;

    // The instrument's library loads (see LibraryItemLoads).
    int loadPadFromLibrary(int sound, const Tool::Disk::Path_c& path) {
        return items_.loadPadFromLibrary(sound, path);
    }
    bool loadLoopFromLibrary(int slot, const Tool::Disk::Path_c& path) {
        return items_.loadLoopFromLibrary(slot, path);
    }
    bool loadKitFromLibrary(const Tool::Disk::Path_c& path) {
        return items_.loadKitFromLibrary(path);
    }

    // The kit after (or before) the one named, wrapping; a name not in the
    // results gives the first; no results, nothing.
    void stepKit(const TextString& currentName, bool next);
    // The same over the groove results, by full path without regard to case,
    // into the kit groove player.
    void stepMidiGroove(const TextString& currentPath, bool next);

    // Items for the content scan, path relative to the kind's folder; false,
    // the item untouched, when the file does not load. The pad maker uses
    // the scratch sound 48, the loop maker loop slot 0, the kit maker the kit.
    bool makePadItem(const Tool::Disk::Path_c& path, Tool::Search::LibrarianPadItem_c& item);
    bool makeLoopItem(const Tool::Disk::Path_c& path, Tool::Search::LibrarianLoopItem_c& item);
    bool makeKitItem(const Tool::Disk::Path_c& path, Tool::Search::LibrarianKitItem_c& item);

private:
    LibraryLoadHost_i& files_;
    LibrarianSearchHost_i& parts_;
    LibrarianSearches::Engines engines_;
    LibraryItemLoads items_;
};

}  // namespace GUI
