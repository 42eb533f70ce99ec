// The three operations between a search engine and its kind's cache file
// ("Cache.kqcf" in the library folder): read it into the engine, reconcile the
// engine with the folder's listing, write the engine back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/base/search/cache_file_text.h"
#include "framework/base/system/os_lib.h"
#include "librarian/cache/cache_line_reader.h"
#include "librarian/cache/library_file_set.h"
#include "librarian/search/engine.h"

namespace Tool::Search {

inline constexpr const char* kCacheFileName = "Cache.kqcf";

struct CacheSyncResult {
    uint32_t removed = 0;  // cached items dropped: file gone, or a key seen before
    uint32_t added = 0;    // listed files that no kept item names

    bool changed() const { return removed != 0 || added != 0; }
};

// Tells the developer what a read left out; silent for a clean cache.
void traceCacheLineCounts(const Tool::Disk::Path_c& cachePath, const CacheLineCounts& counts);

// Replaces the engine's items with those of the cache file, in file order;
// lines that do not parse are left out. A read that opened the file marks the
// engine filled from that cache. False, the engine empty, when the file could
// not be opened.
template <typename Item, typename Criteria>
bool readCacheFile(Engine_c<Item, Criteria>& engine, const Tool::Disk::Path_c& cachePath) {
    engine.clearItems();
    Item scratch;
    CacheLineCounts counts;
    const bool opened = readCacheLines(
        cachePath.c_str(),
        [&](const TextString& line) {
            if (!scratch.fromCacheLine(line)) return false;
            engine.addItem(scratch, true);
            return true;
        },
        counts);
    if (!opened) return false;
    traceCacheLineCounts(cachePath, counts);
    engine.markFilled(cachePath);
    return true;
}

// Keeps the first item of every listed file, in item order, and fills
// `newFiles` with the listed files that no kept item names. An item whose file
// is not listed, or whose file an earlier item named already, is dropped: one
// file, one item, so a damaged cache heals at its next write.
template <typename Item, typename Criteria>
CacheSyncResult syncCacheWithFolder(Engine_c<Item, Criteria>& engine, const LibraryFileSet& folder,
                                    LibraryFileSet& newFiles) {
    newFiles.clear();
    std::vector<bool> named(folder.size());  // per listed file: a kept item names it
    std::vector<bool> keep;
    keep.reserve(engine.items().size());
    CacheSyncResult result;
    for (const auto& item : engine.items()) {
        const LibraryFileEntry* listed = folder.find(LibraryFileEntry::keyOf(item->path));
        const size_t index = listed ? static_cast<size_t>(listed - &*folder.begin()) : 0;
        keep.push_back(listed != nullptr && !named[index]);
        if (keep.back()) {
            named[index] = true;
        } else {
            ++result.removed;
        }
    }
    if (result.removed != 0) engine.keepItems(keep);
    size_t index = 0;
    for (const LibraryFileEntry& entry : folder) {
        if (!named[index++]) newFiles.insert(entry);
    }
    result.added = static_cast<uint32_t>(newFiles.size());
    return result;
}

// Every item's cache line in item order, through a new file renamed over the
// cache: false, and the old cache left whole, when any of it fails.
template <typename Item, typename Criteria>
bool writeCacheFile(const Engine_c<Item, Criteria>& engine, const Tool::Disk::Path_c& cachePath) {
    std::string text;
    for (const auto& item : engine.items()) appendCacheFileLine(text, *item);
    return replaceCacheFile(cachePath, text);
}

// The box a failed cache write shows.
void showCacheWriteError(const Tool::Disk::Path_c& cachePath);

}  // namespace Tool::Search
