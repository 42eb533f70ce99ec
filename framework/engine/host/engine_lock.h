// EngineLock: the one lock of the engine's non-audio threads. Every entry
// the host makes on its window thread (every dispatcher request but the
// audio thread's event list, and its parameter writes) and every idle tick
// (the host's idle calls, the editor's, the idle timer's) runs under it, so
// the idle jobs never meet a chunk, a program change, a sample-rate or
// block-size change, a resume or a close half-way. The audio thread never
// takes it: it meets these threads only through the hand-overs and the
// command queues.
//
// The lock is recursive: an entry that reaches another (setChunk running an
// idle tick, a host answering a callback with a request) takes it again.
//
// No box is ever shown under it: the outermost scope of a thread registers
// the lock with the presenter's dialog gap, which lets go of it for the
// box's length, so the host's requests (a save of its project) go on while a
// question waits for its answer. Taken back, the lock tells whether a
// hand-over replaced a part of the state meanwhile, or the whole of it.
#pragma once

#include <atomic>
#include <chrono>
#include <optional>

#include "framework/base/threads/lock.h"
#include "platform/os/dialog_gap.h"

class EngineLock {
public:
    enum class Take {
        Wait,       // up to the lock's bound; the scope holds nothing after a time-out
        Try,        // only when free at once (the idle timer, which never holds up a close)
        UntilHeld,  // waits again after each time-out (a close, after which the object goes)
    };

    // Holds the lock for its lifetime when it could be had.
    class Scope final : public vintrel::os::HeldOverDialogs_i {
    public:
        explicit Scope(EngineLock& lock, Take take = Take::Wait);
        ~Scope() override;
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        bool held() const { return held_; }

        void letGoForDialog() override;
        vintrel::os::FoundAfterDialog takeBackAfterDialog() override;

    private:
        EngineLock& lock_;
        bool held_;
        unsigned letGo_ = 0;
        unsigned replacementsAtLetGo_ = 0;
        unsigned wholeReplacementsAtLetGo_ = 0;
        std::optional<vintrel::os::HoldOverDialogs> overDialogs_;
    };

    // True while the calling thread holds the lock.
    bool isHeldByCaller() const { return lock_.isHeldByCaller(); }
    // The longest a waiting take waits (tests shorten it).
    void setWait(std::chrono::milliseconds wait) { lock_.setWait(wait); }
    // How many waits for the lock ended without it.
    unsigned timedOutWaits() const { return lock_.timedOutWaits(); }
    // Counts a replacement of a part of the state the lock guards (a
    // hand-over began: a pad's load, a loop's, a setting's reaction).
    void noteReplacement() { replacements_.fetch_add(1); }
    // Counts a replacement of the whole state (a kit's load, the host's
    // bank): work begun on the state before has nothing left to finish.
    void noteWholeReplacement() {
        wholeReplacements_.fetch_add(1);
        noteReplacement();
    }
    // The whole replacements so far: a change kept for the state before
    // one has nothing left to change.
    unsigned wholeReplacements() const { return wholeReplacements_.load(); }
    // True while a thread has let go of the lock for a box: its work waits
    // for the answer, half-way through.
    bool boxOpen() const { return boxesOpen_.load() > 0; }

private:
    bool take(Take take);

    Lock_c lock_;
    std::atomic<unsigned> replacements_{0};
    std::atomic<unsigned> wholeReplacements_{0};
    // Counted up before the lock is let go of and down once it is taken
    // back, so whoever holds it meanwhile sees the box.
    std::atomic<int> boxesOpen_{0};
};
