// listFolderNames: the names in one library folder that the librarian takes,
// in one order on every file system. The listing is sorted without letter case
// before it is capped, so the capped set and the order of the style folders
// (whose index kits store) do not depend on the order the disk returns.
#pragma once

#include "framework/base/files/path.h"
#include "platform/os/folder_listing.h"

namespace Tool::Search {

struct FolderNameRule {
    vintrel::os::EntryKind kind = vintrel::os::EntryKind::kFile;
    const StringList* extensions = nullptr;  // compared without case; null takes any
    bool skipDotNames = false;
    int max = 0;
};

// The names of the folder's entries of the rule's kind (links followed), bare,
// sorted by Tool::Disk::PathLessNoCase, one per name without case, at most
// `max`. A name holding a line break, or one that path cleaning would change,
// is skipped with a trace. A missing folder lists nothing; false, `out`
// empty, when the folder is there but cannot be read.
bool listFolderNames(const Tool::Disk::Path_c& folder, const FolderNameRule& rule, StringList& out);

}  // namespace Tool::Search
