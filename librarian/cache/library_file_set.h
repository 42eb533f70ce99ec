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
    // The key of a path text as stored in a cache line.
    static TextString keyOf(const TextString& pathText);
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
    // Entries inserted in key order take constant time each.
    bool insert(const LibraryFileEntry& entry) {
        const size_t before = entries_.size();
        entries_.insert(entries_.end(), entry);
        return entries_.size() != before;
    }
    bool contains(const TextString& key) const { return entries_.find(key) != entries_.end(); }
    // The entry of that key, or null.
    const LibraryFileEntry* find(const TextString& key) const {
        const auto found = entries_.find(key);
        return found == entries_.end() ? nullptr : &*found;
    }
    void clear() { entries_.clear(); }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    Entries::const_iterator begin() const { return entries_.begin(); }
    Entries::const_iterator end() const { return entries_.end(); }

private:
    Entries entries_;
};

}  // namespace Tool::Search
