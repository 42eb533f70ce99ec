// HatOpen1_c ("Open Hat" and "Closed Hat"): noise through a resonant filter
// whose cutoff follows a shaped envelope, then a high-pass. A voice holds two:
// the open hi-hat starts its noise from a random state, the closed one always
// from the same state, so it sounds the same on every note. The variant also
// gives the parameters their ranges when the set is defined.
#pragma once

#include "sound/processors/part_id.h"
#include "sound/sources/drums/adrum_base.h"
#include "sound/sources/drums/drum_blocks.h"

class HatOpen1_c : public ADrumBase_c {
public:
    static constexpr int32_t kPartId = partIdOf("GD03");
    enum Param : int {
        kNFltCutoff,
        kNEnvDecay,
        kNFltRes,
        kNFltDepth,
        kRelHpCutoff,
        kNEnvShape,
        kParameterCount
    };
    // Below this rate the filter keeps its coefficients.
    static constexpr float kMinFilterRate = 1000.0f;

    HatOpen1_c();
    ~HatOpen1_c() override = default;

    // Binds the pitch-modulation source and makes this the closed (true) or
    // open (false) hi-hat; called before the parameter set is defined.
    void setVariant(bool closed, const float* pitchModSource);
    bool isClosed() const { return closed; }

    void defineParameters(ParaSet_c** shared, int programs) override;
    int getPartId() const override { return kPartId; }
    void beginNote(int slot, Note_c note, bool keepState) override;
    void modulate() override;

    // ---- state for tests ----
    uint32_t getNoiseState() const { return noise.x; }
    float getLevel() const { return level; }
    const drum::ResonantNoiseFilter& getFilter() const { return filter; }
    float getHighpassCoefficient() const { return highpassCoefficient; }

private:
    void renderFrames(float* out, int frames) override;
    bool blockFinished() override;
    void setFilter(float cutoff);

    drum::Noise noise;
    float level = 0.0f;
    float levelStep = 0.0f;
    drum::ResonantNoiseFilter filter;
    int32_t power = 1;
    float highpassCoefficient = 0.0f;
    bool closed = false;
};
