// Hands arbitrary bytes to the plug-in object as a host does: as a whole
// bank chunk and as a single program's chunk, then asks for both chunks back.
// The same bytes with their first block damaged must be refused, and any
// chunk refused must leave the state from before as it was: the bank read
// back equals the bank before. Whatever a bank load accepted must save,
// load and save again to the same bytes. The same bytes then go to one
// opened instrument, kept for the whole run, which plays a note on two pads
// and on a slice: every output sample must stay finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "framework/engine/instruments/instrument.h"
#include "fuzz/bank_fuzz_engine.h"
#include "fuzz/first_block_damage.h"
#include "fuzz/fuzz_check.h"
#include "tests/instrument/graph/test_vintrel.h"

namespace {

using fuzzing::check;

std::vector<uint8_t> saveBank(Synth& engine) {
    void* data = nullptr;
    const int32_t size = engine.getChunk(&data, false);
    if (size <= 0 || data == nullptr) return {};
    const auto* bytes = static_cast<const uint8_t*>(data);
    return std::vector<uint8_t>(bytes, bytes + size);
}

// The instrument opened at 44.1 kHz with all its outputs taken.
class OpenedInstrument {
public:
    static constexpr int kStereo = 8;
    static constexpr int kMono = 8;
    static constexpr int kFrames = 256;

    OpenedInstrument() : channels_(2 * kStereo + kMono, std::vector<float>(kFrames)) {
        for (auto& c : channels_) pointers_.push_back(c.data());
        instrument_.open();
        instrument_.setSampleRate(44100.0f);
        instrument_.setBlockSize(kFrames);
        instrument_.negotiate(kStereo, kMono);
        instrument_.resume();
        render();
    }
    ~OpenedInstrument() { instrument_.close(); }

    void load(std::vector<uint8_t> chunk, bool programOnly) {
        instrument_.setChunk(chunk.data(), static_cast<int32_t>(chunk.size()), programOnly);
    }
    // Pads 0 and 1 and the first slice of loop 0, each on its own key and channel.
    void playNotes() {
        for (int sound : {0, 1, Vintrel_c::kFirstSliceSound}) {
            const int key = instrument_.partSettings().getValue(sound, SynGloIns_c::kTrigger);
            const int channel = instrument_.partSettings().getValue(sound, SynGloIns_c::kChannel);
            const uint8_t bytes[3] = {static_cast<uint8_t>(0x90 | (channel & 15)),
                                      static_cast<uint8_t>(key & 127), 100};
            instrument_.getPart(sound)->queueMidiEvent(0, bytes);
        }
    }
    // A few blocks; false when any output sample is not finite.
    bool renderFinite(int blocks) {
        for (int b = 0; b < blocks; ++b) {
            render();
            for (const auto& c : channels_) {
                for (float v : c) {
                    if (!std::isfinite(v)) return false;
                }
            }
        }
        return true;
    }

private:
    void render() { instrument_.processReplacing(nullptr, pointers_.data(), kFrames); }

    graph_test::TestVintrel instrument_{kStereo, kMono};
    std::vector<std::vector<float>> channels_;
    std::vector<float*> pointers_;
};

// The damaged chunk is refused with 0 and the bank saves as before, which is
// answered. The idle path runs first: what it still had queued would change
// the state.
std::vector<uint8_t> checkDamagedChunkKeepsTheState(Synth& engine,
                                                    const std::vector<uint8_t>& chunk,
                                                    bool programOnly, uint8_t how) {
    engine.idleTick();
    const std::vector<uint8_t> before = saveBank(engine);
    std::vector<uint8_t> damaged = fuzzing::damageFirstBlock(chunk, how);
    check(engine.setChunk(damaged.data(), static_cast<int32_t>(damaged.size()), programOnly) == 0);
    check(saveBank(engine) == before);
    return before;
}

OpenedInstrument& openedInstrument() {
    static OpenedInstrument instrument;
    return instrument;
}

}  // namespace

// Opening an instrument takes seconds in this sanitized build on a busy
// machine: it is done before the first input, so that its time never counts
// against an input's time limit.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::bankFuzzEngine();
    openedInstrument();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > Synth::kChunkCapacity + 1u) return 0;
    fuzzing::BankFuzzEngine& engine = fuzzing::bankFuzzEngine();
    // The first byte picks the entry (bit 0) and the damage (the rest); the
    // rest is the chunk (copied, so that any read past its end is caught).
    const bool programOnly = (data[0] & 1) != 0;
    std::vector<uint8_t> chunk(data + 1, data + size);
    const std::vector<uint8_t> before = checkDamagedChunkKeepsTheState(
        engine, chunk, programOnly, static_cast<uint8_t>(data[0] >> 1));
    const bool refused =
        engine.setChunk(chunk.data(), static_cast<int32_t>(chunk.size()), programOnly) == 0;

    void* program = nullptr;
    engine.getChunk(&program, true);
    const std::vector<uint8_t> first = saveBank(engine);
    check(!first.empty());
    check(!refused || first == before);
    std::vector<uint8_t> copy = first;
    check(engine.setChunk(copy.data(), static_cast<int32_t>(copy.size()), false) ==
          static_cast<int32_t>(copy.size()));
    check(saveBank(engine) == first);

    OpenedInstrument& instrument = openedInstrument();
    instrument.load(std::vector<uint8_t>(data + 1, data + size), programOnly);
    instrument.playNotes();
    check(instrument.renderFinite(4));
    return 0;
}
