// SynGlo_c: the synth-global settings of a project ("SYG0"), one program slot
// of 34 parameters. The engine registers it as its first registered block, so
// its set travels in every bank chunk. The parameter order, ranges, item texts
// and decimals are the stored layout of that block.
#pragma once

#include "framework/base/parts/part.h"

class SynGlo_c : public Part_c {
public:
    static constexpr int kPartId = 0x53594730;  // "SYG0"
    static constexpr int kParameterCount = 34;

    // Parameter numbers the engine reads or writes.
    enum Parameter : int {
        kVersion = 0,
        kEditIns = 1,
        kGloTune = 3,
        kVelCurve = 8,
        kKeyboard = 10,
        kStereoOuts = 11,
        kMonoOuts = 12,
        kEditPage = 25,
        kProgram = 26,
        kBank = 27,
        kMasterVol = 28,
        kPitchBendUp = 31,
        kPitchBendDown = 32,
        kMidiCcMode = 33,
    };

    // outputCount: stereo + mono outputs of the build, the upper bound of
    // "Stereo Outs" and "Mono Outs".
    explicit SynGlo_c(int outputCount);
    ~SynGlo_c() override = default;

    int getPartId() const override { return kPartId; }
    // One program slot whatever the count asked for.
    void defineParameters(ParaSet_c** shared, int programs) override;
    void defineSingleSlotParameters(ParaSet_c** shared) override;

    int outputCount() const { return outputCount_; }

private:
    int outputCount_;
};
