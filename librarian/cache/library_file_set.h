// LibraryFileEntry and LibraryFileSet: the files of one library folder as the
// cache synchronisation matches them, by their path relative to the folder
// lower-cased, so that a file renamed only in letter case keeps its item.
#pragma once

#include <cstddef>
#include <set>

#include "framework/base/files/path.h"

namespace Tool::Search {

struct LibraryFileEntry {
    Tool::Disk::Path_c path;  // relative to the library folder
    TextString key;           // the path's text lower-cased

    static LibraryFileEntry of(const Tool::Disk::Path_c& path);
};

// Entries unique by key, in key order (unsigned bytes, a prefix first).
class LibraryFileSet {
    struct ByKey {
        using is_transparent = void;
        bool operator()(const LibraryFileEntry& a, const LibraryFileEntry& b) const {
            return a.key < b.key;
        }
        bool operator()(const LibraryFileEntry& a, const TextString& key) const {
            return a.key < key;
        }
        bool operator()(const TextString& key, const LibraryFileEntry& b) const {
            return key < b.key;
        }
    };
    using Entries = std::set<LibraryFileEntry, ByKey>;

public:
    // False, the set unchanged, when an entry of that key is there already.
    bool insert(const LibraryFileEntry& entry) { return entries_.insert(entry).second; }
    bool contains(const TextString& key) const { return entries_.find(key) != entries_.end(); }
    void clear() { entries_.clear(); }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    Entries::const_iterator begin() const { return entries_.begin(); }
    Entries::const_iterator end() const { return entries_.end(); }

private:
    Entries entries_;
};

}  // namespace Tool::Search
