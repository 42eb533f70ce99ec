// Tail processing of the audio processors: when a block runs, when the tail
// starts and ends, and the plain pass-through.
#include "framework/engine/effects/variator_base.h"

#include "framework/base/data/frame_count.h"
#include "framework/engine/buses/in_buffer2.h"

VariatorBase_c::VariatorBase_c() {
    // A variator without fixed outputs gets its buses from the patch bay at note start.
    routable = true;
}

bool VariatorBase_c::processWithTail(bool inputActive, int frames) {
    if (inputActive) {
        // Input returning while the tail still runs continues the processor's state.
        if (!wasActive && tailFrames <= 0) restart();
        wasActive = true;
        processAudio(frames);
        return true;
    }
    if (wasActive) {
        // In double and saturating: a tail of many hours at a high rate stays a count.
        tailFrames = secondsToFrames(getTailSeconds(), sampleRate);
    }
    wasActive = false;
    if (tailFrames <= 0) return false;
    processAudio(frames);
    tailFrames -= frames;
    return true;
}

void VariatorBase_c::processInput(int frames) {
    if (inputBus == nullptr) return;
    processWithTail(inputBus->carriesSignal(), frames);
}

void VariatorBase_c::bypass(int frames) {
    if (inputBus == nullptr || outputBus == nullptr || !inputBus->carriesSignal()) return;
    outputBus->mixFrom(inputBus, frames, false, nullptr);
}
