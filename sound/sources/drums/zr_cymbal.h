// ZRCymbal_c ("Cymbal 2"): a crash cymbal from up to 15 square waves with
// prime half periods (2, 3, 5, ... frames), the higher ones fading slower,
// through three one-pole high-pass stages, under a shaped release envelope.
// It keeps its own state apart from the drum base: its pitch modulation moves
// only the filter, and damping leaves it to end with its envelope.
#pragma once

#include <cstdint>

#include "sound/processors/part_id.h"
#include "sound/sources/generators/generator.h"

class ZRCymbal_c : public Generator_c {
public:
    static constexpr int32_t kPartId = partIdOf("GOS0");
    enum Param : int {
        kVersion,
        kOffOn,
        kNumOsc,
        kHarmDecay,
        kRelease,
        kEnvShape,
        kCutoff,
        kParameterCount
    };
    static constexpr int kMaxOscillators = 16;

    ZRCymbal_c();
    ~ZRCymbal_c() override = default;

    // The voice's pitch-modulation value; a null pointer changes nothing.
    void setPitchModSource(const float* source);

    void defineParameters(ParaSet_c** shared, int programs) override;
    int getPartId() const override { return kPartId; }
    void beginNote(int slot, Note_c note, bool keepState) override;
    void modulate() override;
    bool render(int frames) override;

    // ---- state for tests ----
    bool isSounding() const { return active; }
    int getOscillatorCount() const { return oscillatorCount; }
    int getFirstLive() const { return firstLive; }
    float getDecayStep(int i) const { return decayStep[i]; }
    float getAmplitude(int i) const { return amplitude[i]; }
    int getHalfPeriod(int i) const { return halfPeriod[i]; }
    float getCoefficient() const { return coefficient; }
    float getEnvelope() const { return envelope; }

private:
    void setCutoff(float hz);
    void renderFrames(float* out, int frames);

    const float* pitchModSource = nullptr;
    float sign[kMaxOscillators] = {};
    float decayStep[kMaxOscillators] = {};
    float amplitude[kMaxOscillators] = {};
    int32_t halfPeriod[kMaxOscillators] = {};
    int32_t countdown[kMaxOscillators] = {};
    int32_t oscillatorCount = 0;
    int32_t firstLive = 0;
    bool active = false;
    uint32_t tickCounter = 0;
    float envelope = 0.0f;
    float shapedEnvelope = 0.0f;
    float envelopeStep = 0.0f;
    float coefficient = 0.0f;
    float outputGain = 0.0f;
    float l1 = 0.0f;
    float l2 = 0.0f;
    float l3 = 0.0f;
};
