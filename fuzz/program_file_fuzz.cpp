// Reads arbitrary bytes as a program file into a part program of the fuzz
// engine and into a pad of the opened instrument. A file the engine accepts
// is written back and read again: the program must come back as the same
// blob. A file either refuses leaves the program as it was.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz/bank_fuzz_engine.h"
#include "fuzz/opened_vintrel.h"

namespace {

void check(bool condition) {
    if (!condition) __builtin_trap();
}

std::vector<uint8_t> blobOf(Synth& engine, int program) {
    const uint8_t* blob = nullptr;
    const int length = engine.getPartProgramData(program, &blob);
    return length > 0 ? std::vector<uint8_t>(blob, blob + length) : std::vector<uint8_t>{};
}

}  // namespace

// Opening an instrument takes seconds in this sanitized build on a busy
// machine: it is done before the first input, so that its time never counts
// against an input's time limit.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::bankFuzzEngine();
    fuzzing::openedVintrel();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    fuzzing::BankFuzzEngine& engine = fuzzing::bankFuzzEngine();
    static const std::string path = std::string(std::getenv("XDG_CONFIG_HOME")) + "/program.fxp";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    if (Vintrel_c* instrument = fuzzing::openedVintrel()) {
        const std::vector<uint8_t> pad = blobOf(*instrument, 7);
        if (instrument->readProgramFile(7, path.c_str()) <= 0) check(blobOf(*instrument, 7) == pad);
    }
    const std::vector<uint8_t> before = blobOf(engine, 2);
    if (engine.readProgramFile(2, path.c_str()) <= 0) {
        check(blobOf(engine, 2) == before);
        return 0;
    }
    const std::vector<uint8_t> first = blobOf(engine, 2);
    engine.writeProgramFile(2, path.c_str());
    check(engine.readProgramFile(5, path.c_str()) > 0);
    check(blobOf(engine, 5) == first);
    return 0;
}
