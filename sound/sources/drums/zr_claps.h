// ZRClaps_c ("Claps"): hand claps, a burst of noise envelopes in an uneven
// rhythm, the last one a longer release, all through a band-pass of three
// high-pass and two low-pass stages.
#pragma once

#include "sound/processors/part_id.h"
#include "sound/sources/drums/adrum_base.h"
#include "sound/sources/drums/drum_blocks.h"

class ZRClaps_c : public ADrumBase_c {
public:
    static constexpr int32_t kPartId = partIdOf("GP02");
    enum Param : int {
        kVersion,
        kOffOn,
        kClaps,
        kDecays,
        kGapScaling,
        kRelease,
        kEnvShape,
        kCutoff,
        kParameterCount
    };
    static constexpr int kMaxClaps = 8;
    // Gaps between the claps before the release, in ms at 100 %.
    static constexpr int kPatternLength = 7;
    static constexpr int kPattern[kPatternLength] = {10, 12, 7, 9, 11, 8, 10};

    ZRClaps_c();
    ~ZRClaps_c() override = default;

    void defineParameters(ParaSet_c** shared, int programs) override;
    int getPartId() const override { return kPartId; }
    void beginNote(int slot, Note_c note, bool keepState) override;
    void modulate() override;
    // The voice jumps to its release, which falls to 0 within 5 ms.
    void damp() override;

    // ---- state for tests ----
    int getClapCount() const { return clapCount; }
    int getClapIndex() const { return clapIndex; }
    int getGap(int clap) const { return gap[clap]; }
    float getDecayStep(int clap) const { return decayStep[clap]; }
    float getEnvelope() const { return envelope; }
    float getCoefficient() const { return g; }

private:
    void renderFrames(float* out, int frames) override;
    bool blockFinished() override;
    void setCutoff(float hz);

    drum::Noise noise;
    float envelope = 0.0f;
    float shapedEnvelope = 0.0f;
    float g = 0.0f;
    float s1 = 0.0f;
    float s2 = 0.0f;
    float s3 = 0.0f;
    float s4 = 0.0f;
    float s5 = 0.0f;
    int clapCount = 0;
    float decayStep[kMaxClaps] = {};
    int32_t gap[kMaxClaps] = {};
    int clapIndex = 0;
    int32_t countdown = 0;
};
