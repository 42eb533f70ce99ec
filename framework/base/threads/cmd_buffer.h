// CmdBuffer_c: the fixed ring of CmdRecord that carries work between threads
// (the audio queue and the idle queue of the engine).
//
// Several producers (editor, host, timer) push; one consumer at a time pops. A
// short internal mutex keeps the push modes that read and rewrite queued
// records (append once, replace) whole against every other producer and the
// consumer.
//
// The audio thread never waits for that mutex and never loses a record to it:
// it pushes with pushFromAudioThread into a lane of its own, a wait-free ring
// for one producer. Whoever next holds the mutex (a push from another thread, a
// pop, a count) first moves the lane's records into the ring, oldest first,
// applying their modes then; a record that finds the ring full stays in the
// lane until there is room. The audio thread pops with tryPop, which takes the
// mutex only when it is free at once.
//
// Owned data that the audio thread would have to free (a record refused, or
// one collapsed or replaced while the audio thread holds the queue) is handed
// to the other side instead and freed there by the next push, pop or count of
// another thread, or by releaseHandedOver. A full lane refuses the record with
// false and counts it (refusedFromAudioThread) so the idle side can report it.
// Nothing is allocated after construction.
#pragma once

#include <atomic>
#include <mutex>
#include <vector>

#include "framework/base/threads/cmd_record.h"
#include "framework/base/threads/spsc_ring.h"

class CmdBuffer_c {
public:
    enum PushMode { kReplace = 0, kAppendOnce = 1, kAppend = 2 };
    static constexpr int kEngineCapacity = 640;

    // A ring of `capacity` slots holds at most capacity - 1 records, and the
    // audio thread's lane as many again; a capacity below 1 gives no ring,
    // which refuses every push.
    explicit CmdBuffer_c(int capacity);
    // Records still queued are dropped; what they own is freed.
    virtual ~CmdBuffer_c();

    CmdBuffer_c(const CmdBuffer_c&) = delete;
    CmdBuffer_c& operator=(const CmdBuffer_c&) = delete;

    // Queues a copy of `record` by `mode` (kReplace, kAppendOnce, kAppend);
    // false for no ring, a null record, code 0, an unknown mode or a full ring.
    // When the answer is false, or the record collapsed into an equal queued
    // one, what the record owns is freed: ownership always passes to the call.
    // Waits briefly for other threads inside the queue; not for the audio thread.
    bool push(const CmdRecord* record, int mode);
    // As push, for the audio thread (one at a time): never waits, and queues
    // the record whenever the audio lane has room, whatever other threads do.
    // False (counted, owned data handed to the other side) when the lane is full.
    bool pushFromAudioThread(const CmdRecord* record, int mode);

    // Moves the oldest record into `out` (which then owns its data); false when
    // empty, without a ring or without `out`, leaving `out` untouched.
    bool pop(CmdRecord* out);
    // As pop, but never waits: false also when the queue is busy this moment.
    bool tryPop(CmdRecord* out);

    // Every queued note-on ('Q') gets code 0; it stays queued and is skipped.
    void cancelNoteOns();
    // As cancelNoteOns, for the audio thread: never waits. While another
    // thread is inside the queue the cancel is noted, and the queue's next
    // holder does it before it moves or hands out any record.
    void cancelNoteOnsFromAudioThread();

    int capacity() const { return capacity_; }
    // Number of queued records, the audio lane's included (a snapshot).
    int count();

    // Frees the data handed over from the audio thread; for the idle side.
    void releaseHandedOver();
    // Records the audio thread pushed into a full lane, since construction.
    unsigned refusedFromAudioThread() const { return refusedFromAudio_.load(); }
    // Owned data the audio thread could neither free nor hand over (the
    // hand-over ring was full); it stays allocated. Since construction.
    unsigned leakedOnAudioThread() const { return leakedOnAudio_.load(); }

private:
    struct LaneEntry {
        CmdRecord record;
        int mode = kAppend;
    };

    bool isAcceptable(const CmdRecord& record, int mode) const;
    void settleLocked();
    void cancelNoteOnsLocked();
    void releaseHandedOverLocked();
    bool placeLocked(CmdRecord& record, int mode);
    bool containsLocked(const CmdRecord& record) const;
    bool appendLocked(const CmdRecord& record);
    void removeEqualLocked(const CmdRecord& record);
    bool popLocked(CmdRecord* out);
    void dropOwned(CmdRecord& record);
    void dropUnlessShared(CmdRecord& dropped, const CmdRecord& kept);
    int next(int index) const { return index + 1 == capacity_ ? 0 : index + 1; }

    int capacity_;
    std::vector<CmdRecord> ring_;
    int write_ = 0;
    int read_ = 0;
    std::mutex mutex_;
    SpscRing<LaneEntry> audioLane_;
    // Records whose owned data the audio thread dropped, freed by the idle side.
    SpscRing<CmdRecord> handedOver_;
    std::atomic<unsigned> refusedFromAudio_{0};
    std::atomic<unsigned> leakedOnAudio_{0};
    std::atomic<bool> cancelPending_{false};
};
