// VintrelGlo_c: the drum machine's instrument-wide settings ("SYH2"), one
// program slot of 91 parameters: the sound last edited on each pad and loop page,
// the MIDI channels of the kit and the six loop slots, the edited slices, the
// kit and loop levels and tunings, the group mutes and solos, the editor's
// view states, the grooves' transport coupling and the slice group
// selectors. The instrument registers it as a single block, so the bank chunk
// carries its row as a block of its own. The parameter order, ranges and item
// texts are that block's stored layout.
#pragma once

#include <memory>

#include "framework/base/parts/part_zobrix.h"
#include "instrument/settings/state_keeping_para_set.h"

class VintrelGlo_c : public PartZOBRIX_c {
public:
    static constexpr int kPartId = 0x53594832;  // "SYH2"
    static constexpr int kParameterCount = 91;
    static constexpr int kLoopSlots = 6;

    // Parameter numbers. The blocks of six hold loop slot k (or group k + 1)
    // at their first number + k; mute and solo are indexed by group, 0 being
    // the kit.
    enum Parameter : int {
        kVersion = 0,
        kLastEditedSound = 1,  // + pad or loop page 0..8
        kMidiChannelKit = 10,
        kMidiChannelLoop = 11,
        kEditedSlice = 17,
        kImportLoopPath = 23,
        kKitInsFxSelector = 29,
        kLoopInsFxSelector = 30,
        kKitVolume = 31,
        kLoopVolume = 32,
        kKitTuning = 38,
        kLoopTuning = 39,
        kEditMode = 45,
        kBrowserState = 46,
        kPerformanceSetView = 47,
        kGroupMute = 48,  // + group 0..6
        kGroupSolo = 55,  // + group 0..6
        kExternalEditor = 62,
        kEditedPad = 68,
        kSampleBrowser = 69,
        kPadDisplayState = 70,
        kTransportKit = 71,
        kTransportLoop = 72,
        kAutoVelocitySetting = 78,
        kSliceSelectorMode = 79,
        kAllSlicesInOneGroup = 85,
    };

    VintrelGlo_c() = default;
    ~VintrelGlo_c() override = default;

    int getPartId() const override { return kPartId; }
    // Takes the shared set, or creates it (the block's scrambled kind, whose
    // editor state survives a read) and defines the 91 parameters; a set
    // already defined is left alone.
    void defineParameters(ParaSet_c** shared, int programs) override;

    // Whether this part created the set it uses.
    bool createdSet() const { return createdSet_; }

private:
    bool createdSet_ = false;
    std::unique_ptr<StateKeepingParaSet_c> ownSet_;
};
