// ScanLockHold: a scan lock held for a scope. A first scan may parse files for
// far longer than one bounded wait, so the take asks again until it has the
// lock; only a lock without a mutex is given up on, and the scan then runs
// unguarded rather than not at all.
#pragma once

#include "framework/base/search/patient_lock.h"

namespace Tool::Search {

class ScanLockHold {
public:
    explicit ScanLockHold(Lock_c& lock) : lock_(lock), held_(lockPatiently(lock)) {}
    ~ScanLockHold() {
        if (held_) lock_.unlock();
    }
    ScanLockHold(const ScanLockHold&) = delete;
    ScanLockHold& operator=(const ScanLockHold&) = delete;

private:
    Lock_c& lock_;
    bool held_;
};

}  // namespace Tool::Search
