// ProcessGlobals: the library's one holder of process-wide objects and the
// retrying take of the bitmap-table lock.
#include "framework/base/threads/process_globals.h"

#include <atomic>

namespace {

// Set while the holder exists, so that the retry loop stops once the library
// is being unloaded.
std::atomic<Lock_c*> bitmapTableLock{nullptr};

// Built at library load, destroyed at unload (member order above).
ProcessGlobals globals;

}  // namespace

ProcessGlobals::ProcessGlobals() {
    bitmapTableLock.store(&sharedBitmapTableLock);
}

ProcessGlobals::~ProcessGlobals() {
    bitmapTableLock.store(nullptr);
}

LibrarianKindGlobals& ProcessGlobals::librarian(LibrarianKind kind) {
    switch (kind) {
        case LibrarianKind::kKit:
            return kit;
        case LibrarianKind::kLoop:
            return loop;
        case LibrarianKind::kMidiGroove:
            return midiGroove;
        case LibrarianKind::kPad:
            break;
    }
    return pad;
}

ProcessGlobals& processGlobals() {
    return globals;
}

bool lockSharedBitmapTable() {
    return lockWhileMutexExists(bitmapTableLock);
}

bool lockWhileMutexExists(const std::atomic<Lock_c*>& pointer) {
    // Retrying is only worth it while there is a mutex to wait for; without
    // one every take fails at once and the loop would spin.
    while (Lock_c* lock = pointer.load()) {
        if (!lock->hasMutex()) return false;
        if (lock->lock()) return true;
    }
    return false;
}

void unlockSharedBitmapTable() {
    if (Lock_c* lock = bitmapTableLock.load()) lock->unlock();
}
