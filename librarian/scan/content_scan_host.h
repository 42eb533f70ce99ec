// ContentScanHost_i: what the content scan and the MIDI groove scan need of
// the instrument and its editor, which sit above the librarian: the library
// folders, the item makers (each loads a library file into the instrument to
// describe it), emptying the loop slot the loop maker loads into, the search
// helper menus and the groove players' style names.
#pragma once

#include "framework/base/files/path.h"
#include "librarian/items/librarian_kit_item.h"
#include "librarian/items/librarian_loop_item.h"
#include "librarian/items/librarian_pad_item.h"

namespace Tool::Search {

// The four library folders of the content root; all empty without a root.
struct LibraryFolders {
    Tool::Disk::Path_c pads;
    Tool::Disk::Path_c loops;
    Tool::Disk::Path_c kits;
    Tool::Disk::Path_c midi;
};

class ContentScanHost_i {
public:
    virtual ~ContentScanHost_i() = default;
    virtual LibraryFolders libraryFolders() = 0;
    // Each takes the file's path relative to its library folder and an empty
    // item; true when the file loaded and the item is filled.
    virtual bool makePadItem(const Tool::Disk::Path_c& path, LibrarianPadItem_c& item) = 0;
    virtual bool makeLoopItem(const Tool::Disk::Path_c& path, LibrarianLoopItem_c& item) = 0;
    virtual bool makeKitItem(const Tool::Disk::Path_c& path, LibrarianKitItem_c& item) = 0;
    // Empties loop slot 0, where the loop maker loaded each new loop file.
    virtual void clearFirstLoopSlot() = 0;
    virtual void fillSearchHelpers() = 0;
    // The style folders' names in category order, for the groove players.
    virtual void setStyleNames(const StringList& names) = 0;
};

}  // namespace Tool::Search
