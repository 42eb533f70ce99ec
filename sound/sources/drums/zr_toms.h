// ZRToms_c ("Tom"): a parabola oscillator with a pitch sweep and attack-decay
// amplitude, plus a short burst of noise through three low-pass stages whose
// cutoff falls with the burst.
#pragma once

#include "sound/processors/part_id.h"
#include "sound/sources/drums/adrum_base.h"
#include "sound/sources/drums/drum_blocks.h"

class ZRToms_c : public ADrumBase_c {
public:
    static constexpr int32_t kPartId = partIdOf("GD02");
    enum Param : int {
        kVersion,
        kOffOn,
        kWaveShape,
        kBaseFreq,
        kPEnvDepth,
        kPEnvShape,
        kAEnvAttack,
        kAEnvDecay,
        kNVolume,
        kParameterCount
    };

    ZRToms_c();
    ~ZRToms_c() override = default;

    void defineParameters(ParaSet_c** shared, int programs) override;
    int getPartId() const override { return kPartId; }
    void beginNote(int slot, Note_c note, bool keepState) override;
    void modulate() override;

    // ---- state for tests ----
    float getIncrement() const { return osc.increment; }
    const drum::AttackDecay& getAmplitude() const { return amplitude; }
    bool isNoiseOn() const { return noiseOn; }

private:
    void renderFrames(float* out, int frames) override;
    bool blockFinished() override;

    drum::HalfPeriodOsc osc;
    float drive = 1.0f;
    drum::PitchSweep sweep;
    drum::AttackDecay amplitude;
    bool noiseOn = false;
    float noiseGain = 0.0f;
    drum::Noise noise;
    float noiseLevel = 0.0f;
    float noiseStep = 0.0f;
    float lowpass = 0.0f;
    float s1 = 0.0f;
    float s2 = 0.0f;
    float s3 = 0.0f;
};
