// DistSimp2_c: the waveshaping distortion of a drum voice ("Dist S"). Each
// sample is bent through the rational curve y = (b / (|x| + 1.001 - b) + 1 - b) x,
// the identity at b = 0 and nearly a hard limit at b = 1, where b is the square
// root of "Intense" plus the voice's modulation. The voice calls shapeBlock
// directly, on its own bus, in blocks where "Intense" is above 0.
#pragma once

#include "framework/engine/effects/variator_inst.h"
#include "sound/processors/part_id.h"

class DistSimp2_c : public VariatorInst_c {
public:
    static constexpr int32_t kPartId = partIdOf("VD01");
    enum Param : int { kVersion, kOnOff, kIntense, kType, kParameterCount };

    // The curve's strength b for an intensity (limited to 0..1 first).
    static float strengthOf(float intensity);
    static float shapeSample(float x, float b) {
        const float magnitude = x < 0.0f ? -x : x;
        return (b / (magnitude + 1.001f - b) + 1.0f - b) * x;
    }

    DistSimp2_c() = default;
    ~DistSimp2_c() override = default;

    // Shapes the input bus's block into the output bus: in place when they are
    // the same samples, else added. Nothing without a parameter row or when
    // nothing was written to the input bus in this block.
    void shapeBlock(int frames);

    void defineParameters(ParaSet_c** shared, int programs) override;
    int getPartId() const override { return kPartId; }
    // 0: "Intense" 0..1.
    float getModulationBase(int which) const override;

private:
    void shapeMono(int frames, float b);
    void shapeStereo(int frames, float b);
};
