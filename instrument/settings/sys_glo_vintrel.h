// SysGloVintrel_c: the drum machine's two system-wide note switches ("SYPP"),
// kept in the settings store as "KQVSysGloVintrelProdSpec" for every instance
// and every project: "Map 35 to 84" (key 84 plays the pads' key 35) and "Note
// Selects Pad" (a played pad becomes the edited sound). Loaded at open; every
// change rewrites the whole value (from the idle path when it came on the
// audio thread).
#pragma once

#include "framework/engine/settings/sys_glo_base.h"

class SysGloVintrel_c : public SysGloBase_c {
public:
    static constexpr int kPartId = 0x53595050;  // "SYPP"
    static constexpr int kParameterCount = 3;
    static constexpr const char* kValueSuffix = "SysGloVintrelProdSpec";

    enum Parameter : int {
        kVersion = 0,
        kMap35To84 = 1,
        kNoteSelectsPad = 2,
    };

    // The value name is prefix + "SysGloVintrelProdSpec"; the set is created
    // and defined at once, block order 0.
    explicit SysGloVintrel_c(const char* prefix);
    ~SysGloVintrel_c() override = default;

    int getPartId() const override { return kPartId; }
    void defineSingleSlotParameters(ParaSet_c** shared) override;

    bool map35To84() const { return isOn(0, kMap35To84); }
    bool noteSelectsPad() const { return isOn(0, kNoteSelectsPad); }

private:
    ParaSet_c* ownSet_ = nullptr;  // observed; the part owns the set it created
};
