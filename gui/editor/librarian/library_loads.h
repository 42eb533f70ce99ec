// LibraryLoads: library items into instrument state and library files into
// items. A load keeps the target's search fields as they were; a relative
// path is looked up in the kind's library folder and names the sound, loop
// slot or kit after its file, but only when the file loaded: a failed load
// renames nothing and answers the loader's result. The kit and groove steps
// walk list 0 of their engine with wrap, fetching the list afresh each time,
// so no result pointer outlives a change of the engine's items. The item
// makers answer false for a file that does not load. Editor thread only.
#pragma once

#include "framework/base/files/path.h"
#include "gui/editor/librarian/librarian_search_host.h"
#include "gui/editor/librarian/librarian_searches.h"
#include "gui/editor/librarian/library_load_host.h"

namespace GUI {

class LibraryLoads {
public:
    LibraryLoads(LibraryLoadHost_i& files, LibrarianSearchHost_i& parts,
                 LibrarianSearches::Engines engines)
        : files_(files), parts_(parts), engines_(engines) {}
    LibraryLoads(const LibraryLoads&) = delete;
    LibraryLoads& operator=(const LibraryLoads&) = delete;

    // Sound 0..50; the program reader's result (0: nothing loaded).
    int loadPadFromLibrary(int sound, const Tool::Disk::Path_c& path);
    // Loop slot 0..5; whether the loop loaded.
    bool loadLoopFromLibrary(int slot, const Tool::Disk::Path_c& path);
    // Whether the kit loaded; the editor is refreshed either way.
    bool loadKitFromLibrary(const Tool::Disk::Path_c& path);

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
    Tool::Disk::Path_c inFolder(LibrarianKind kind, const Tool::Disk::Path_c& path) const;

    LibraryLoadHost_i& files_;
    LibrarianSearchHost_i& parts_;
    LibrarianSearches::Engines engines_;
};

}  // namespace GUI
