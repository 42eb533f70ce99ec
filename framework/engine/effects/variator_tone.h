// VariatorTone_c: the base of the per-voice tone modules (the filters, the
// panner). A tone module recalculates at every note start, and can spread its
// mono input over a stereo output with panToStereo: a gain and a pan position
// given once per control step of 8 frames, smoothed so that neither clicks.
#pragma once

#include "framework/engine/effects/variator_base.h"

class VariatorTone_c : public VariatorBase_c {
public:
    VariatorTone_c() = default;
    ~VariatorTone_c() override = default;

    // The part's note start (children, then beginNote), then a recalculation
    // for the new note. With the base beginNote this recalculates twice.
    void noteOn(int programSlot, Note_c note, bool keepLevel, bool keepPhase) override;
    // The part's own note start, then a recalculation for the new note.
    void beginNote(int slot, Note_c note, bool keepState) override;

    // Renders the module's stereo output; the base does nothing.
    virtual void renderStereo(int /*frames*/) {}
    // Spreads the input bus (read as mono) over the output bus's stereo write
    // positions and merges the write, adding into what the output holds. Per
    // control step of 8 frames it takes one entry of gainTargets and of
    // panInputs (-1 left .. +1 right): the gain ramps linearly to its target
    // within the step, the pan position follows its input by a one-pole step
    // of 0.25. gainState and panState carry both across blocks. A block longer
    // than 256 frames is spread in slices of 256, each reading the arrays from
    // their start. Nothing is processed when either bus cannot give its positions.
    virtual void panToStereo(int frames, const float* gainTargets, const float* panInputs,
                             float* gainState, float* panState);
};
