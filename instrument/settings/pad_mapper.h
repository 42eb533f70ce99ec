// PadMapper_c: the user's four maps of MIDI keys onto the 48 pads ("SYPP"),
// one of which may be active, kept in the settings store as "KQVPadMapper"
// for every instance and project. After a kit load the instrument rearranges
// the pads so that the sound whose key a map gives to pad t ends on pad t;
// the placement table here records that rearrangement.
//
// The stored value comes from an editable file: whatever it holds, every map
// is repaired after a load to 48 distinct keys within 35..82.
#pragma once

#include <cstdint>

#include "framework/base/data/flags.h"
#include "framework/engine/settings/sys_glo_base.h"

class PadMapper_c : public SysGloBase_c {
public:
    static constexpr int kPartId = 0x53595050;  // "SYPP"
    static constexpr int kParameterCount = 200;
    static constexpr const char* kValueSuffix = "PadMapper";
    static constexpr int kPads = 48;
    static constexpr int kMaps = 4;
    static constexpr int kLowestKey = 35;
    static constexpr int kHighestKey = 82;

    enum Parameter : int {
        kVersion = 0,
        kActiveMap = 1,
        kMapName = 2,  // + map 0..3
        kFirstKey = 8,
    };

    // The parameter holding map m's key of pad p: the maps interleave pad by pad.
    static constexpr int keyParameter(int pad, int map) { return kFirstKey + kMaps * pad + map; }

    // The value name is prefix + "PadMapper"; the set is created and defined
    // at once, block order 0; the placement is empty.
    explicit PadMapper_c(const char* prefix);
    ~PadMapper_c() override = default;

    int getPartId() const override { return kPartId; }
    void defineSingleSlotParameters(ParaSet_c** shared) override;
    // The stored maps (when there are any), then repaired either way.
    bool loadFromRegistry() override;

    bool isMapActive() const { return activeMap() >= 0; }
    int activeMap() const { return getValue(0, kActiveMap); }
    int mapKey(int map, int pad) const { return getValue(0, keyParameter(pad, map)); }

    // Each map: keys below 35 raised to 35, above 82 lowered to 82, and a
    // key an earlier pad of the map already has replaced by findFreeKey.
    virtual void repairMaps();
    // The highest key of 82 down to 35 whose flag is clear; 82 when none is.
    virtual int findFreeKey(const Flags128_c& used) const;

    // ---- placement: which pad's sound moves to each pad ----
    virtual void resetPlacement();
    // The pad whose active-map key is key (the first one), else pad itself,
    // takes pad when it is still empty.
    void placeAtMappedPad(int pad, int key);
    // As placeAtMappedPad, but when that entry holds another pad, pad goes to
    // the first empty entry instead (nowhere when all are full).
    void placePad(int pad, int key);
    // The pad whose sound goes to pad target, -1 for none.
    int getPlacedSound(int target) const;
    // Exchanges the last entry holding a and the last entry holding b.
    void swapPlacement(int a, int b);

protected:
    // A value read before a change is repaired like one read at open.
    void onLoaded() override { repairMaps(); }

private:
    int mappedTarget(int pad, int key) const;

    ParaSet_c* ownSet_ = nullptr;  // observed; the part owns the set it created
    int8_t placement_[kPads];
};
