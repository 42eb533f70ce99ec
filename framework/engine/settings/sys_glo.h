// SysGlo_c: the system settings of the installation ("SYPS"), one program
// slot kept in the settings store as <product name>SysGlo ("KQVSysGlo" for
// the instrument), never in projects. Its numbers 1, 9 and 13 name no setting;
// unnamed placeholders keep them, so each setting stays at its stored place.
#pragma once

#include "framework/engine/settings/sys_glo_base.h"

class SysGlo_c : public SysGloBase_c {
public:
    static constexpr int kPartId = 0x53595053;  // "SYPS"
    static constexpr int kParameterCount = 16;
    static constexpr const char* kValueSuffix = "SysGlo";

    // Parameter numbers the engine reads or writes.
    enum Parameter : int {
        kVersion = 0,
        kKnobMovement = 2,
        kNoteDisplayType = 3,
        kPadVelocity = 4,
        kPanMode = 5,
        kJumpToSaveDir = 6,
        kFontColor = 7,
        kDefaultPresetPath = 8,
        kDataPath = 11,
        kVersionLine = 12,
        kEditInsFollowsMorph = 14,
        kEcsFollowsEditIns = 15,
    };

    // prefix: the product name text; the value name is prefix + "SysGlo".
    explicit SysGlo_c(const char* prefix);
    ~SysGlo_c() override = default;

    int getPartId() const override { return kPartId; }
    // Creates the set with block order 0 and defines its parameters.
    void defineSingleSlotParameters(ParaSet_c** shared) override;
};
