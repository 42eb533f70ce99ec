// Reads arbitrary bytes as a loop file into a slot of an opened instrument.
// A file the reader refuses leaves the slot exactly as it was; one it takes
// is saved again, and the saved file loads into another slot.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/loop_file_instrument.h"

namespace {

using fuzzing::check;

// The slot's slicer block and its sounds' and send units' chunk.
std::vector<uint8_t> slotState(Vintrel_c& instrument, int k) {
    const ParaSet_c* set = instrument.loopSlicer(k).getParaSet();
    std::vector<int32_t> block(static_cast<size_t>(set->getSlotDataSize(0)) / 4 + 1);
    const int slicerBytes = set->writeSlot(block.data(), static_cast<int>(block.size() * 4), 0);
    std::vector<uint8_t> state(reinterpret_cast<const uint8_t*>(block.data()),
                               reinterpret_cast<const uint8_t*>(block.data()) + slicerBytes);
    const uint8_t* chunk = nullptr;
    const int first = Vintrel_c::firstSoundOfLoop(k);
    const int chunkBytes = instrument.saveBankChunk(&chunk, first, first + 63, 3 * k + 3, 3 * k + 5,
                                                    false, false, false);
    if (chunkBytes > 0) state.insert(state.end(), chunk, chunk + chunkBytes);
    return state;
}

}  // namespace

// Opening an instrument takes seconds in this sanitized build on a busy
// machine: it is done before the first input, so that its time never counts
// against an input's time limit.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::loopFileInstrument();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    Vintrel_c& instrument = fuzzing::loopFileInstrument();
    static const std::string folder = std::getenv("XDG_CONFIG_HOME");
    static const std::string path = folder + "/input.KQ_V_Loop";
    static const std::string again = folder + "/again.KQ_V_Loop";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    constexpr int kSlot = 1;
    const std::vector<uint8_t> before = slotState(instrument, kSlot);
    if (!instrument.loadLoopFile(kSlot, Tool::Disk::Path_c(path.c_str()))) {
        check(slotState(instrument, kSlot) == before);
        return 0;
    }
    check(instrument.saveLoopFile(kSlot, again.c_str(), false, false));
    check(instrument.loadLoopFile(4, Tool::Disk::Path_c(again.c_str())));
    return 0;
}
