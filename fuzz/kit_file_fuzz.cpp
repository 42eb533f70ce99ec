// Reads arbitrary bytes as a kit file into the opened instrument, as the
// instrument's own kind or, when the first byte is odd, as a predecessor's
// kit without info block, whose zones are then spread over the pads by key.
// A refused file must leave the kit as it was (the kit's chunk read back
// equals the one before); an accepted one leaves every zone of each kit
// sound answering to that sound's trigger key alone.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/base/threads/cmd_record.h"
#include "framework/engine/settings/syn_glo_ins.h"
#include "fuzz/kit_import_check.h"
#include "sound/sources/pool/wave_ram2_layout.h"

namespace {

// What a refused file must not change: each kit sound's name, trigger,
// generator and samples, the kit's name, and the kit as its chunk holds it.
std::vector<std::string> kitState(Vintrel_c& instrument) {
    std::vector<std::string> state;
    for (int i = 0; i <= Vintrel_c::kLastPadLikeSound; ++i) {
        std::string name;
        instrument.soundSettings().getTextString(i, VintrelGloIns_c::kProgramName, name);
        state.push_back(name + "|" +
                        std::to_string(instrument.partSetting(i, SynGloIns_c::kTrigger)) + "|" +
                        std::to_string(instrument.soundSettings().getValue(
                            i, VintrelGloIns_c::kGeneratorType)) +
                        "|" + std::to_string(instrument.samplePool().hasSamples(i)));
    }
    std::string kit;
    instrument.kitSettings().getTextString(0, KitGlo_c::kKitName, kit);
    state.push_back(kit);
    const uint8_t* chunk = nullptr;
    const int bytes = instrument.saveBankChunk(&chunk, 0, Vintrel_c::kPadCount - 1, 0,
                                               Vintrel_c::kSendsPerGroup - 1, false, true, false);
    state.push_back(bytes > 0 ? std::string(reinterpret_cast<const char*>(chunk), bytes) : "");
    return state;
}

bool zonesKeyedAtTriggers(Vintrel_c& instrument) {
    using namespace pool_layout;
    for (int i = 0; i <= Vintrel_c::kLastPadLikeSound; ++i) {
        const int key = instrument.partSetting(i, SynGloIns_c::kTrigger);
        for (int z = 0; z < kZonesPerSet; ++z) {
            if (instrument.samplePool().getValue(i, zoneParameter(z, kZoneLo)) != key ||
                instrument.samplePool().getValue(i, zoneParameter(z, kZoneHi)) != key)
                return false;
        }
    }
    return true;
}

}  // namespace

// Opening an instrument takes seconds in this sanitized build on a busy
// machine: it is done before the first input, so that its time never counts
// against an input's time limit.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::openedVintrel();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > (1u << 20)) return 0;
    Vintrel_c* instrument = fuzzing::openedVintrel();
    if (instrument == nullptr) return 0;
    // The sample the seeds' zones name, so that a predecessor's kit has
    // zones to spread over the pads by key.
    static const bool sample =
        fuzzing::writeSilentWav(std::string(std::getenv("XDG_CONFIG_HOME")) + "/s.wav");
    (void)sample;
    const bool predecessor = (data[0] & 1) != 0;
    const std::string path =
        std::string(std::getenv("XDG_CONFIG_HOME")) + (predecessor ? "/kit.DS4" : "/kit.KQ_V_Kit");
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return 0;
    std::fwrite(data + 1, 1, size - 1, file);
    std::fclose(file);

    const std::vector<std::string> before = kitState(*instrument);
    if (instrument->loadFile(path.c_str()) == 0) {
        fuzzing::check(kitState(*instrument) == before);
    } else {
        fuzzing::check(zonesKeyedAtTriggers(*instrument));
    }
    fuzzing::drainIdleQueue(*instrument);
    return 0;
}
