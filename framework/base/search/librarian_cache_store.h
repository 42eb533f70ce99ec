// LibrarianCacheStore: one item kind's library as the last librarian engine of
// that kind left it, kept process-wide so that it outlives every instance. At
// library unload its destructor writes the kind's cache file, so the next start
// can read the library without scanning the disk.
#pragma once

#include "framework/base/threads/lock.h"
#include "framework/base/files/path.h"
#include "framework/base/search/search_item.h"

class LibrarianCacheStore {
public:
    LibrarianCacheStore() = default;
    // Writes the cache file when a cache path was recorded and items are held
    // (see writeCacheFile); shows and reports nothing.
    ~LibrarianCacheStore();

    LibrarianCacheStore(const LibrarianCacheStore&) = delete;
    LibrarianCacheStore& operator=(const LibrarianCacheStore&) = delete;

    // Records the file the engine read its cache from; false when the lock
    // could not be taken.
    bool setCachePath(const Tool::Disk::Path_c& path);
    Tool::Disk::Path_c getCachePath();

    // Takes over a closing engine's item list, replacing what was held; false
    // (the items dropped) when the lock could not be taken.
    bool handOver(Tool::Search::ItemList items);
    int itemCount();

    bool setFlag(int flag);
    int getFlag();

    // Writes every item's cache line and a line feed, in list order, to a new
    // file beside the cache path, then renames it over the cache file: a write
    // that fails part way leaves the previous cache untouched and no file
    // behind. False when nothing was written (no path, no items, or a failure).
    bool writeCacheFile();

private:
    bool writeLocked() const;

    Lock_c lock_;
    Tool::Search::ItemList items_;
    Tool::Disk::Path_c cachePath_;
    int flag_ = 0;
};
