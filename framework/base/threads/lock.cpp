// Lock_c: the owner and the depth of recursion are tracked beside the mutex so
// that a release from a thread that does not hold it can be told apart and
// ignored (releasing a standard mutex from another thread is undefined).
#include "framework/base/threads/lock.h"

#include "framework/base/threads/audio_thread.h"

Lock_c::~Lock_c() {
    unlockAll();
}

bool Lock_c::lock() {
    // Counted even when the mutex is free: on the audio thread only tryLock is allowed.
    noteWaitingTake();
    if (!hasMutex_) return false;
    // A free lock is taken without reading the clock for a deadline.
    if (!mutex_.try_lock() && !mutex_.try_lock_for(std::chrono::milliseconds(waitMs_.load()))) {
        timedOutWaits_.fetch_add(1, std::memory_order_relaxed);
        return false;
    }
    noteTaken();
    return true;
}

bool Lock_c::tryLock() {
    if (!hasMutex_ || !mutex_.try_lock()) return false;
    noteTaken();
    return true;
}

void Lock_c::unlock() {
    if (!hasMutex_ || !isHeldByCaller()) return;
    // The holder clears its id before the mutex is free, so the next holder
    // never meets a stale owner.
    const unsigned depth = depth_.load(std::memory_order_relaxed);
    depth_.store(depth - 1, std::memory_order_relaxed);
    if (depth == 1) owner_.store(std::thread::id{}, std::memory_order_relaxed);
    mutex_.unlock();
}

unsigned Lock_c::unlockAll() {
    unsigned released = 0;
    while (isHeldByCaller()) {
        unlock();
        ++released;
    }
    return released;
}

bool Lock_c::lockUntilHeld(unsigned takes) {
    for (; takes > 0; --takes) {
        while (!lock()) {
            if (!hasMutex_) return false;
        }
    }
    return true;
}

bool Lock_c::isHeldByCaller() const {
    return owner_.load(std::memory_order_relaxed) == std::this_thread::get_id();
}

// Called with the mutex held; the mutex itself orders these writes for the
// next holder, so relaxed order is enough, and since only the holder writes
// the depth a plain load and store do where a read-modify-write would cost an
// atomic instruction on every take.
void Lock_c::noteTaken() {
    if (isHeldByCaller()) {
        depth_.store(depth_.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
        return;
    }
    owner_.store(std::this_thread::get_id(), std::memory_order_relaxed);
    depth_.store(1, std::memory_order_relaxed);
}
