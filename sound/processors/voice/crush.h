// Crush_c: the bit crusher of a drum voice ("Crush S"). It rewrites the
// samples of the voice's bus in place, reduced to 2^b - 1 steps across -1..1,
// where b is "Resolution" (1..16 bits) bent by the voice's modulation.
//
// Threads: audio thread only; processAudio raises the busy flag.
#pragma once

#include "framework/engine/effects/variator_inst.h"
#include "sound/processors/part_id.h"

class Crush_c : public VariatorInst_c {
public:
    static constexpr int32_t kPartId = partIdOf("VC01");
    enum Param : int { kVersion, kOnOff, kResolution, kParameterCount };
    // The top "Resolution" (16.01 bit, shown "oo"): the voice skips the crusher there.
    static constexpr int kMaxResolution = 1601;

    // The quantiser of one block: levels = 2^b - 1 (b limited to 1..16).
    struct Steps {
        int levels;
        float scale;   // s = levels / 2
        float factor;  // k = 0.999 / s
    };
    // From a bit count; in double precision for the stereo kernel.
    static Steps stepsOf(float bits);
    static Steps stepsOfPrecise(double bits);
    // One sample: q = integer part of (x + 1) s + 0.5, then q k - 0.998.
    static float crushSample(float x, const Steps& steps);

    Crush_c() = default;
    ~Crush_c() override = default;

    void defineParameters(ParaSet_c** shared, int programs) override;
    int getPartId() const override { return kPartId; }
    // 0: "Resolution" as a normalised value (through its curve).
    float getModulationBase(int which) const override;
    // Rewrites the output bus's samples; nothing for a silent bus.
    void processAudio(int frames) override;

private:
    double modulatedBits() const;
};
