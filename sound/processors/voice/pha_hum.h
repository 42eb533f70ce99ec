// PhaHum_c: colours each note of a drum voice slightly differently ("PhaHum S").
// A three-stage phase-shift network whose corner is drawn at random at every
// note start is mixed, inverted and scaled by "Strength", into the voice's
// signal, so repeated hits of one sound never sound quite the same.
//
// Threads: audio thread only; processAudio raises the busy flag. The corner is
// drawn from the process-wide random generator, which is lock-free.
#pragma once

#include "framework/engine/effects/variator_inst.h"
#include "sound/processors/part_id.h"
#include "sound/processors/voice/hum_network.h"

class PhaHum_c : public VariatorInst_c {
public:
    static constexpr int32_t kPartId = partIdOf("VPHU");
    enum Param : int { kVersion, kOnOff, kStrength, kParameterCount };
    // Mix amounts above this (strengths below 0.002) are skipped.
    static constexpr float kMinAmount = -0.001f;

    // The stage coefficient for a random draw r (-1..1), a strength and 2 / rate.
    static float cornerOf(float r, float strength, float twoSamplePeriods) {
        return (r * (strength * 0.25f + 0.5f) + 1.0f) * twoSamplePeriods * 2000.0f;
    }

    PhaHum_c() = default;
    ~PhaHum_c() override = default;

    // On creating the set the part also takes program slot 0 as its row.
    void defineParameters(ParaSet_c** shared, int programs) override;
    void clearState() override;
    int getPartId() const override { return kPartId; }
    // Draws the note's corner; clears the memories unless keepState.
    void beginNote(int slot, Note_c note, bool keepState) override;
    // Rewrites the output bus: x += stages(0.5 x) * amount (stereo: one network
    // on (left + right) / 4, added to both sides).
    void processAudio(int frames) override;

    // ---- state for tests ----
    float getAmount() const { return amount_; }
    float getCoefficient() const { return network_.coefficient(); }
    const float* getMemories() const { return network_.memories(); }
    // Sets the corner directly (tests and benchmarks, in place of a random draw).
    void setCoefficient(float c) { network_.setCoefficient(c); }

private:
    HumNetwork network_;
    float amount_ = 0.0f;
};
