// Reads arbitrary bytes as a program file into a part program of the fuzz
// engine and into a pad of the opened instrument. A file the engine accepts
// is written back and read again: the program must come back as the same
// blob. A file either refuses leaves the program as it was. The input is
// read from memory and the write goes to the run's memory folder.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/opened_vintrel.h"
#include "fuzz/reader_fuzz.h"

using fuzzing::check;
using fuzzing::programOf;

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
    static fuzzing::MemoryFile file;
    static const std::string written = fuzzing::memoryFolder() + "/program.fxp";
    if (!file.hold(data, size)) return 0;

    if (Vintrel_c* instrument = fuzzing::openedVintrel()) {
        const fuzzing::Bytes pad = programOf(*instrument, kBlockPartPrograms, 7);
        if (instrument->readProgramFile(7, file.path()) <= 0)
            check(programOf(*instrument, kBlockPartPrograms, 7) == pad);
    }
    const fuzzing::Bytes before = programOf(engine, kBlockPartPrograms, 2);
    if (engine.readProgramFile(2, file.path()) <= 0) {
        check(programOf(engine, kBlockPartPrograms, 2) == before);
        return 0;
    }
    const fuzzing::Bytes first = programOf(engine, kBlockPartPrograms, 2);
    engine.writeProgramFile(2, written.c_str());
    check(engine.readProgramFile(5, written.c_str()) > 0);
    check(programOf(engine, kBlockPartPrograms, 5) == first);
    return 0;
}
