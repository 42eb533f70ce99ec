// Hands arbitrary bytes to the engine's whole-program check, which every
// program blob of a bank chunk and a pad file's chunk pass, on the readers'
// engine's registered sets: a sound's program when the first byte is even,
// a send unit's when it is odd. A blob the check refuses makes a bank of it
// refused, and its program stays as it was; one it passes installs, and the
// program's blob saved then passes the check and installs into another
// program as the same blob.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "framework/engine/chunks/chunk_block_header.h"
#include "fuzz/reader_engine_at_start.h"
#include "fuzz/reader_fuzz.h"

using fuzzing::Bytes;
using fuzzing::check;

namespace {

// A bank of one block holding the blob as program 1 of the kind.
Bytes bankOfOneProgram(int kind, const uint8_t* blob, size_t size) {
    Bytes bank(ChunkBlockHeader::kBytes + size);
    ChunkBlockHeader header;
    header.tag = kind == kBlockFxPrograms ? kTagFxProgram : kTagProgram;
    header.size = static_cast<int32_t>(bank.size());
    header.order = 1;
    writeChunkBlockHeader(bank.data(), header);
    if (size > 0) std::memcpy(bank.data() + ChunkBlockHeader::kBytes, blob, size);
    return bank;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > static_cast<size_t>(Synth::kChunkCapacity)) return 0;
    fuzzing::BankFuzzEngine& engine = fuzzing::readerEngine();
    const int kind = (data[0] & 1) != 0 ? kBlockFxPrograms : kBlockPartPrograms;
    // The blob ends where the input does, so that any read past it is caught.
    const uint8_t* blob = data + 1;
    const size_t length = size - 1;
    if (!engine.isWholeProgramBlob(kind, blob, static_cast<int64_t>(length))) {
        const Bytes before = fuzzing::programOf(engine, kind, 1);
        const Bytes bank = bankOfOneProgram(kind, blob, length);
        const int bankLength = static_cast<int>(bank.size());
        check(!engine.isLoadableBankChunk(bank.data(), bankLength));
        check(engine.loadBankChunk(bank.data(), bankLength, 0, 0, false) == 0);
        check(fuzzing::programOf(engine, kind, 1) == before);
        return 0;
    }
    check(fuzzing::installProgram(engine, kind, 1, blob, length) == static_cast<int>(length));
    const Bytes first = fuzzing::programOf(engine, kind, 1);
    check(engine.isWholeProgramBlob(kind, first.data(), static_cast<int64_t>(first.size())));
    check(fuzzing::installProgram(engine, kind, 0, first.data(), first.size()) ==
          static_cast<int>(first.size()));
    check(fuzzing::programOf(engine, kind, 0) == first);
    return 0;
}
