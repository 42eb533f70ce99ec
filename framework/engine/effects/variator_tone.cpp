// Note starts of the tone modules and their mono-to-stereo panner.
#include "framework/engine/effects/variator_tone.h"

#include "framework/engine/buses/in_buffer2.h"
#include "framework/engine/effects/control_rate.h"
#include "framework/engine/effects/pan_kernel.h"

// Runs the part's own note start first, so the recalculation sees the new note already in place;
// beginNote below follows the same order.
void VariatorTone_c::noteOn(int programSlot, Note_c n, bool keepLevel, bool keepPhase) {
    Part_c::noteOn(programSlot, n, keepLevel, keepPhase);
    recalculate(kNoteStarted, programSlot, -1);
}

void VariatorTone_c::beginNote(int slot, Note_c n, bool keepState) {
    Part_c::beginNote(slot, n, keepState);
    recalculate(kNoteStarted, slot, -1);
}

void VariatorTone_c::panToStereo(int frames, const float* gainTargets, const float* panInputs,
                                 float* gainState, float* panState) {
    if (inputBus == nullptr || outputBus == nullptr || frames <= 0) return;
    if (gainTargets == nullptr || panInputs == nullptr || gainState == nullptr ||
        panState == nullptr) {
        return;
    }
    // Each pointer request that fails returns before anything is written, so a block whose input
    // cannot be read as mono leaves the output as it was.
    float* in = nullptr;
    if (!inputBus->getMonoReadPointer(&in, false, frames)) return;
    float* left = nullptr;
    float* right = nullptr;
    if (!outputBus->getStereoWritePointers(&left, &right, frames)) return;
    // Every slice shifts the three sample pointers by its start but gets the same gainTargets and
    // panInputs pointers, unshifted, along with the one pair of states.
    control_rate::forEachSlice(frames, [&](int start, int count) {
        pan_kernel::panMonoToStereo(in + start, left + start, right + start, count, gainTargets,
                                    panInputs, *gainState, *panState);
    });
    // Runs once, after every slice has written its samples.
    outputBus->mixCentresIn();
}
