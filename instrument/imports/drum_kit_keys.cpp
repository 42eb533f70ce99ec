// Vintrel_c spreading a predecessor's kit over the pads. Such a kit keeps
// several sample zones on different keys in one of its first 18 pads; here
// each zone whose key is not its pad's moves to the pad with that key, or to
// the first pad still free, so that afterwards every pad answers to one key.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "framework/engine/settings/syn_glo_ins.h"
#include "instrument/vintrel.h"
#include "sound/sources/pool/wave_ram2_layout.h"

namespace {

using namespace pool_layout;

constexpr int kPredecessorPads = 18;
constexpr int kFreeKey = -1;
constexpr int kFirstFreePadKey = 36;
constexpr const char* kMapCaption = "Drum Kit import";
constexpr const char* kMapText = "Some drum sounds could not be mapped to a pad!";

using KeyTable = std::array<int, Vintrel_c::kPadCount>;

int firstPadWith(const KeyTable& keys, int key) {
    const auto at = std::find(keys.begin(), keys.end(), key);
    return at == keys.end() ? -1 : static_cast<int>(at - keys.begin());
}

// A free pad takes 36 + its place, raised past every key already held.
void keyFreePads(KeyTable& keys) {
    for (int i = 0; i < Vintrel_c::kPadCount; ++i) {
        if (keys[i] != kFreeKey) continue;
        int key = kFirstFreePadKey + i;
        while (firstPadWith(keys, key) >= 0) ++key;
        keys[i] = key;
    }
}

void tellUnmapped(Vintrel_c& instrument) {
    const size_t size = std::strlen(kMapText) + 1;
    std::unique_ptr<char[]> text(new (std::nothrow) char[size]);
    if (text == nullptr) return;
    std::snprintf(text.get(), size, "%s", kMapText);
    instrument.postErrorBox(kMapCaption, std::move(text));
}

}  // namespace

bool Vintrel_c::moveZoneToPad(int source, int k, int target, int key) {
    const std::string file = samplePool_.getZoneFileName(source, k);
    if (file.empty()) return false;
    for (int i = 0; i < kZonesPerSet; ++i) {
        const WaveSample_c* zone = samplePool_.getZone(target, i);
        if (zone == nullptr || zone->getLeft() != nullptr) continue;
        // A file that does not load here would not load in the next zone
        // either: one try, so the user is asked about it at most once.
        if (!samplePool_.loadZoneSample(target, i, file.c_str())) return false;
        samplePool_.setValue(target, zoneParameter(i, kZoneHi), key);
        samplePool_.setValue(target, zoneParameter(i, kZoneLo), key);
        partSettings().setValue(target, SynGloIns_c::kTrigger, key);
        samplePool_.setText(source, zoneParameter(k, kFilename), "");
        return true;
    }
    return false;
}

void Vintrel_c::mapDrumKitKeys() {
    bool told = false;
    KeyTable keys;
    keys.fill(kFreeKey);
    for (int pad = 0; pad < kPredecessorPads; ++pad) keys[pad] = padKeyOf(pad);
    for (int j = 0; j < kPredecessorPads; ++j) {
        if (soundSettings_.getValue(j, VintrelGloIns_c::kGeneratorType) != 0) continue;
        for (int k = 0; k < kZonesPerSet; ++k) {
            const WaveSample_c* zone = samplePool_.getZone(j, k);
            const int e = samplePool_.getValue(j, zoneParameter(k, kZoneHi));
            if (zone == nullptr || zone->getLeft() == nullptr || e == keys[j]) continue;
            const int g = firstPadWith(keys, e);
            const int f = firstPadWith(keys, kFreeKey);
            if (g >= 0 && moveZoneToPad(j, k, g, e)) continue;
            if (f >= 0 && moveZoneToPad(j, k, f, e)) {
                keys[f] = e;
                std::string name;
                soundSettings_.getTextString(j, VintrelGloIns_c::kProgramName, name);
                setPartProgramName(f, name.c_str());
                continue;
            }
            if (!told) tellUnmapped(*this);
            told = true;
        }
    }
    keyFreePads(keys);
    for (int pad = 0; pad < kPadCount; ++pad)
        partSettings().setValue(pad, SynGloIns_c::kTrigger, keys[pad]);
    std::string stored;
    readStringParameter(param_id::kExportKitPath, stored);
    const Tool::Disk::Path_c kitName =
        Tool::Disk::Path_c(stored.c_str()).getFileName().withoutExtension();
    kitSettings_.setText(0, KitGlo_c::kKitName, kitName.c_str());
    for (int pad = 0; pad < kPadCount; ++pad) {
        soundSettings_.setValue(pad, VintrelGloIns_c::kEffectOn,
                                soundSettings_.getValue(pad, VintrelGloIns_c::kCompressorOn));
        soundSettings_.setText(pad, VintrelGloIns_c::kEffectType, "Compressor");
    }
    for (int pad = 0; pad < kPadCount; ++pad) parameterChanged(pad, nullptr, -1);
}
