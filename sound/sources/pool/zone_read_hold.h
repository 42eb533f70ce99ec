// ZoneReadHold: the audio thread's read of one zone for the length of a scope.
// Where the block found no zone change counted with the engine, no loader can
// be inside the zone, so its lock is not tried; else the lock is only tried,
// and a busy zone is passed over.
#pragma once

#include "framework/base/threads/lock.h"

class ZoneReadHold {
public:
    ZoneReadHold(Lock_c& lock, bool tryLock)
        : lock_(tryLock ? &lock : nullptr), held_(!tryLock || lock.tryLock()) {}
    ~ZoneReadHold() {
        if (lock_ != nullptr && held_) lock_->unlock();
    }
    ZoneReadHold(const ZoneReadHold&) = delete;
    ZoneReadHold& operator=(const ZoneReadHold&) = delete;

    bool held() const { return held_; }

private:
    Lock_c* lock_;
    bool held_;
};
