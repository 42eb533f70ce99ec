// SynGloIns_c: the per-part settings of a project ("SYG1"), 33 parameters in
// one program slot per part. The engine registers it as its second registered
// block; every bank chunk carries one "SYG1" block per part. The parameter
// order, ranges, item texts and decimals are the stored layout of that block.
#pragma once

#include <string>

#include "framework/base/parts/part.h"

class SynGloIns_c : public Part_c {
public:
    static constexpr int kPartId = 0x53594731;  // "SYG1"
    static constexpr int kParameterCount = 33;

    // Parameter numbers the engine reads or writes.
    enum Parameter : int {
        kVersion = 0,
        kProgram = 1,
        kMute = 4,
        kSolo = 5,
        kNotesOn = 6,
        kChoke = 7,
        kChannel = 8,  // 0..15, 16 = every channel
        kEdited = 10,
        kPitchBendUp = 12,
        kPresetLoadPath = 14,
        kPresetSavePath = 15,
        kGlobalDisplay = 16,
        kTrigger = 17,
        kBank = 18,
        kLowestKey = 19,
        kHighestKey = 20,
        kLowestVelocity = 21,
        kHighestVelocity = 22,
        kNoteFade = 23,
        kPitchBendDown = 25,  // -1 = "link"

        kReceiveModWheel = 26,
        kReceiveAftertouch = 28,
        kReceiveSustain = 29,
        kOutputSelection = 31,
    };

    // hostPrograms: "Program" ranges over 0 .. hostPrograms - 1; the output
    // counts give "Output Selection" its items (stereo first, then mono).
    SynGloIns_c(int hostPrograms, int stereoOutputs, int monoOutputs);
    ~SynGloIns_c() override = default;

    int getPartId() const override { return kPartId; }
    void defineParameters(ParaSet_c** shared, int programs) override;

    // The items of "Output Selection": "S01" .. for the stereo outputs, then
    // "M01" .. for the mono outputs, three characters each.
    static std::string outputSelectionItems(int stereoOutputs, int monoOutputs);

    int outputCount() const { return outputCount_; }

private:
    int hostPrograms_;
    int stereoOutputs_;
    int monoOutputs_;
    int outputCount_;
    // The item run of "Output Selection"; its descriptor points into it.
    std::string outputItems_;
};
