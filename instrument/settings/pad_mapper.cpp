// The pad mapper's table, its repair and the placement passes.
#include "instrument/settings/pad_mapper.h"

#include <algorithm>
#include <array>

#include "framework/base/params/para_set.h"
#include "framework/base/params/parameter.h"
#include "framework/base/params/parameter_row.h"

namespace {

using Rows = std::array<ParameterRow, PadMapper_c::kParameterCount>;

constexpr Rows makeRows() {
    Rows rows{};
    rows[0] = numberRow("Version", "", 200, 9900, 2, 200);
    // -1 means no map is active; 0..3 select the map that mappedTarget reads.
    rows[1] = numberRow("Active Map", "", -1, 3, 0, -1);
    constexpr const char* kNames[] = {"User Map 0 Name", "User Map 1 Name", "User Map 2 Name",
                                      "User Map 3 Name"};
    constexpr const char* kKeys[] = {"Pad Trigger Assigned 0", "Pad Trigger Assigned 1",
                                     "Pad Trigger Assigned 2", "Pad Trigger Assigned 3"};
    for (int m = 0; m < PadMapper_c::kMaps; ++m) rows[2 + m] = textRow(kNames[m], false);
    rows[6] = numberRow("", "", -1, 0, 0, -1);
    rows[7] = numberRow("", "", -1, 0, 0, -1);
    for (int p = 0; p < PadMapper_c::kPads; ++p) {
        for (int m = 0; m < PadMapper_c::kMaps; ++m) {
            // Every map starts with pad p on key 35 + p, so pad 0 has 35 and pad 47 has 82. The
            // row itself admits 0..127, which repairMaps narrows to 35..82.
            rows[PadMapper_c::keyParameter(p, m)] =
                noteRow(kKeys[m], 0, 127, PadMapper_c::kLowestKey + p);
        }
    }
    return rows;
}

constexpr Rows kRows = makeRows();

}  // namespace

PadMapper_c::PadMapper_c(const char* prefix) : SysGloBase_c(prefix, kValueSuffix) {
    defineSingleSlotParameters(&ownSet_);
    // placement_ has no initializer, so it is filled with -1 here before any placement call reads
    // it.
    resetPlacement();
}

void PadMapper_c::defineSingleSlotParameters(ParaSet_c** shared) {
    ParaSet_c* set = obtainParaSet(shared, 1, kParameterCount);
    if (paraSet != nullptr) paraSet->setBlockOrder(0);
    defineParameterSet(set, kRows.data(), kParameterCount);
}

bool PadMapper_c::loadFromRegistry() {
    const bool loaded = SysGloBase_c::loadFromRegistry();
    // Runs whether or not the load succeeded, and the load's result is passed on unchanged.
    repairMaps();
    return loaded;
}

void PadMapper_c::repairMaps() {
    Parameter_c* row = getProgramParameters(0);
    // No set yet means there is nothing to repair.
    if (row == nullptr) return;
    for (int m = 0; m < kMaps; ++m) {
        // The flags are per map, so the same key may appear on different maps.
        Flags128_c used;
        for (int p = 0; p < kPads; ++p) {
            Parameter_c& key = row[keyParameter(p, m)];
            int k = std::clamp(key.getValue(), kLowestKey, kHighestKey);
            // Example: pads 0 and 1 both stored as 35. Pad 0 keeps 35 and pad 1 gets 82. When pad
            // p is reached only p of the 48 keys are flagged, so a free key always exists here.
            if (used.test(k)) k = findFreeKey(used);
            key.setValue(k);
            used.set(k);
        }
    }
}

int PadMapper_c::findFreeKey(const Flags128_c& used) const {
    // Searching downward gives a replaced key the highest value still free.
    for (int k = kHighestKey; k >= kLowestKey; --k) {
        if (!used.test(k)) return k;
    }
    return kHighestKey;
}

void PadMapper_c::resetPlacement() {
    std::fill(std::begin(placement_), std::end(placement_), int8_t{-1});
}

int PadMapper_c::mappedTarget(int pad, int key) const {
    const int map = activeMap();
    // The stored value is checked against 0..3 before it indexes the maps.
    if (map >= 0 && map < kMaps) {
        for (int t = 0; t < kPads; ++t) {
            if (mapKey(map, t) == key) return t;
        }
    }
    return pad;
}

void PadMapper_c::placeAtMappedPad(int pad, int key) {
    if (pad < 0 || pad >= kPads) return;
    const int target = mappedTarget(pad, key);
    // The first pad to claim a target keeps it, and later claims on that target are dropped.
    // Example: the active map gives pad 5 key 40, so placeAtMappedPad(12, 40) sets entry 5 to 12
    // and getPlacedSound(5) then returns 12.
    if (placement_[target] < 0) placement_[target] = static_cast<int8_t>(pad);
}

void PadMapper_c::placePad(int pad, int key) {
    if (pad < 0 || pad >= kPads) return;
    // Nothing to do when pad already sits at its mapped target. Otherwise pad is written into the
    // lowest-numbered entry still at -1.
    if (placement_[mappedTarget(pad, key)] == pad) return;
    int8_t* empty = std::find(std::begin(placement_), std::end(placement_), int8_t{-1});
    if (empty != std::end(placement_)) *empty = static_cast<int8_t>(pad);
}

int PadMapper_c::getPlacedSound(int target) const {
    return target >= 0 && target < kPads ? placement_[target] : -1;
}

void PadMapper_c::swapPlacement(int a, int b) {
    int lastA = -1;
    int lastB = -1;
    for (int t = 0; t < kPads; ++t) {
        if (placement_[t] == a) lastA = t;
        if (placement_[t] == b) lastB = t;
    }
    // If either pad has no entry, the table is unchanged.
    if (lastA >= 0 && lastB >= 0) std::swap(placement_[lastA], placement_[lastB]);
}
