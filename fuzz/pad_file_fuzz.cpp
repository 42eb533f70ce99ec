// Hands arbitrary bytes to the engine's program file reader, as the
// instrument reads a pad file: the head's plug-in id and chunk size, then
// the whole-program check of the chunk, on the readers' engine. A file it
// refuses leaves the program as it was; a program it takes, written again
// behind the head the file writer composes, reads into another program as
// the same blob.
#include <cstddef>
#include <cstdint>

#include "framework/engine/programs/program_file.h"
#include "fuzz/reader_engine_at_start.h"
#include "fuzz/reader_fuzz.h"

using fuzzing::Bytes;
using fuzzing::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    fuzzing::BankFuzzEngine& engine = fuzzing::readerEngine();
    static fuzzing::MemoryFile file;
    if (!file.hold(data, size)) return 0;
    const Bytes before = fuzzing::programOf(engine, kBlockPartPrograms, 1);
    if (engine.readProgramFile(1, file.path()) <= 0) {
        check(fuzzing::programOf(engine, kBlockPartPrograms, 1) == before);
        return 0;
    }
    const Bytes first = fuzzing::programOf(engine, kBlockPartPrograms, 1);
    uint8_t head[program_file::kHeadBytes];
    program_file::composeHead(head, engine.getAeffect()->uniqueID, "Pad",
                              static_cast<int32_t>(first.size()));
    Bytes again(head, head + sizeof head);
    again.insert(again.end(), first.begin(), first.end());
    check(file.hold(again.data(), again.size()) && engine.readProgramFile(0, file.path()) > 0);
    check(fuzzing::programOf(engine, kBlockPartPrograms, 0) == first);
    return 0;
}
