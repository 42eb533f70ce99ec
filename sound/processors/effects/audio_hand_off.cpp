// Holding the audio thread off a part while its buffers change.
#include "sound/processors/effects/audio_hand_off.h"

#include <chrono>
#include <thread>

#include "framework/base/parts/part.h"
#include "framework/base/threads/audio_thread.h"

namespace audio_hand_off {

void holdAudioOff(std::atomic<bool>& ready, const Part_c& part) {
    ready.store(false);
    if (isAudioThread()) return;
    while (part.isBusy()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(Part_c::kDeactivatePollMs));
    }
}

}  // namespace audio_hand_off
