// Hands arbitrary bytes to the engine's whole-bank check, which a host's bank
// chunk, a kit file's and a loop file's chunk pass before anything changes,
// on the readers' engine's registered sets. A chunk the check refuses the bank
// reader refuses too, leaving the bank as it was; one it passes is read, and
// the bank saved then passes the check and reads back to the same bytes.
#include <cstddef>
#include <cstdint>

#include "fuzz/reader_engine_at_start.h"
#include "fuzz/reader_fuzz.h"

using fuzzing::Bytes;
using fuzzing::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > static_cast<size_t>(Synth::kChunkCapacity)) return 0;
    fuzzing::BankFuzzEngine& engine = fuzzing::readerEngine();
    // The boxes of a chunk read up to a block it does not know wait there.
    engine.idleTick();
    // The bank as the last chunk read left it.
    static Bytes bank = fuzzing::bankOf(engine);
    const int length = static_cast<int>(size);
    if (!engine.isLoadableBankChunk(data, length)) {
        check(engine.loadBankChunk(data, length, 0, 0, false) == 0);
        check(fuzzing::bankOf(engine) == bank);
        return 0;
    }
    check(engine.loadBankChunk(data, length, 0, 0, false) == length);
    bank = fuzzing::bankOf(engine);
    const int saved = static_cast<int>(bank.size());
    check(engine.isLoadableBankChunk(bank.data(), saved));
    check(engine.loadBankChunk(bank.data(), saved, 0, 0, false) == saved);
    check(fuzzing::bankOf(engine) == bank);
    return 0;
}
