// Hands arbitrary bytes to the plug-in object as a host does: as a whole
// bank chunk and as a single program's chunk, then asks for both chunks back.
// Whatever a bank load accepted must save, load and save again to the same
// bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz/bank_fuzz_engine.h"

namespace {

void check(bool condition) {
    if (!condition) __builtin_trap();
}

std::vector<uint8_t> saveBank(Synth& engine) {
    void* data = nullptr;
    const int32_t size = engine.getChunk(&data, false);
    if (size <= 0 || data == nullptr) return {};
    const auto* bytes = static_cast<const uint8_t*>(data);
    return std::vector<uint8_t>(bytes, bytes + size);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > (1u << 20)) return 0;
    fuzzing::keepSettingsPrivate();
    static fuzzing::BankFuzzEngine engine;
    // The first byte picks the entry, the rest is the chunk (copied, so that
    // any read past its end is caught).
    const bool programOnly = (data[0] & 1) != 0;
    std::vector<uint8_t> chunk(data + 1, data + size);
    engine.setChunk(chunk.data(), static_cast<int32_t>(chunk.size()), programOnly);

    void* program = nullptr;
    engine.getChunk(&program, true);
    const std::vector<uint8_t> first = saveBank(engine);
    check(!first.empty());
    std::vector<uint8_t> copy = first;
    check(engine.setChunk(copy.data(), static_cast<int32_t>(copy.size()), false) ==
          static_cast<int32_t>(copy.size()));
    check(saveBank(engine) == first);
    return 0;
}
