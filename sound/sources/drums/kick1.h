// Kick1_c ("Kick 2"): a kick from a driven triangle with a start phase, its
// pitch sweeping down to the base, a linear decay, output scaled by the
// velocity, and low-passed noise that rides on the amplitude.
#pragma once

#include "sound/processors/part_id.h"
#include "sound/sources/drums/adrum_base.h"
#include "sound/sources/drums/drum_blocks.h"

class Kick1_c : public ADrumBase_c {
public:
    // The same id as the first kick, with a parameter set of its own.
    static constexpr int32_t kPartId = partIdOf("GD01");
    enum Param : int {
        kWaveShape,
        kBaseFreq,
        kPEnvDepth,
        kPEnvDecay,
        kPEnvShape,
        kAEnvDecay,
        kAEnvShape,  // stored, not read
        kNVolume,
        kBodyDelay,
        kOscPhase,
        kParameterCount
    };

    Kick1_c();
    ~Kick1_c() override = default;

    void defineParameters(ParaSet_c** shared, int programs) override;
    int getPartId() const override { return kPartId; }
    void beginNote(int slot, Note_c note, bool keepState) override;
    void modulate() override;

    // ---- state for tests ----
    float getPhase() const { return osc.phase; }
    float getIncrement() const { return osc.increment; }
    const drum::PitchSweep& getSweep() const { return sweep; }
    float getLevel() const { return level; }
    float getNoiseGain() const { return noiseGain; }
    bool hasEnded() const { return ended; }

private:
    void renderFrames(float* out, int frames) override;
    bool blockFinished() override;

    float velocityGain = 0.0f;
    float startPhase = 0.0f;
    float baseHz = 0.0f;
    drum::HalfPeriodOsc osc;
    float drive = 1.0f;
    drum::PitchSweep sweep;
    float level = 0.0f;
    float decayStep = 0.0f;
    bool ended = true;
    bool noiseOn = false;
    float noiseGain = 0.0f;
    drum::Noise noise;
    float lowpass = 0.0f;
    float lowpassState = 0.0f;
};
