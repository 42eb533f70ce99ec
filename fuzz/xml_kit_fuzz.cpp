// Reads arbitrary bytes as an XML kit into the opened instrument: only the
// pads, their zones and table ids may change, every value finite.
#include <cstddef>
#include <cstdint>

#include "fuzz/kit_import_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 16)) return 0;
    fuzzing::importKit("kit.kit", "kit samples", data, size);
    return 0;
}
