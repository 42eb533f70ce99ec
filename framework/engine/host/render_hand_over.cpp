// RenderHandOver: the holder's wait for the block in progress.
#include "framework/engine/host/render_hand_over.h"

#include "framework/base/threads/audio_thread.h"
#include "platform/os/clock.h"

// The holder counted itself before this first read, so a block that enters
// after it does nothing of its own: only the entries in progress at that
// read are waited for, and they have all ended once the depth has fallen to
// 0, which the next gap records even when another block has entered since.
bool RenderHandOver::waitForBlocks() const {
    if (isAudioThread()) return true;
    const uint64_t first = entries_.load();
    const uint32_t start = vintrel::os::clockMs();
    for (uint64_t now = first; depthOf(now) != 0 && gapsOf(now) == gapsOf(first);
         now = entries_.load()) {
        if (vintrel::os::elapsedMs(start, vintrel::os::clockMs()) >= longestWaitMs_.load()) {
            return false;
        }
        vintrel::os::sleepMs(kSleepMs);
    }
    return true;
}

// The count comes first, so a block that raises the free depth after it sees
// it. A free block in progress raised its depth before the count, so either
// the depth is 0 when read or the next quiet point is that block's end: the
// audio thread's earlier quiet points were all marked before it entered, and
// so before the mark is first read here. The marks are sequentially
// consistent atomics, which also order the block's reads before the holder's
// writes.
bool RenderHandOver::holdPart() {
    partHolders_.fetch_add(1);
    if (isAudioThread()) return true;
    const unsigned seen = quietPoints_.load();
    const uint32_t start = vintrel::os::clockMs();
    while (freeDepth_.load() != 0 && quietPoints_.load() == seen) {
        if (vintrel::os::elapsedMs(start, vintrel::os::clockMs()) >= longestWaitMs_.load()) {
            return false;
        }
        vintrel::os::sleepMs(kPartSleepMs);
    }
    return true;
}
