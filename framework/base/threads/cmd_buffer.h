// CmdBuffer_c: the fixed ring of CmdRecord that carries work between threads
// (the audio queue and the idle queue of the engine).
//
// Several producers (editor, host, timer, audio thread) push; one consumer at a
// time pops. A short internal mutex keeps the push modes that read and rewrite
// queued records (append once, replace) whole against every other producer and
// the consumer. Code on the audio thread never waits: it uses tryPush and
// tryPop, which take the mutex only if it is free at once and otherwise report
// failure (the caller drops the command or drains again next block).
// Nothing is allocated after construction.
#pragma once

#include <mutex>
#include <vector>

#include "framework/base/threads/cmd_record.h"

class CmdBuffer_c {
public:
    enum PushMode { kReplace = 0, kAppendOnce = 1, kAppend = 2 };
    static constexpr int kEngineCapacity = 640;

    // A ring of `capacity` slots holds at most capacity - 1 records; a
    // capacity below 1 gives no ring, which refuses every push.
    explicit CmdBuffer_c(int capacity);
    // Records still queued are dropped; what they own is freed.
    virtual ~CmdBuffer_c();

    CmdBuffer_c(const CmdBuffer_c&) = delete;
    CmdBuffer_c& operator=(const CmdBuffer_c&) = delete;

    // Queues a copy of `record` by `mode` (kReplace, kAppendOnce, kAppend);
    // false for no ring, a null record, code 0, an unknown mode or a full ring.
    // When the answer is false, or the record collapsed into an equal queued
    // one, what the record owns is freed: ownership always passes to the call.
    // Waits briefly for other producers; not for the audio thread.
    bool push(const CmdRecord* record, int mode);
    // As push, but never waits: false (and owned data freed) when another
    // thread is inside the queue at this moment. For the audio thread.
    bool tryPush(const CmdRecord* record, int mode);

    // Moves the oldest record into `out` (which then owns its data); false when
    // empty, without a ring or without `out`, leaving `out` untouched.
    bool pop(CmdRecord* out);
    // As pop, but never waits: false also when the queue is busy this moment.
    bool tryPop(CmdRecord* out);

    // Every queued note-on ('Q') gets code 0; it stays queued and is skipped.
    void cancelNoteOns();

    int capacity() const { return capacity_; }
    // Number of queued records (a snapshot).
    int count();

private:
    bool pushLocked(CmdRecord& record, int mode);
    bool appendLocked(const CmdRecord& record);
    void removeEqualLocked(const CmdRecord& record);
    bool popLocked(CmdRecord* out);
    int next(int index) const { return index + 1 == capacity_ ? 0 : index + 1; }

    int capacity_;
    std::vector<CmdRecord> ring_;
    int write_ = 0;
    int read_ = 0;
    std::mutex mutex_;
};
