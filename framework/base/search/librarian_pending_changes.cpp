// LibrarianPendingChanges: counting under the kind's lock.
#include "framework/base/search/librarian_pending_changes.h"

int LibrarianPendingChanges::entryCount() {
    int n = 0;
    withLockOnce([&n](const LibrarianLog& log) { n = static_cast<int>(log.size()); });
    return n;
}
