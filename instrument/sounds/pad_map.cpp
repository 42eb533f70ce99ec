// Vintrel_c applying the active user map after a kit load: the sound whose
// key the map gives to pad t moves to pad t, the others keep their pad when
// it is free and otherwise take the lowest free one.
#include <string>

#include "framework/engine/settings/syn_glo_ins.h"
#include "instrument/vintrel.h"
#include "sound/sources/pool/wave_ram2_layout.h"

// A kit without a name holds bare samples, whose zone says the key they
// were meant for.
int Vintrel_c::padKeyOf(int pad) const {
    std::string kitName;
    kitSettings_.getTextString(0, KitGlo_c::kKitName, kitName);
    if (kitName.empty() && soundSettings_.getValue(pad, VintrelGloIns_c::kGeneratorType) == 0) {
        return samplePool_.getValue(pad, pool_layout::zoneParameter(0, pool_layout::kZoneHi));
    }
    return partSetting(pad, SynGloIns_c::kTrigger);
}

void Vintrel_c::applyPadMap() {
    const int current = getCurrentPart();
    if (!padMapper_.isMapActive()) return;
    padMapper_.resetPlacement();
    int keys[kPadCount];
    for (int pad = 0; pad < kPadCount; ++pad) keys[pad] = padKeyOf(pad);
    for (int pad = 0; pad < kPadCount; ++pad) padMapper_.placeAtMappedPad(pad, keys[pad]);
    for (int pad = 0; pad < kPadCount; ++pad) padMapper_.placePad(pad, keys[pad]);
    for (int target = 0; target < kPadCount; ++target) {
        const int placed = padMapper_.getPlacedSound(target);
        if (placed < 0 || placed == target) continue;
        swapSounds(target, placed);
        padMapper_.swapPlacement(target, placed);
    }
    setCurrentPart(current);
}
