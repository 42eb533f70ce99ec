// EngineLock: the one lock of the engine's non-audio threads. Every entry
// the host makes on its window thread (every dispatcher request but the
// audio thread's event list) and every idle tick (the host's idle calls, the
// editor's, the idle timer's) runs under it, so the idle jobs never meet a
// chunk, a program change, a sample-rate or block-size change, a resume or a
// close half-way. The audio thread never takes it: it meets these threads
// only through the hand-overs and the command queues.
//
// The lock is recursive: an entry that reaches another (setChunk running an
// idle tick, a host answering a callback with a request) takes it again.
#pragma once

#include "framework/base/threads/lock.h"

class EngineLock {
public:
    // Holds the lock for its lifetime when it could be had: waiting up to the
    // lock's bound, or, with wait false, only when it is free at once (the
    // idle timer, which must never hold up a close that stops it).
    class Scope {
    public:
        explicit Scope(EngineLock& lock, bool wait = true);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        bool held() const { return held_; }

    private:
        EngineLock& lock_;
        bool held_;
    };

    // True while the calling thread holds the lock.
    bool isHeldByCaller() const { return lock_.isHeldByCaller(); }

private:
    Lock_c lock_;
};
