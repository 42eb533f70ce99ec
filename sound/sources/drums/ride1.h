// Ride1_c ("Ride Cymb."): two ring-modulated oscillators an interval of 30 to
// 35 semitones apart, run at two sub-steps per frame and gliding slightly down
// over the decay, through a high-pass that an LFO moves, plus hard-clipped,
// low-passed noise. The note ends when either envelope runs out.
#pragma once

#include "sound/processors/part_id.h"
#include "sound/sources/drums/adrum_base.h"
#include "sound/sources/drums/drum_blocks.h"

class Ride1_c : public ADrumBase_c {
public:
    static constexpr int32_t kPartId = partIdOf("GDC1");
    enum Param : int {
        kONMix,
        kBaseFreq,
        kModOffset,
        kAEnvDecay,
        kLfoFreq,
        kNEnvDecayOffset,
        kCutoff,
        kLfoDepth,
        kPEnvDepth,
        kPEnvDecay,  // stored, not read
        kPEnvShape,  // stored, not read
        kParameterCount
    };

    Ride1_c();
    ~Ride1_c() override = default;

    void defineParameters(ParaSet_c** shared, int programs) override;
    int getPartId() const override { return kPartId; }
    void beginNote(int slot, Note_c note, bool keepState) override;
    void modulate() override;

    // ---- state for tests ----
    bool isOscillatorOn() const { return oscillatorOn; }
    bool isNoiseOn() const { return noiseOn; }
    float getAmplitude() const { return amplitude; }
    float getNoiseLevel() const { return noiseLevel; }
    float getIncrementA() const { return a.increment; }
    float getIncrementB() const { return b.increment; }
    float getRatio() const { return ratio; }
    float getNoiseCoefficient() const { return noiseCoefficient; }

private:
    void renderFrames(float* out, int frames) override;
    bool blockFinished() override;

    // An oscillator of the ride: phase 0..1 with a polarity that flips at each
    // wrap, and the increment before the glide.
    struct Osc {
        float phase = 0.0f;
        float polarity = -1.0f;
        float increment = 0.0f;
        float base = 0.0f;

        void advance() {
            phase += increment;
            if (phase >= 1.0f) {
                phase -= 1.0f;
                polarity = -polarity;
            }
        }
    };

    float subStep();

    float noiseCoefficient = 0.0f;
    drum::Noise noise;
    float oscillatorMix = 0.0f;
    float noiseMix = 0.0f;
    Osc lfo;
    float lfoDepth = 0.0f;
    Osc b;
    Osc a;
    bool oscillatorOn = false;
    float highpassState = 0.0f;
    float highpassBase = 0.0f;
    float ratio = 1.0f;
    float pitchTime = 0.0f;
    float amplitude = 0.0f;
    float amplitudeDecrement = 0.0f;
    float halfStep = 0.0f;
    bool noiseOn = false;
    float noiseLevel = 0.0f;
    float noiseStep = 0.0f;
    float noiseState = 0.0f;
};
