// listLibraryFolder over the sorted folder names.
#include "librarian/scan/library_listing.h"

#include "librarian/scan/folder_names.h"

namespace Tool::Search {

bool listLibraryFolder(const Tool::Disk::Path_c& folder, const StringList& extensions,
                       LibraryFileSet& out, int max) {
    // Emptied before the listing, so a false return leaves `out` empty and the caller keeps the
    // cached items rather than taking every file for gone.
    out.clear();
    StringList names;
    const FolderNameRule rule{vintrel::os::EntryKind::kFile, &extensions, false, max};
    // A failed listing returns here, before any entry is inserted.
    if (!listFolderNames(folder, rule, names)) return false;
    for (const TextString& name : names) out.insert(LibraryFileEntry::of(Tool::Disk::Path_c(name)));
    return true;
}

}  // namespace Tool::Search
