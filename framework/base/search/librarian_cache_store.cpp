// LibrarianCacheStore: the guarded item list and the cache file it writes
// through a temporary file that replaces the old cache only when complete.
#include "framework/base/search/librarian_cache_store.h"

#include <string>

#include "framework/base/search/cache_file_text.h"

namespace {

// One cache line per item, in list order, as the content scan writes them.
std::string cacheText(const Tool::Search::ItemList& items) {
    std::string text;
    for (const auto& item : items) {
        if (item) Tool::Search::appendCacheFileLine(text, *item);
    }
    return text;
}

}  // namespace

LibrarianCacheStore::~LibrarianCacheStore() {
    writeCacheFile();
}

Tool::Disk::Path_c LibrarianCacheStore::getCachePath() {
    if (!lock_.lock()) return {};
    Tool::Disk::Path_c path = cachePath_;
    lock_.unlock();
    return path;
}

bool LibrarianCacheStore::handOver(Tool::Search::ItemList items,
                                   const Tool::Disk::Path_c& cachePath) {
    if (!lockPatiently(lock_)) return false;
    items_.swap(items);
    cachePath_ = cachePath;
    lock_.unlock();
    return true;  // the previous items go with `items`, outside the lock
}

int LibrarianCacheStore::itemCount() {
    if (!lock_.lock()) return 0;
    const int n = static_cast<int>(items_.size());
    lock_.unlock();
    return n;
}

bool LibrarianCacheStore::setFlag(int flag) {
    if (!lock_.lock()) return false;
    flag_ = flag;
    lock_.unlock();
    return true;
}

int LibrarianCacheStore::getFlag() {
    if (!lock_.lock()) return 0;
    const int flag = flag_;
    lock_.unlock();
    return flag;
}

bool LibrarianCacheStore::writeCacheFile() {
    if (!lock_.lock()) return false;
    const bool written = writeLocked();
    lock_.unlock();
    return written;
}

bool LibrarianCacheStore::writeLocked() const {
    if (cachePath_.isEmpty() || items_.empty()) return false;
    return Tool::Search::replaceCacheFile(cachePath_, cacheText(items_));
}
