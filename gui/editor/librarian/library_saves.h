// LibrarySaves: the librarian pages' save buttons. The current pad, a loop
// slot or the kit is written into its library folder under the given path
// and becomes a library item that every instance finds; its description (or
// style) and first user text join the helper menus.
//
// An existing file is overwritten only when the user agrees. Its old item -
// the one whose file is that file, whatever the item's own name - leaves the
// library only once the new file is written, so a failed write changes
// nothing in the library. A path not directly inside the kind's library
// folder is refused with an error box. Editor thread only.
#pragma once

#include "framework/base/files/path.h"
#include "gui/editor/librarian/librarian_search_host.h"
#include "gui/editor/librarian/librarian_searches.h"
#include "gui/editor/librarian/library_save_host.h"
#include "gui/editor/librarian/search_helpers.h"

namespace GUI {

class LibrarySaves {
public:
    LibrarySaves(LibrarySaveHost_i& files, LibrarianSearchHost_i& parts,
                 LibrarianSearches::Engines engines, LibrarianSearches& searches,
                 SearchHelpers& helpers)
        : files_(files), parts_(parts), engines_(engines), searches_(searches), helpers_(helpers) {}
    LibrarySaves(const LibrarySaves&) = delete;
    LibrarySaves& operator=(const LibrarySaves&) = delete;

    // Sound 0..50.
    void savePadToLibrary(int sound, const Tool::Disk::Path_c& path);
    // Loop slot 0..5.
    void saveLoopToLibrary(int slot, const Tool::Disk::Path_c& path);
    void saveKitToLibrary(const Tool::Disk::Path_c& path);

private:
    // Whether the save may write: the library is usable, the path lies
    // directly inside it, and an existing file may be overwritten.
    // `overwriting` tells whether a file (or something unknown) was there.
    bool mayWrite(LibrarianKind kind, const Tool::Disk::Path_c& path, const char* question,
                  bool& overwriting) const;
    // The item of the overwritten file leaves, the new one joins the
    // library and its texts the two menus.
    template <typename Engine, typename Item>
    void addSavedItem(Engine& engine, const Item& item, bool overwriting,
                      SearchHelperListener& first, const TextString& firstText,
                      SearchHelperListener& user1);

    LibrarySaveHost_i& files_;
    LibrarianSearchHost_i& parts_;
    LibrarianSearches::Engines engines_;
    LibrarianSearches& searches_;
    SearchHelpers& helpers_;
};

}  // namespace GUI
