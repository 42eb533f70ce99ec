// The parameter-table ids the kit importers write through, in the words the
// importers use. The importers change the instrument only through these ids,
// so every value runs the reactions an editor change runs.
#pragma once

#include "instrument/params/parameter_ids.h"

namespace kit_import {

// Host index of sound n's entry of id (for the ids of the current sound).
inline constexpr int kHostStride = 5600;
constexpr int hostIndex(int sound, int id) {
    return sound * kHostStride + id;
}

// Pad strips.
using PadStrip = param_id::PadStrip;
inline constexpr PadStrip kPan = param_id::kPadPan;
inline constexpr PadStrip kOut = param_id::kPadOut;
inline constexpr PadStrip kTrigger = param_id::kPadTrigger;
inline constexpr PadStrip kTune = param_id::kPadTune;
inline constexpr PadStrip kLevel = param_id::kPadLevel;
inline constexpr PadStrip kGroup = param_id::kPadGroup;
constexpr int padStripId(int pad, PadStrip j) {
    return param_id::padStrip(pad, j);
}

// The zone editor's rows of the current sound; "Vel Zone" pages them by 6
// zones, "SD Sample" moves the start frame.
inline constexpr int kZonesPerPage = 6;
inline constexpr int kLastZonePage = 4;
using ZoneRowId = param_id::ZoneRow;
inline constexpr ZoneRowId kFilename = param_id::kZoneFilename;
inline constexpr ZoneRowId kVeloLo = param_id::kZoneVeloLo;
inline constexpr ZoneRowId kVeloHi = param_id::kZoneVeloHi;
inline constexpr ZoneRowId kStartFrame = param_id::kZoneStartFrame;
inline constexpr ZoneRowId kVolume = param_id::kZoneVolume;
inline constexpr ZoneRowId kReverse = param_id::kZoneReverse;
constexpr int zoneRowId(ZoneRowId place, int row) {
    return param_id::zoneRow(row, place);
}

// Ids of the current sound (the pads' edit block).
using param_id::kChoke;
using param_id::kEnvAmpAttack;
using param_id::kEnvAmpDecay;
using param_id::kEnvAmpHold;
using param_id::kEnvAmpRelease;
using param_id::kEnvAmpSustain;
using param_id::kSdSample;  // the zone the start frame row shows
using param_id::kVelZone;   // the zone page, 0..4
// Ids of the instrument.
using param_id::kAutomatik1;
using param_id::kKitVolume;

}  // namespace kit_import
