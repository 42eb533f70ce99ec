// CmdBuffer_c: push modes, pop and note-on cancelling over a fixed ring.
#include "framework/base/threads/cmd_buffer.h"

#include "framework/base/threads/audio_thread.h"

namespace {
constexpr uint8_t kNoteOn = 'Q';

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
}  // namespace

CmdBuffer_c::CmdBuffer_c(int capacity) : capacity_(capacity < 1 ? 0 : capacity) {
    ring_.resize(static_cast<size_t>(capacity_));
}

CmdBuffer_c::~CmdBuffer_c() {
    CmdRecord dropped;
    while (popLocked(&dropped)) dropped.releaseOwned();
}

bool CmdBuffer_c::push(const CmdRecord* record, int mode) {
    if (!record) return false;
    CmdRecord copy = *record;
    const auto guard = waitFor(mutex_);
    return pushLocked(copy, mode);
}

bool CmdBuffer_c::tryPush(const CmdRecord* record, int mode) {
    if (!record) return false;
    CmdRecord copy = *record;
    std::unique_lock<std::mutex> guard(mutex_, std::try_to_lock);
    if (!guard.owns_lock()) {
        copy.releaseOwned();
        return false;
    }
    return pushLocked(copy, mode);
}

bool CmdBuffer_c::pop(CmdRecord* out) {
    const auto guard = waitFor(mutex_);
    return popLocked(out);
}

bool CmdBuffer_c::tryPop(CmdRecord* out) {
    std::unique_lock<std::mutex> guard(mutex_, std::try_to_lock);
    return guard.owns_lock() && popLocked(out);
}

void CmdBuffer_c::cancelNoteOns() {
    const auto guard = waitFor(mutex_);
    for (int i = read_; i != write_; i = next(i)) {
        if (ring_[i].code == kNoteOn) ring_[i].code = 0;
    }
}

int CmdBuffer_c::count() {
    const auto guard = waitFor(mutex_);
    const int queued = write_ - read_;
    return queued < 0 ? queued + capacity_ : queued;
}

// Takes ownership of `record`: whatever is not queued is freed here.
bool CmdBuffer_c::pushLocked(CmdRecord& record, int mode) {
    if (ring_.empty() || record.code == 0 || !isKnownMode(mode)) {
        record.releaseOwned();
        return false;
    }
    if (mode == kAppendOnce) {
        for (int i = read_; i != write_; i = next(i)) {
            if (ring_[i] == record) {
                releaseUnlessShared(record, ring_[i]);
                return true;
            }
        }
    }
    if (mode == kReplace) removeEqualLocked(record);
    if (appendLocked(record)) return true;
    record.releaseOwned();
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
            releaseUnlessShared(ring_[i], record);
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
