// RealtimeCheck: differences of the process-wide audio-thread counts.
#include "support/realtime_check.h"

#include "framework/base/threads/audio_thread.h"
#include "support/allocation_watch.h"

// startAllocationWatch runs before the snapshots so that the hooks are in place before any
// baseline is read. Each getter then reports the current process-wide total minus the snapshot
// taken here.
RealtimeCheck::RealtimeCheck() {
    realtime_check::startAllocationWatch();
    allocationsAtStart_ = realtime_check::allocationsOnAudioThread();
    freesAtStart_ = realtime_check::freesOnAudioThread();
    waitingTakesAtStart_ = waitingTakesOnAudioThread();
}

unsigned RealtimeCheck::allocations() const {
    // The subtraction is unsigned, so it stays right even if the counter wraps past its maximum
    // between the snapshot and this read, as long as fewer than 2^32 events happened in between.
    return realtime_check::allocationsOnAudioThread() - allocationsAtStart_;
}

unsigned RealtimeCheck::frees() const {
    return realtime_check::freesOnAudioThread() - freesAtStart_;
}

unsigned RealtimeCheck::waitingTakes() const {
    return waitingTakesOnAudioThread() - waitingTakesAtStart_;
}

bool RealtimeCheck::clean() const {
    // Each getter reads its counter at a slightly different moment, so the three counts need not
    // come from one instant.
    return allocations() == 0 && frees() == 0 && waitingTakes() == 0;
}

std::string RealtimeCheck::report() const {
    return "on the audio thread: " + std::to_string(allocations()) + " allocations, " +
           std::to_string(frees()) + " frees, " + std::to_string(waitingTakes()) +
           " waiting lock takes";
}
