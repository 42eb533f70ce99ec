// The shared life of the ring-owning effects.
#include "sound/processors/effects/ring_effect.h"

#include "sound/processors/effects/audio_hand_off.h"

std::unique_ptr<float[]> RingEffect_c::takeBuffer(int n) {
    return Part_c::allocateBuffer(n);
}

void RingEffect_c::holdAudioOff() {
    audio_hand_off::holdAudioOff(ready, *this);
}

// Holds the audio thread off first, so no block runs while takeRings swaps the rings.
bool RingEffect_c::replaceRings(float rate) {
    holdAudioOff();
    return takeRings(rate);
}

void RingEffect_c::setSampleRate(float rate) {
    // Rings for the new rate come before the base records the rate; while inactive, only the rate
    // changes.
    if (isActive() && (sizing_.sizesAtAnyRate || rate > sizing_.minAllocationRate)) {
        replaceRings(rate);
    }
    Part_c::setSampleRate(rate);
}

void RingEffect_c::activate() {
    Part_c::activate();
    // A failed or skipped allocation skips refresh, so ready is not raised here.
    if (sampleRate > sizing_.minAllocationRate && replaceRings(sampleRate)) refresh();
}

bool RingEffect_c::deactivate() {
    // Ready is cleared around the base deactivation; rings are freed only when it reports idle.
    ready.store(false);
    const bool idle = Part_c::deactivate();
    ready.store(false);
    if (idle) freeRings();
    return idle;
}

void RingEffect_c::validate() {
    ready.store(meetsReadyConditions());
}

void RingEffect_c::refresh() {
    holdAudioOff();
    if (!meetsReadyConditions()) return;
    recalculate(kTimingChanged, -1, -1);
    ready.store(true);
}
