// ZRKick_c ("Kick 1"): a kick from a parabola or triangle oscillator whose
// pitch sweeps down to its base, an attack-decay amplitude, and a low-passed
// noise burst; the oscillator may start after a "Body delay".
#pragma once

#include "sound/processors/part_id.h"
#include "sound/sources/drums/adrum_base.h"
#include "sound/sources/drums/drum_blocks.h"

class ZRKick_c : public ADrumBase_c {
public:
    static constexpr int32_t kPartId = partIdOf("GD01");
    enum Param : int {
        kVersion,
        kOffOn,
        kWaveform,
        kWaveShape,
        kBaseFreq,
        kPEnvDepth,
        kPEnvDecay,
        kPEnvShape,
        kAEnvAttack,
        kAEnvDecay,
        kNVolume,
        kNFltCutoff,
        kNEnvDecay,
        kBodyDelay,
        kParameterCount
    };
    ZRKick_c();
    ~ZRKick_c() override = default;

    void defineParameters(ParaSet_c** shared, int programs) override;
    int getPartId() const override { return kPartId; }
    void beginNote(int slot, Note_c note, bool keepState) override;
    void modulate() override;

    // ---- state for tests ----
    float getIncrement() const { return osc.increment; }
    const drum::PitchSweep& getSweep() const { return sweep; }
    float getPhase() const { return osc.phase; }
    const drum::AttackDecay& getAmplitude() const { return amplitude; }
    bool isNoiseOn() const { return noiseOn; }
    float getNoiseCoefficient() const { return lowpass; }

private:
    void renderFrames(float* out, int frames) override;
    bool blockFinished() override;

    bool sine = true;
    drum::HalfPeriodOsc osc;
    float drive = 1.0f;
    drum::PitchSweep sweep;
    drum::AttackDecay amplitude;
    bool noiseOn = false;
    float noiseGain = 0.0f;
    drum::Noise noise;
    float noiseLevel = 0.0f;
    float noiseStep = 0.0f;
    float lowpass = 0.0f;  // coefficient c of the noise's one-pole low-pass
    float lowpassState = 0.0f;
};
