// CmdBuffer_c: push modes, pop and note-on cancelling over a fixed ring, the
// audio thread's lane into it and the hand-over of data it must not free.
#include "framework/base/threads/cmd_buffer.h"

#include "framework/base/threads/audio_thread.h"
#include "framework/base/threads/command_codes.h"

namespace {
bool isKnownMode(int mode) {
    return mode == CmdBuffer_c::kReplace || mode == CmdBuffer_c::kAppendOnce ||
           mode == CmdBuffer_c::kAppend;
}

// The take of every operation that may wait for another thread inside the
// queue; it is counted when made on the audio thread, which must not wait.
std::unique_lock<std::mutex> waitFor(std::mutex& mutex) {
    noteWaitingTake();
    return std::unique_lock<std::mutex>(mutex);
}

void cancelNoteOn(CmdRecord& record) {
    if (record.code == audio_command::kWindowNote) record.code = 0;
}
}  // namespace

// The hand-over ring takes a full lane's worth of refusals and as many
// records collapsed or replaced on the audio thread before the idle side frees them.
CmdBuffer_c::CmdBuffer_c(int capacity)
    : capacity_(capacity < 1 ? 0 : capacity), audioLane_(capacity_), handedOver_(2 * capacity_) {
    ring_.resize(static_cast<size_t>(capacity_));
}

CmdBuffer_c::~CmdBuffer_c() {
    CmdRecord dropped;
    while (popLocked(&dropped)) dropped.releaseOwned();
    while (LaneEntry* entry = audioLane_.front()) {
        entry->record.releaseOwned();
        audioLane_.popFront();
    }
    releaseHandedOverLocked();
}

bool CmdBuffer_c::push(const CmdRecord* record, int mode) {
    if (!record) return false;
    CmdRecord copy = *record;
    const auto guard = waitFor(mutex_);
    settleLocked();
    if (isAcceptable(copy, mode) && placeLocked(copy, mode)) return true;
    dropOwned(copy);
    return false;
}

bool CmdBuffer_c::pushFromAudioThread(const CmdRecord* record, int mode) {
    if (!record) return false;
    CmdRecord copy = *record;
    if (!isAcceptable(copy, mode)) {
        dropOwned(copy);
        return false;
    }
    if (audioLane_.push(LaneEntry{copy, mode})) return true;
    refusedFromAudio_.fetch_add(1, std::memory_order_relaxed);
    dropOwned(copy);
    return false;
}

bool CmdBuffer_c::pop(CmdRecord* out) {
    const auto guard = waitFor(mutex_);
    settleLocked();
    return popLocked(out);
}

bool CmdBuffer_c::tryPop(CmdRecord* out) {
    std::unique_lock<std::mutex> guard(mutex_, std::try_to_lock);
    if (!guard.owns_lock()) return false;
    settleLocked();
    return popLocked(out);
}

void CmdBuffer_c::cancelNoteOns() {
    const auto guard = waitFor(mutex_);
    settleLocked();
    cancelNoteOnsLocked();
}

void CmdBuffer_c::cancelNoteOnsFromAudioThread() {
    cancelPending_.store(true);
    std::unique_lock<std::mutex> guard(mutex_, std::try_to_lock);
    if (guard.owns_lock()) settleLocked();
}

void CmdBuffer_c::cancelNoteOnsLocked() {
    for (int i = read_; i != write_; i = next(i)) cancelNoteOn(ring_[i]);
    audioLane_.forEach([](LaneEntry& entry) { cancelNoteOn(entry.record); });
}

int CmdBuffer_c::count() {
    const auto guard = waitFor(mutex_);
    settleLocked();
    const int queued = write_ - read_;
    return (queued < 0 ? queued + capacity_ : queued) + audioLane_.size();
}

void CmdBuffer_c::releaseHandedOver() {
    if (isAudioThread()) return;
    const auto guard = waitFor(mutex_);
    releaseHandedOverLocked();
}

bool CmdBuffer_c::isAcceptable(const CmdRecord& record, int mode) const {
    return !ring_.empty() && record.code != 0 && isKnownMode(mode);
}

// Run first by every holder of the mutex: the idle side frees what the audio
// thread handed over, then the audio lane moves into the ring while it has room.
void CmdBuffer_c::settleLocked() {
    if (!isAudioThread()) releaseHandedOverLocked();
    if (cancelPending_.exchange(false)) cancelNoteOnsLocked();
    while (LaneEntry* entry = audioLane_.front()) {
        if (!placeLocked(entry->record, entry->mode)) return;
        audioLane_.popFront();
    }
}

void CmdBuffer_c::releaseHandedOverLocked() {
    while (CmdRecord* record = handedOver_.front()) {
        record->releaseOwned();
        handedOver_.popFront();
    }
}

// Queues an acceptable record by its mode and takes ownership of it; false
// when the ring has no room, leaving the record and the ring untouched.
bool CmdBuffer_c::placeLocked(CmdRecord& record, int mode) {
    if (mode == kAppendOnce) {
        for (int i = read_; i != write_; i = next(i)) {
            if (ring_[i] == record) {
                dropUnlessShared(record, ring_[i]);
                return true;
            }
        }
    }
    if (mode == kReplace) {
        if (next(write_) == read_ && !containsLocked(record)) return false;
        removeEqualLocked(record);
    }
    return appendLocked(record);
}

bool CmdBuffer_c::containsLocked(const CmdRecord& record) const {
    for (int i = read_; i != write_; i = next(i)) {
        if (ring_[i] == record) return true;
    }
    return false;
}

bool CmdBuffer_c::appendLocked(const CmdRecord& record) {
    const int after = next(write_);
    if (after == read_) return false;
    ring_[write_] = record;
    write_ = after;
    return true;
}

// Removes every queued record equal to `record`; the rest keep their order
// and close up towards the read index.
void CmdBuffer_c::removeEqualLocked(const CmdRecord& record) {
    int kept = read_;
    for (int i = read_; i != write_; i = next(i)) {
        if (ring_[i] == record) {
            dropUnlessShared(ring_[i], record);
            continue;
        }
        if (kept != i) ring_[kept] = ring_[i];
        kept = next(kept);
    }
    for (int i = kept; i != write_; i = next(i)) ring_[i] = CmdRecord{};
    write_ = kept;
}

bool CmdBuffer_c::popLocked(CmdRecord* out) {
    if (!out || ring_.empty() || read_ == write_) return false;
    *out = ring_[read_];
    ring_[read_] = CmdRecord{};
    read_ = next(read_);
    return true;
}

// Frees what the record owns, or on the audio thread hands it to the other side.
void CmdBuffer_c::dropOwned(CmdRecord& record) {
    if (!record.release) return;
    if (!isAudioThread()) {
        record.releaseOwned();
        return;
    }
    if (!handedOver_.push(record)) leakedOnAudio_.fetch_add(1, std::memory_order_relaxed);
    record.release = nullptr;
}

void CmdBuffer_c::dropUnlessShared(CmdRecord& dropped, const CmdRecord& kept) {
    if (sharesOwnedData(dropped, kept)) {
        dropped.release = nullptr;
        return;
    }
    dropOwned(dropped);
}
