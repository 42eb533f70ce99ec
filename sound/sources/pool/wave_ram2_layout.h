// The sample pool's shape: how many sets and zones it has and where each
// parameter of a set lies. Set s is the program slot s of the pool's
// parameter set; zone z's parameter k lies at 9 + 20 z + k.
#pragma once

namespace pool_layout {

inline constexpr int kSets = 435;
inline constexpr int kZonesPerSet = 30;
inline constexpr int kZones = kSets * kZonesPerSet;
inline constexpr int kParameters = 610;
inline constexpr int kFirstZoneParameter = 9;
inline constexpr int kZoneParameters = 20;

// The parameters of a whole set.
enum SetParameter : int {
    kVersion = 0,
    kReserve00 = 1,
    kDistortion = 2,
    kCompression = 3,
    kBitCrushing = 4,
    kKeySync = 5,
    kReserve05 = 6,
    kReserve06 = 7,
    kReserve07 = 8,
    kAltMode = 609,
};

// "Alt Mode" values.
enum AltMode : int { kCycling = 1, kRandom = 2, kRandomNoRepeat = 3 };

// The parameters of one zone, k = 0..19.
enum ZoneParameter : int {
    kFilename = 0,
    kRoot = 1,
    kZoneLo = 2,
    kZoneHi = 3,
    kVeloLo = 4,
    kVeloHi = 5,
    kStartFrame = 6,
    kEndFrame = 7,
    kVolume = 8,
    kPanorama = 9,
    kReverse = 10,
    kLoopStartFrame = 11,
    kLoopEndFrame = 12,
    kLoopCounter = 13,
    kLoopMode = 14,
    kCmdLoadFilename = 15,
    kLoopModRange = 16,
    kSuppressAutoXCross = 17,
    kAlterne = 18,
    kDelay = 19,
};

// The index of zone z's parameter k.
constexpr int zoneParameter(int zone, int k) {
    return kFirstZoneParameter + kZoneParameters * zone + k;
}
// The zone an index belongs to, or -1 for a set parameter.
constexpr int zoneOfParameter(int index) {
    if (index < kFirstZoneParameter || index >= zoneParameter(kZonesPerSet, 0)) return -1;
    return (index - kFirstZoneParameter) / kZoneParameters;
}
// Which of the zone's parameters an index is, or -1 for a set parameter.
constexpr int kindOfParameter(int index) {
    const int zone = zoneOfParameter(index);
    return zone < 0 ? -1 : index - zoneParameter(zone, 0);
}

}  // namespace pool_layout
