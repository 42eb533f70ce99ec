// Snare2_c ("Snare 2"): a narrow-peaked oscillator, noise through a
// state-variable low-pass whose cutoff follows the noise envelope, and the
// noise ring-modulated by the oscillator ("Knarks Effect").
#pragma once

#include "sound/processors/part_id.h"
#include "sound/sources/drums/adrum_base.h"
#include "sound/sources/drums/drum_blocks.h"

class Snare2_c : public ADrumBase_c {
public:
    static constexpr int32_t kPartId = partIdOf("GD05");
    enum Param : int {
        kOscFreq,
        kOscDecay,
        kNoiFreq,
        kNoiDecay,
        kResonance,
        kFEnvDepth,
        kNoiseMix,
        kKnarksEffect,
        kBodyDelay,
        kParameterCount
    };

    Snare2_c();
    ~Snare2_c() override = default;

    void defineParameters(ParaSet_c** shared, int programs) override;
    int getPartId() const override { return kPartId; }
    // With keepState the filter carries its state over from the last note.
    void beginNote(int slot, Note_c note, bool keepState) override;
    void modulate() override;

    // ---- state for tests ----
    float getOscillatorLevel() const { return oscillatorLevel; }
    float getNoiseLevel() const { return noiseLevel; }
    bool isOscillatorOn() const { return oscillatorOn; }
    bool isNoiseOn() const { return noiseOn; }
    double getLowpassState() const { return low; }
    float getPhase() const { return osc.phase; }

private:
    void renderFrames(float* out, int frames) override;
    bool blockFinished() override;

    bool oscillatorOn = false;
    bool noiseOn = false;
    float oscillatorGain = 0.0f;
    float noiseGain = 0.0f;
    float noiseFrequency = 0.0f;
    float envelopeDepth = 0.0f;
    float damping = 1.0f;
    float normalisation = 1.0f;
    float ringAmount = 0.0f;
    drum::HalfPeriodOsc osc;
    drum::Noise noise;
    float oscillatorLevel = 0.0f;
    float oscillatorStep = 0.0f;
    float noiseLevel = 0.0f;
    float noiseStep = 0.0f;
    double low = 0.0;
    double band = 0.0;
    double high = 0.0;
};
