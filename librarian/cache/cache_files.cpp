// The messages of the cache operations.
#include "librarian/cache/cache_files.h"

#include <string>

namespace Tool::Search {

void traceCacheLineCounts(const Tool::Disk::Path_c& cachePath, const CacheLineCounts& counts) {
    // Silent unless the read skipped a line or stopped at the item limit; otherwise one trace
    // gives the skipped count and, when the file was cut, notes the rest was left unread.
    if (counts.skipped == 0 && !counts.cut) return;
    debugTrace("Cache %s: %u lines skipped%s", cachePath.c_str(), counts.skipped,
               counts.cut ? ", the rest left unread past the item limit" : "");
}

void showCacheWriteError(const Tool::Disk::Path_c& cachePath) {
    // The path sits on its own line between the message and the permissions hint.
    const std::string text = std::string("An error occured while trying to save a cache file:\n") +
                             cachePath.c_str() + "\n" +
                             "Check file/directory permissions for that file.\n";
    OsLib_c::showError("Error!", text.c_str());
}

}  // namespace Tool::Search
