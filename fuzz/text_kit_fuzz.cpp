// Reads arbitrary bytes as a text kit list into the opened instrument: only
// the pads, their zones and table ids may change, every value finite.
#include <cstddef>
#include <cstdint>

#include "fuzz/kit_import_check.h"

// Opening an instrument takes seconds in this sanitized build on a busy
// machine: it is done before the first input, so that its time never counts
// against an input's time limit.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::openedVintrel();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 16)) return 0;
    fuzzing::importKit("list.txt", "samples", data, size);
    return 0;
}
