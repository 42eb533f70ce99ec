// LibraryItemLoads: the one way a library item becomes instrument state, for
// the window editor's librarian and for the instrument's editor object
// without a window alike (a performance-set program change loads its kit
// through it with or without a window). A pad file goes into a sound, a loop
// file into a loop slot, a kit file into the kit. A load keeps the target's
// search fields as they were; a relative path lies in the kind's library
// folder; a load names the sound or loop slot after its file when the path
// was relative, and the kit after its file whatever the path, but only when
// the file loaded: a failed load renames nothing. An empty path names no
// file and loads nothing. Editor or idle thread, where the loads run.
#pragma once

#include "framework/base/files/path.h"
#include "instrument/library/library_load_host.h"
#include "instrument/library/library_search_parts.h"

class LibraryItemLoads {
public:
    LibraryItemLoads(LibraryLoadHost_i& files, LibrarySearchParts_i& parts)
        : files_(files), parts_(parts) {}
    LibraryItemLoads(const LibraryItemLoads&) = delete;
    LibraryItemLoads& operator=(const LibraryItemLoads&) = delete;

    // Sound 0..50; the program reader's result (0: nothing loaded).
    int loadPadFromLibrary(int sound, const Tool::Disk::Path_c& path);
    // Loop slot 0..5; whether the loop loaded.
    bool loadLoopFromLibrary(int slot, const Tool::Disk::Path_c& path);
    // Whether the kit loaded; the editor is refreshed after every load tried.
    bool loadKitFromLibrary(const Tool::Disk::Path_c& path);

    // The file a path names for a kind: an absolute path as it is, any
    // other in the kind's library folder.
    Tool::Disk::Path_c inFolder(LibrarianKind kind, const Tool::Disk::Path_c& path) const;

private:
    LibraryLoadHost_i& files_;
    LibrarySearchParts_i& parts_;
};
