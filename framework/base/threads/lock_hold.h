// LockHold: holds a Lock_c for the length of a scope and releases it on every
// way out. It waits (bounded, as Lock_c::lock does) or only tries, as the
// caller says; a take that failed holds nothing and the caller decides what
// to do about it.
#pragma once

#include "framework/base/threads/lock.h"

class LockHold {
public:
    // None takes nothing: a hold its owner already knows to be refused.
    enum class Take { Wait, Try, None };

    LockHold(Lock_c& lock, Take take) : lock_(&lock), held_(taken(lock, take)) {}
    ~LockHold() { release(); }
    LockHold(const LockHold&) = delete;
    LockHold& operator=(const LockHold&) = delete;

    bool held() const { return held_; }
    // Lets go before the scope ends.
    void release() {
        if (held_) lock_->unlock();
        held_ = false;
    }
    // Forgets the take without releasing it: someone else releases it later.
    void handOver() { held_ = false; }

private:
    static bool taken(Lock_c& lock, Take take) {
        if (take == Take::None) return false;
        return take == Take::Wait ? lock.lock() : lock.tryLock();
    }

    Lock_c* lock_;
    bool held_;
};
