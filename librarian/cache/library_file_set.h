// LibraryFileEntry and LibraryFileSet: the files of one library folder as the
// cache synchronisation matches them, by their path relative to the folder
// lower-cased, so that a file renamed only in letter case keeps its item.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "framework/base/files/path.h"

namespace Tool::Search {

struct LibraryFileEntry {
    Tool::Disk::Path_c path;  // relative to the library folder
    TextString key;           // the path's text lower-cased

    static LibraryFileEntry of(const Tool::Disk::Path_c& path);
    // The key of a path text as stored in a cache line.
    static TextString keyOf(const TextString& pathText);
};

// Entries unique by key, in key order (unsigned bytes, a prefix first). Kept
// as one sorted array: listings arrive in key order, so each insert appends.
class LibraryFileSet {
    using Entries = std::vector<LibraryFileEntry>;

public:
    // False, the set unchanged, when an entry of that key is there already.
    bool insert(const LibraryFileEntry& entry) {
        if (entries_.empty() || entries_.back().key < entry.key) {
            entries_.push_back(entry);
            return true;
        }
        const auto at = lowerBound(entry.key);
        if (at != entries_.end() && at->key == entry.key) return false;
        entries_.insert(at, entry);
        return true;
    }
    // The entry of that key, or null; valid until the next insert.
    const LibraryFileEntry* find(const TextString& key) const {
        const auto at = lowerBound(key);
        return at != entries_.end() && at->key == key ? &*at : nullptr;
    }
    bool contains(const TextString& key) const { return find(key) != nullptr; }
    void clear() { entries_.clear(); }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    Entries::const_iterator begin() const { return entries_.begin(); }
    Entries::const_iterator end() const { return entries_.end(); }

private:
    Entries::const_iterator lowerBound(const TextString& key) const {
        return std::lower_bound(entries_.begin(), entries_.end(), key,
                                [](const LibraryFileEntry& entry, const TextString& wanted) {
                                    return entry.key < wanted;
                                });
    }

    Entries entries_;
};

}  // namespace Tool::Search
