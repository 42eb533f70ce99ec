// RenderHandOver: the holder's wait for the block in progress.
#include "framework/engine/host/render_hand_over.h"

#include "framework/base/threads/audio_thread.h"
#include "platform/os/clock.h"

namespace {

// The longest a part holder waits for a block: as long as a lock waits.
constexpr uint32_t kLongestPartWaitMs = 5000;

}  // namespace

void RenderHandOver::waitForBlocks() const {
    if (isAudioThread()) return;
    while (depth_.load() != 0) vintrel::os::sleepMs(kSleepMs);
}

// The count comes first, so a block that raises the free depth after it sees
// it. A free block in progress raised its depth before the count, so either
// the depth is 0 when read or the next quiet point is that block's end: the
// audio thread's earlier quiet points were all marked before it entered, and
// so before the mark is first read here. The marks are sequentially
// consistent atomics, which also order the block's reads before the holder's
// writes. A block that has not ended within the wait (an audio thread stuck
// in a host call that waits for this thread) leaves the holder to go on, as
// the bounded wait of a lock does.
void RenderHandOver::holdPart() {
    partHolders_.fetch_add(1);
    if (isAudioThread()) return;
    const unsigned seen = quietPoints_.load();
    const uint32_t start = vintrel::os::clockMs();
    while (freeDepth_.load() != 0 && quietPoints_.load() == seen &&
           vintrel::os::elapsedMs(start, vintrel::os::clockMs()) < kLongestPartWaitMs) {
        vintrel::os::sleepMs(kPartSleepMs);
    }
}
