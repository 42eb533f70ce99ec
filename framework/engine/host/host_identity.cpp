// Host detection by product and vendor string, and the plug-in's fixed
// identity and capability answers.
#include "framework/engine/host/host_identity.h"

#include <cstdio>
#include <cstring>

#include "platform/vst2/vst_records.h"

namespace {

// One prefix tested against the product or the vendor string; each row that matches sets the kind.
struct HostRow {
    const char* prefix;
    int kind;
    bool onVendor;  // tested on the vendor string instead of the product
};

// Order matters: every matching row overwrites the kind, so the last wins.
constexpr HostRow kHostRows[] = {
    {"Cubase", kHostCubase, false},
    {"Cubasis", kHostCubase, false},
    {"Nuendo", kHostCubase, false},
    {"ProTools", kHostProTools, false},
    {"Live", kHostLive, false},
    {"Fruity", kHostFruity, false},
    {"Orion", kHostOrion, false},
    {"Logic", kHostLogic, false},
    {"Making Waves", kHostMakingWaves, false},
    {"MultitrackStudio", kHostMultitrackStudio, false},
    {"SingerSongWriter", kHostSingerSongWriter, false},
    {"Cakewalk", kHostCakewalk, false},
    {"Samplitude", kHostSamplitude, false},
    {"Tracktion", kHostTracktion, false},
    {"GarageBand", kHostGarageBand, false},
    {"Receptor", kHostReceptor, false},
    {"Muse Research", kHostReceptor, true},
    {"REAPER", kHostReaper, false},
    {"Chainer", kHostChainer, false},
    {"FX Teleport Server", kHostFxTeleport, false},
    {"Kore", kHostKore, false},
};

// A product prefix and the version it gives: "SingerSongWriter11 Pro" matches only the row for 11.
struct VersionRow {
    const char* prefix;
    int version;
};

// Tested in this order; a later match replaces an earlier one.
constexpr VersionRow kSingerSongWriterVersions[] = {
    {"SingerSongWriter9", 9},
    {"SingerSongWriter10", 10},
    {"SingerSongWriter11", 11},
    {"SingerSongWriter12", 12},
};

// The exact, case-sensitive names for which canDoAnswer answers 1.
constexpr const char* kCapabilities[] = {
    "receiveVstEvents", "receiveVstMidiEvent", "sendVstEvents",
    "sendVstMidiEvent", "midiProgramNames",
};

// Compares only as many characters as the prefix has; a shorter text fails at its terminator.
bool startsWith(const char* text, const char* prefix) {
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// Leaves *vendorVersion unchanged when no row matches the product.
void applySingerSongWriterVersion(const char* product, int* vendorVersion) {
    if (vendorVersion == nullptr) {
        return;
    }
    for (const VersionRow& row : kSingerSongWriterVersions) {
        if (startsWith(product, row.prefix)) {
            *vendorVersion = row.version;
        }
    }
}

}  // namespace

int detectHostKind(const char* product, const char* vendor, int* vendorVersion) {
    // A null string reads as empty, which no prefix here matches, so it leaves the kind at
    // kHostOther.
    product = product != nullptr ? product : "";
    vendor = vendor != nullptr ? vendor : "";
    int kind = kHostOther;
    // Product "Cubase" with vendor "Muse Research" ends as kHostReceptor, because the vendor row
    // comes later.
    for (const HostRow& row : kHostRows) {
        if (startsWith(row.onVendor ? vendor : product, row.prefix)) {
            kind = row.kind;
            if (row.kind == kHostSingerSongWriter) {
                // Its version goes with the product row, even when a later
                // row (the vendor's) decides the kind.
                applySingerSongWriterVersion(product, vendorVersion);
            }
        }
    }
    return kind;
}

// Collects the digits in order, skipping all other characters, until the number reaches 1000, then
// multiplies by ten until it is at least 1000: "2.5" gives 25 and then 2500, "0.9" gives 9000, and
// "10.0.3" gives 1003. The result never exceeds 9999.
int32_t vendorVersionFromText(const char* versionText) {
    int32_t number = 0;
    for (const char* c = versionText; c != nullptr && *c != '\0' && number < 1000; ++c) {
        if (*c >= '0' && *c <= '9') {
            number = number * 10 + (*c - '0');
        }
    }
    if (number == 0) {
        return 0;  // no non-zero digit: scaling would never reach 1000
    }
    while (number < 1000) {
        number *= 10;
    }
    return number;
}

// Answers 1 only for an exact match; a null or unknown query gets -1.
int32_t canDoAnswer(const char* query) {
    if (query == nullptr) {
        return -1;
    }
    for (const char* capability : kCapabilities) {
        if (std::strcmp(query, capability) == 0) {
            return 1;
        }
    }
    return -1;
}

int32_t formatOutputPinLabel(int index, int stereoOutputs, int monoOutputs, const char* productName,
                             char* label, size_t capacity) {
    const char* name = productName != nullptr ? productName : "";
    // One stereo pair with no mono outputs makes every index stereo; otherwise the first
    // 2*stereoOutputs indices are stereo. With 2 stereo outputs, indices 0 to 3 are stereo and 4
    // onwards are mono.
    const bool isStereo = stereoOutputs == 1 && monoOutputs == 0 ? true : index < 2 * stereoOutputs;
    const int32_t flags =
        isStereo ? vst2::kVstPinIsActive | vst2::kVstPinIsStereo : vst2::kVstPinIsActive;
    // The flags come back even when there is no label to write.
    if (label == nullptr || capacity == 0) {
        return flags;
    }
    const char first = name[0];
    // Reads the second character only after a non-empty first one, so an empty name is never read
    // past its terminator.
    const char second = first != '\0' ? name[1] : '\0';
    // A lone stereo pair gets the first six characters of the name. Otherwise stereo index 3 gives
    // "S02", and mono index 5 with two stereo outputs gives 5 - 4 + 1 = "M02".
    if (stereoOutputs == 1 && monoOutputs == 0) {
        std::snprintf(label, capacity, "%.6s", name);
    } else if (isStereo) {
        std::snprintf(label, capacity, "%c%c S%02d", first, second, index / 2 + 1);
    } else {
        std::snprintf(label, capacity, "%c%c M%02d", first, second, index - 2 * stereoOutputs + 1);
    }
    return flags;
}
