// Writes the seed chunks of the bank fuzz target: the bank of the fuzz engine
// as it saves it with every default, and one with values moved, each behind
// the entry byte of a whole-bank load; the moved bank cut short (to a
// quarter, a half and three quarters, and short by one and by four bytes)
// and damaged inside its second program, as a host may have stored it; one
// program's chunk behind the entry byte of a program-only load; the opened
// instrument's program chunk of its current sound, which the target's
// instrument takes whole; and the whole bank a fresh instrument saves (every
// sound, 3.4 MB), so that the target's instrument reads every block kind and
// program it stores.
//   bank_chunk_seeds fuzz/corpus/bank_chunk_fuzz
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz/bank_fuzz_engine.h"
#include "fuzz/seed_file.h"
#include "platform/vst2/owned_effect.h"
#include "tests/framework/engine/chunks/chunk_damage.h"
#include "tests/instrument/graph/test_vintrel.h"

namespace {

bool writeSeed(const std::string& path, uint8_t entry, const void* bytes, int32_t size) {
    return size > 0 && fuzzing::writeSeedFile(path, bytes, static_cast<size_t>(size), &entry);
}

bool writeSeed(const std::string& path, const std::vector<uint8_t>& bank) {
    return writeSeed(path, 0, bank.data(), static_cast<int32_t>(bank.size()));
}

// The bank as a cut or damaged project holds it.
bool writeDamagedSeeds(const std::string& folder, const std::vector<uint8_t>& bank) {
    using namespace chunk_damage;
    std::vector<uint8_t> damaged = bank;
    return damageInsideProgram(damaged, 0, 1) &&
           writeSeed(folder + "/damaged-inside-program", damaged) &&
           writeSeed(folder + "/cut-quarter", cutToShare(bank, 1)) &&
           writeSeed(folder + "/cut-half", cutToShare(bank, 2)) &&
           writeSeed(folder + "/cut-three-quarters", cutToShare(bank, 3)) &&
           writeSeed(folder + "/short-by-one", cutShort(bank, 1)) &&
           writeSeed(folder + "/short-by-four", cutShort(bank, 4));
}

}  // namespace

int main(int argc, char** argv) {
    if (!fuzzing::hasSeedFolderArgument(argc, argv)) return 2;
    fuzzing::keepSettingsPrivate();
    const std::string folder = argv[1];
    fuzzing::BankFuzzEngine engine;
    void* data = nullptr;
    int32_t size = engine.getChunk(&data, false);
    bool ok = writeSeed(folder + "/defaults", 0, data, size);
    fuzzing::moveSeedValues(engine);
    size = engine.getChunk(&data, false);
    ok = ok && writeSeed(folder + "/moved", 0, data, size);
    const auto* moved = static_cast<const uint8_t*>(data);
    ok = ok && size > 0 && writeDamagedSeeds(folder, std::vector<uint8_t>(moved, moved + size));
    size = engine.getChunk(&data, true);
    ok = ok && writeSeed(folder + "/program", 1, data, size);
    graph_test::TestVintrel instrument(8, 8);
    const vst2::ClosedAtScopeEnd closing(instrument);
    instrument.open();
    size = instrument.getChunk(&data, true);
    ok = ok && writeSeed(folder + "/instrument-program", 1, data, size);
    size = instrument.getChunk(&data, false);
    ok = ok && writeSeed(folder + "/instrument-bank", 0, data, size);
    if (!ok) std::fprintf(stderr, "cannot write the seeds into %s\n", argv[1]);
    return ok ? 0 : 1;
}
