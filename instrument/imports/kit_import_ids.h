// The parameter-table ids the kit importers write through, and how a pad
// strip id or a zone row id is formed. The importers change the instrument
// only through these ids, so every value runs the reactions an editor
// change runs.
#pragma once

namespace kit_import {

// Host index of sound n's entry of id (for the ids of the current sound).
inline constexpr int kHostStride = 5600;
constexpr int hostIndex(int sound, int id) {
    return sound * kHostStride + id;
}

// Pad strips: pad p's ids are 161 + 12 p + j.
inline constexpr int kPadStripFirst = 161;
inline constexpr int kPadStripStride = 12;
enum PadStrip : int { kPan = 0, kOut = 1, kTrigger = 2, kTune = 3, kLevel = 4, kGroup = 7 };
constexpr int padStripId(int pad, PadStrip j) {
    return kPadStripFirst + kPadStripStride * pad + j;
}

// The zone editor's rows of the current sound: row r's ids are first + 14 r;
// "Vel Zone" pages them by 6 zones, "SD Sample" moves the start frame.
inline constexpr int kZoneRowStride = 14;
inline constexpr int kZonesPerPage = 6;
inline constexpr int kLastZonePage = 4;
enum ZoneRowId : int {
    kFilename = 5096,
    kVeloLo = 5101,
    kVeloHi = 5102,
    kStartFrame = 5104,
    kVolume = 5107,
    kReverse = 5108,
};
constexpr int zoneRowId(ZoneRowId id, int row) {
    return id + kZoneRowStride * row;
}

// Ids of the current sound.
inline constexpr int kVelZone = 5034;   // the zone page, 0..4
inline constexpr int kSdSample = 5094;  // the zone the start frame row shows
inline constexpr int kChoke = 5232;
inline constexpr int kEnvAmpAttack = 6;
inline constexpr int kEnvAmpHold = 7;
inline constexpr int kEnvAmpDecay = 8;
inline constexpr int kEnvAmpSustain = 9;
inline constexpr int kEnvAmpRelease = 11;
// Ids of the instrument.
inline constexpr int kKitVolume = 4401;
inline constexpr int kAutomatik1 = 5040;

}  // namespace kit_import
