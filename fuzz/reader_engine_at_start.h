// The readers' engine is made before the first input, so that its time never
// counts against an input's time limit. Included by each reader target that
// reads into that engine, once: it defines the target's libFuzzer start.
#pragma once

#include "fuzz/reader_fuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::readerEngine();
    return 0;
}
