// RenderHandOver: the holder's wait for the block in progress.
#include "framework/engine/host/render_hand_over.h"

#include "framework/base/threads/audio_thread.h"
#include "platform/os/clock.h"

void RenderHandOver::waitForBlocks() const {
    if (isAudioThread()) return;
    while (depth_.load() != 0) vintrel::os::sleepMs(kSleepMs);
}
