// The skin bitmaps shared by the editors of the process, under the
// process-wide bitmap-table lock.
#include "gui/widgets/base/shared_bitmap_table.h"

#include <atomic>

#include "framework/base/threads/process_globals.h"
#include "platform/gui/c_bitmap.h"
#include "platform/os/clock.h"

namespace vintrel::gui {

namespace {

// Holds the table's lock for a scope; `held` says whether it was had.
class TableLock {
public:
    TableLock() : held(lockSharedBitmapTable()) {}
    ~TableLock() {
        if (held) unlockSharedBitmapTable();
    }
    TableLock(const TableLock&) = delete;
    TableLock& operator=(const TableLock&) = delete;
    const bool held;
};

std::atomic<SharedBitmapTable::Sleep> releaseSleep{&os::sleepMs};

}  // namespace

void SharedBitmapTable::setReleaseSleep(Sleep sleep) {
    releaseSleep.store(sleep ? sleep : &os::sleepMs);
}

SharedBitmapTable& SharedBitmapTable::instance() {
    static SharedBitmapTable table;
    return table;
}

bool SharedBitmapTable::addEditor() {
    TableLock lock;
    if (!lock.held) return false;
    // The first editor finds the slots as the last one left them: empty.
    if (++editorCount_ == 1) bitmaps_.fill(nullptr);
    return true;
}

void SharedBitmapTable::removeEditor() {
    releaseSleep.load()(kReleaseWaitMs);
    TableLock lock;
    if (!lock.held || editorCount_ <= 0) return;
    if (--editorCount_ == 0) releaseAll();
}

CBitmap* SharedBitmapTable::getBitmap(int32_t id) {
    if (id < 0 || id >= kSlots) return nullptr;
    TableLock lock;
    if (!lock.held) return nullptr;
    CBitmap*& slot = bitmaps_[size_t(id)];
    if (!slot) slot = new CBitmap(id);
    return slot;
}

int32_t SharedBitmapTable::editorCount() {
    TableLock lock;
    return editorCount_;
}

void SharedBitmapTable::releaseAll() {
    for (CBitmap*& bitmap : bitmaps_) {
        if (bitmap) bitmap->forget();
        bitmap = nullptr;
    }
}

}  // namespace vintrel::gui
