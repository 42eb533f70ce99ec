// LibraryKindScan: the content scan's work on one of the pad, loop and kit
// libraries, step by step, so the scan can run the kinds side by side in the
// order their traces and boxes come. A kind whose folder a first instance
// scanned already only reads its cache; a kind without a folder (no content
// root) does nothing at all.
#pragma once

#include "librarian/cache/cache_files.h"
#include "librarian/scan/content_scan_host.h"
#include "librarian/scan/library_kind_info.h"
#include "librarian/scan/library_listing.h"
#include "librarian/scan/library_scan_state.h"

namespace Tool::Search {

inline bool makeItem(ContentScanHost_i& host, const Tool::Disk::Path_c& path,
                     LibrarianPadItem_c& item) {
    return host.makePadItem(path, item);
}
inline bool makeItem(ContentScanHost_i& host, const Tool::Disk::Path_c& path,
                     LibrarianLoopItem_c& item) {
    return host.makeLoopItem(path, item);
}
inline bool makeItem(ContentScanHost_i& host, const Tool::Disk::Path_c& path,
                     LibrarianKitItem_c& item) {
    return host.makeKitItem(path, item);
}

template <typename Item, typename Criteria>
class LibraryKindScan {
public:
    using Engine = Engine_c<Item, Criteria>;

    LibraryKindScan(Engine& engine, const Tool::Disk::Path_c& folder, const LibraryKindInfo& info,
                    LibraryScanState& state)
        : engine_(engine),
          folder_(folder),
          info_(info),
          state_(state),
          cachePath_(folder.isEmpty() ? Tool::Disk::Path_c()
                                      : Tool::Disk::joinPaths(folder, kCacheFileName)) {}

    bool hasFolder() const { return !folder_.isEmpty(); }
    // Asked under the scan lock, before any other step.
    void decide() { full_ = hasFolder() && !state_.isScanned(folder_); }
    bool isFull() const { return full_; }

    // The engine emptied, with its result lists.
    void resetEngine() { engine_.resetForScan(); }

    void list() {
        if (!full_) return;
        StringList extensions;
        StringList::splitWords(extensions, info_.extensions);
        listed_ = listLibraryFolder(folder_, extensions, files_, info_.maxFiles);
        if (!listed_)
            debugTrace("Library scan: %s could not be listed; its cache is kept", folder_.c_str());
    }

    void checkFolder() {
        if (!full_) return;
        if (folderIsUsable(folder_)) {
            state_.markUsable(folder_);
        } else {
            showFolderError(info_, folder_);
        }
    }

    void readCache() {
        if (hasFolder()) readCacheFile(engine_, cachePath_);
    }

    // A listing that failed leaves the cached items as they are.
    void sync() {
        if (full_ && listed_) sync_ = syncCacheWithFolder(engine_, files_, newFiles_);
    }

    // One item per new file whose maker succeeds, in key order; the count of new files.
    size_t makeNewItems(ContentScanHost_i& host) {
        debugTrace("%s", info_.scanTrace);
        for (const LibraryFileEntry& entry : newFiles_) {
            Item item;
            if (makeItem(host, entry.path, item)) engine_.addItem(item, true);
        }
        return newFiles_.size();
    }

    void writeIfChanged() {
        if (!full_ || !listed_ || !sync_.changed() || !state_.isUsable(folder_)) return;
        if (!writeCacheFile(engine_, cachePath_)) showCacheWriteError(cachePath_);
    }

    // Later instances read the folder's cache only, even after a failed
    // listing (one box per process). The engine holds the whole library only
    // when the listing reconciled it.
    void finish() {
        if (!full_) return;
        state_.markScanned(folder_);
        if (listed_) engine_.markFilled(cachePath_);
    }

private:
    Engine& engine_;
    Tool::Disk::Path_c folder_;
    const LibraryKindInfo& info_;
    LibraryScanState& state_;
    Tool::Disk::Path_c cachePath_;
    bool full_ = false;
    bool listed_ = false;
    LibraryFileSet files_;
    LibraryFileSet newFiles_;
    CacheSyncResult sync_;
};

}  // namespace Tool::Search
