// Who the host is and who we are: the host kind derived from the host's
// product and vendor strings, and the fixed answers the plug-in gives to the
// host's identity and capability questions. Plain functions, so that the
// plug-in object and the tests share them.
#pragma once

#include <cstddef>
#include <cstdint>

// The host kinds that switch host-specific behaviour; kOther when no row of
// the detection table matches.
enum HostKind : int {
    kHostCubase = 0,
    kHostProTools = 1,
    kHostLogic = 2,
    kHostOrion = 4,
    kHostLive = 5,
    kHostFruity = 6,
    kHostMakingWaves = 8,
    kHostMultitrackStudio = 9,
    kHostSingerSongWriter = 10,
    kHostCakewalk = 11,
    kHostSamplitude = 12,
    kHostTracktion = 13,
    kHostGarageBand = 14,
    kHostReaper = 15,
    kHostReceptor = 16,
    kHostChainer = 17,
    kHostFxTeleport = 18,
    kHostKore = 19,
    kHostOther = 20,
};

constexpr const char* kVendorName = "Morvask";
constexpr int kMidiChannels = 16;

// The host kind for a product and vendor string (null counts as empty). The
// product is compared by prefix with each row of the table in order and the
// last matching row wins. Some hosts replace the vendor version: *vendorVersion
// is changed then (it may be null).
int detectHostKind(const char* product, const char* vendor, int* vendorVersion);

// The vendor version number of a version text: its digits read left to right
// until the number reaches 1000, then scaled by 10 until it does. "5.1.5"
// gives 5150. A text without a non-zero digit gives 0.
int32_t vendorVersionFromText(const char* versionText);

// 1 for exactly the capabilities we have, -1 for every other query; a query
// is never matched by its prefix.
int32_t canDoAnswer(const char* query);

// The label of output pin `index` for a build with the given outputs, written
// bounded and zero-terminated into label (capacity bytes). Answers the pin
// flags: active + stereo for stereo pins, active for mono pins.
int32_t formatOutputPinLabel(int index, int stereoOutputs, int monoOutputs, const char* productName,
                             char* label, size_t capacity);
