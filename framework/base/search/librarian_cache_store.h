// LibrarianCacheStore: one item kind's library as the last librarian engine of
// that kind left it, kept process-wide so that it outlives every instance. At
// library unload its destructor writes the kind's cache file, so the next start
// can read the library without scanning the disk.
#pragma once

#include <chrono>

#include "framework/base/files/path.h"
#include "framework/base/search/patient_lock.h"
#include "framework/base/search/search_item.h"
#include "framework/base/threads/lock.h"

class LibrarianCacheStore {
public:
    LibrarianCacheStore() = default;
    // A store whose lock waits at most `lockWait` per take (tests shorten it).
    explicit LibrarianCacheStore(std::chrono::milliseconds lockWait) : lock_(lockWait) {}
    // Writes the cache file when a cache path was recorded and items are held
    // (see writeCacheFile); shows and reports nothing.
    ~LibrarianCacheStore();

    LibrarianCacheStore(const LibrarianCacheStore&) = delete;
    LibrarianCacheStore& operator=(const LibrarianCacheStore&) = delete;

    // Takes over a closing engine's item list with the cache file it was
    // filled from, replacing both, waiting for the lock as long as it takes:
    // the catalogue must not be lost. False (the items dropped) only for a lock
    // that has no mutex.
    bool handOver(Tool::Search::ItemList items, const Tool::Disk::Path_c& cachePath);
    Tool::Disk::Path_c getCachePath();
    int itemCount();

    bool setFlag(int flag);
    int getFlag();

    // Writes every item's cache line and CR LF, in list order, to a new file
    // beside the cache file (the file a link there leads to), then renames it
    // over that file: a write that fails part way leaves the previous cache
    // untouched and no file behind. False when nothing was written (no path,
    // no items, or a failure).
    bool writeCacheFile();
    // How many waits for the lock timed out (a patient caller then asks again).
    unsigned timedOutLockWaits() const { return lock_.timedOutWaits(); }

private:
    bool writeLocked() const;

    Lock_c lock_;
    Tool::Search::ItemList items_;
    Tool::Disk::Path_c cachePath_;
    int flag_ = 0;
};
