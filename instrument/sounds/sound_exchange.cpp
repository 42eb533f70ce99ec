// Vintrel_c exchanging and emptying whole sounds: two sounds swap their
// stored programs and trigger keys (the pad mapper's moves), and every pad
// is emptied before a kit or bank arrives.
#include <cstdint>
#include <vector>

#include "framework/engine/host/synth_hand_over_scope.h"
#include "framework/engine/settings/syn_glo_ins.h"
#include "instrument/vintrel.h"

namespace {

constexpr const char* kUnloadedKitName = "Unloaded";

}  // namespace

void Vintrel_c::swapSounds(int a, int b) {
    if (a < 0 || a >= kSoundCount || b < 0 || b >= kSoundCount || a == b) return;
    const auto copyOf = [this](int n) {
        Synth::setCurrentPart(n);
        const uint8_t* data = nullptr;
        const int length = getPartProgramData(getPartProgram(n), &data);
        return length > 0 && data != nullptr ? std::vector<uint8_t>(data, data + length)
                                             : std::vector<uint8_t>{};
    };
    const std::vector<uint8_t> dataOfA = copyOf(a);
    const std::vector<uint8_t> dataOfB = copyOf(b);
    const int keyOfA = partSettings().getValue(a, SynGloIns_c::kTrigger);
    partSettings().setValue(a, SynGloIns_c::kTrigger,
                            partSettings().getValue(b, SynGloIns_c::kTrigger));
    partSettings().setValue(b, SynGloIns_c::kTrigger, keyOfA);
    const auto give = [this](int n, const std::vector<uint8_t>& data) {
        Synth::setCurrentPart(n);
        const int program = getPartProgram(n);
        if (data.empty()) {
            clearPartProgram(program);
        } else {
            setPartProgramData(program, data.data(), static_cast<int>(data.size()));
        }
    };
    give(b, dataOfA);
    give(a, dataOfB);
}

void Vintrel_c::unloadAllPads() {
    // Emptying the pads re-routes their outputs, which a block in progress
    // reads. It replaces the whole kit, as a kit's load does: a load whose
    // question was open meanwhile has no pads left to finish.
    HandOverScope handOver(*this, HandOverScope::Replaces::kWholeState);
    if (!handOver.held()) return;
    kitSettings_.setText(0, KitGlo_c::kKitName, kUnloadedKitName);
    for (int pad = 0; pad < kPadCount; ++pad) emptyPad(pad);
    setCurrentPart(0);
    refreshEditor();
}

// A whole bank arrives after every module was reset: each pad's program is
// its own and at its defaults, and emptying and refreshing it again cost more
// than half of a small bank's load (the bank's end tells every module of
// every program anyway). A pad still holding sample data, which no reset
// frees, or a generator is emptied in full; the rest only drop the stored
// program they had before the reset: an unused program stores as nothing.
void Vintrel_c::unloadPadsAfterReset() {
    HandOverScope handOver(*this);
    if (!handOver.held()) return;
    kitSettings_.setText(0, KitGlo_c::kKitName, kUnloadedKitName);
    for (int pad = 0; pad < kPadCount; ++pad) {
        if (padHoldsMoreThanItsProgram(pad)) {
            emptyPad(pad);
        } else {
            storePartProgram(pad);
        }
    }
    setCurrentPart(0);
    refreshEditor();
}

bool Vintrel_c::padHoldsMoreThanItsProgram(int pad) const {
    return getPartProgram(pad) != pad || samplePool_.hasSamples(pad) ||
           soundSettings_.getValue(pad, VintrelGloIns_c::kGeneratorType) != 0 ||
           padNamesSampleFile(pad);
}

bool Vintrel_c::padNamesSampleFile(int pad) const {
    for (int zone = 0; zone < pool_layout::kZonesPerSet; ++zone) {
        if (!samplePool_.getZoneFileName(pad, zone).empty()) return true;
    }
    return false;
}

// Leaves the pad the engine's current part.
void Vintrel_c::emptyPad(int pad) {
    HandOverScope handOver(*this);
    if (!handOver.held()) return;
    samplePool_.clearSet(pad);
    soundSettings_.setValue(pad, VintrelGloIns_c::kGeneratorType, 0);
    Synth::setCurrentPart(pad);
    clearAndRefreshPart(pad);
}
