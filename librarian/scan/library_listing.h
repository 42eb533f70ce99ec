// listLibraryFolder: the pad, loop or kit files directly in a library folder
// as the cache synchronisation matches them.
#pragma once

#include "librarian/cache/library_file_set.h"

namespace Tool::Search {

// The folder's regular files (links to them too) whose extension is one of
// the list without case, no descent, sorted without case and capped at `max`.
// False, `out` empty, when the folder exists but cannot be listed: the caller
// must then not take its files for gone.
bool listLibraryFolder(const Tool::Disk::Path_c& folder, const StringList& extensions,
                       LibraryFileSet& out, int max);

}  // namespace Tool::Search
