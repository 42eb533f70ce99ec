// LibrarianCacheStore: the guarded item list and the cache file it writes
// through a temporary file that replaces the old cache only when complete.
#include "framework/base/librarian_cache_store.h"

#include <chrono>
#include <cstdint>
#include <cstdio>

namespace {

constexpr int kTempNameTries = 8;

// A name beside `target` that no other writer uses at the same moment: the
// store's address and the clock differ between stores and processes, and
// creating it exclusively (below) catches the rare clash.
TextString tempNameFor(const TextString& target, const void* owner, int attempt) {
    const auto ticks =
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    const uint64_t mix =
        ticks ^ reinterpret_cast<uintptr_t>(owner) ^ (static_cast<uint64_t>(attempt) << 56);
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".tmp%016llx", static_cast<unsigned long long>(mix));
    return target + suffix;
}

// Creates a new file that did not exist; "x" refuses an existing name or a
// link at that name, so nothing outside our own file is ever written through.
std::FILE* createTempFile(const TextString& target, const void* owner, TextString& name) {
    for (int attempt = 0; attempt < kTempNameTries; ++attempt) {
        name = tempNameFor(target, owner, attempt);
        if (std::FILE* file = std::fopen(name.c_str(), "wx")) return file;
    }
    return nullptr;
}

bool writeLines(std::FILE* file, const Tool::Search::ItemList& items) {
    for (const auto& item : items) {
        if (!item) continue;
        const TextString line = item->toCacheLine();
        if (std::fwrite(line.data(), 1, line.size(), file) != line.size()) return false;
        if (std::fputc('\n', file) == EOF) return false;
    }
    return true;
}

}  // namespace

LibrarianCacheStore::~LibrarianCacheStore() {
    writeCacheFile();
}

bool LibrarianCacheStore::setCachePath(const Tool::Disk::Path_c& path) {
    if (!lock_.lock()) return false;
    cachePath_ = path;
    lock_.unlock();
    return true;
}

Tool::Disk::Path_c LibrarianCacheStore::getCachePath() {
    if (!lock_.lock()) return {};
    Tool::Disk::Path_c path = cachePath_;
    lock_.unlock();
    return path;
}

bool LibrarianCacheStore::handOver(Tool::Search::ItemList items) {
    if (!lock_.lock()) return false;
    items_.swap(items);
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
    const TextString& target = cachePath_.getText();
    TextString tempName;
    std::FILE* file = createTempFile(target, this, tempName);
    if (!file) return false;
    const bool linesWritten = writeLines(file, items_);
    const bool flushed = std::fflush(file) == 0 && !std::ferror(file);
    const bool closed = std::fclose(file) == 0;
    if (linesWritten && flushed && closed && std::rename(tempName.c_str(), target.c_str()) == 0) {
        return true;
    }
    std::remove(tempName.c_str());
    return false;
}
