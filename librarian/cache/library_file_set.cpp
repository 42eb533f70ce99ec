// LibraryFileEntry: a listed or cached path with its matching key.
#include "librarian/cache/library_file_set.h"

namespace Tool::Search {

LibraryFileEntry LibraryFileEntry::of(const Tool::Disk::Path_c& path) {
    LibraryFileEntry entry{path, path.getText()};
    entry.key.toLower();
    return entry;
}

TextString LibraryFileEntry::keyOf(const TextString& pathText) {
    TextString key = Tool::Disk::Path_c(pathText).getText();
    key.toLower();
    return key;
}

}  // namespace Tool::Search
