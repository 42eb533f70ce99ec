// ZRSnare_c ("Snare 1"): a parabola oscillator with a fixed-shape pitch sweep
// and attack-decay amplitude, and noise through a resonant three-stage filter
// whose cutoff follows the noise envelope, then a high-pass. Levels above
// 0 dB on the oscillator turn the noise down instead of the oscillator up.
#pragma once

#include "sound/processors/part_id.h"
#include "sound/sources/drums/adrum_base.h"
#include "sound/sources/drums/drum_blocks.h"

class ZRSnare_c : public ADrumBase_c {
public:
    static constexpr int32_t kPartId = partIdOf("GD04");
    enum Param : int {
        kVersion,
        kOffOn,
        kOVolume,
        kWaveShape,
        kBaseFreq,
        kPEnvDepth,
        kAEnvAttack,
        kAEnvDecay,
        kNFltCutoff,
        kNEnvDecay,
        kNFltRes,
        kNFltDepth,
        kNFltHpf,
        kParameterCount
    };

    ZRSnare_c();
    ~ZRSnare_c() override = default;

    void defineParameters(ParaSet_c** shared, int programs) override;
    int getPartId() const override { return kPartId; }
    void beginNote(int slot, Note_c note, bool keepState) override;
    void modulate() override;

    // ---- state for tests ----
    bool isOscillatorOn() const { return oscillatorOn; }
    bool isNoiseOn() const { return noiseOn; }
    float getOscillatorGain() const { return oscillatorGain; }
    float getNoiseTrim() const { return noiseTrim; }
    const drum::ResonantNoiseFilter& getFilter() const { return filter; }
    float getHighpassCoefficient() const { return highpassCoefficient; }

private:
    void renderFrames(float* out, int frames) override;
    bool blockFinished() override;
    void setFilterCutoff(float hz);

    bool oscillatorOn = false;
    float oscillatorGain = 1.0f;
    float noiseTrim = 1.0f;
    drum::HalfPeriodOsc osc;
    float drive = 1.0f;
    drum::PitchSweep sweep;
    drum::AttackDecay amplitude;
    bool noiseOn = false;
    drum::Noise noise;
    float noiseLevel = 0.0f;
    float noiseStep = 0.0f;
    drum::ResonantNoiseFilter filter;
    float highpassCoefficient = 0.0f;
};
