// What the reader fuzz targets share. Each hands the bytes straight to one
// reader of outside bytes (a kit or loop file's layout, the engine's bank and
// program checks, a foreign kit's text), with whatever context it needs made
// once, so that thousands of inputs run a second; the targets that load the
// same bytes into an opened instrument cover the rest of the way slowly.
// Their oracles: a refused input leaves what the reader would fill as it was,
// and what was accepted, written again by its writer, reads back the same.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/engine/blocks/registered_block.h"
#include "fuzz/bank_fuzz_engine.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/memory_files.h"

namespace fuzzing {

using Bytes = std::vector<uint8_t>;

// The engine the readers' targets read into and the importers write to: the
// fuzz engine with 4 sounds and 2 send units, since each accepted bank costs
// two saves and two reads of the whole bank.
inline BankFuzzEngine& readerEngine() {
    keepSettingsPrivate();
    static BankFuzzEngine engine(bankFuzzCounts(4, 2));
    return engine;
}

// Reads the input as a kit file through `import`, which makes an importer
// for the readers' engine, reads the path and applies what it took; then the
// idle path runs, where what the import posted waits.
template <typename Import>
void importFromMemory(const uint8_t* data, size_t size, Import import) {
    static MemoryFile file;
    if (!file.hold(data, size)) return;
    BankFuzzEngine& engine = readerEngine();
    import(engine, file.path());
    engine.idleTick();
}

// The whole bank as a host's save holds it.
inline Bytes bankOf(Synth& engine) {
    const uint8_t* chunk = nullptr;
    const int size = engine.saveBankChunk(&chunk, 0, engine.counts().partProgramCount - 1, 0,
                                          engine.counts().fxProgramCount - 1, true, true, true);
    return size > 0 ? Bytes(chunk, chunk + size) : Bytes{};
}

// Program n of the kind (kBlockPartPrograms or kBlockFxPrograms) as its blob.
inline Bytes programOf(Synth& engine, int kind, int n) {
    const uint8_t* blob = nullptr;
    const int size = kind == kBlockFxPrograms ? engine.getFxProgramData(n, &blob)
                                              : engine.getPartProgramData(n, &blob);
    return size > 0 ? Bytes(blob, blob + size) : Bytes{};
}

inline int installProgram(Synth& engine, int kind, int n, const uint8_t* blob, size_t size) {
    const int length = static_cast<int>(size);
    return kind == kBlockFxPrograms ? engine.setFxProgramData(n, blob, length)
                                    : engine.setPartProgramData(n, blob, length);
}

}  // namespace fuzzing
