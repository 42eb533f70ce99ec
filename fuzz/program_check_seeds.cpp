// Writes the seed blobs of the program check fuzz target, each behind its
// entry byte (0 a sound's program, 1 a send unit's): a sound's program of
// the readers' engine with every default and one with values moved, that one
// also damaged inside (its second block), and a send unit's program.
//   program_check_seeds fuzz/corpus/program_check_fuzz
#include <string>

#include "fuzz/reader_fuzz.h"
#include "fuzz/seed_file.h"
#include "tests/framework/engine/chunks/chunk_damage.h"

namespace {

bool writeSeed(const std::string& path, int kind, const fuzzing::Bytes& blob) {
    const uint8_t entry = kind == kBlockFxPrograms ? 1 : 0;
    return !blob.empty() && fuzzing::writeSeedFile(path, blob.data(), blob.size(), &entry);
}

}  // namespace

int main(int argc, char** argv) {
    if (!fuzzing::hasSeedFolderArgument(argc, argv)) return 2;
    const std::string folder = argv[1];
    fuzzing::BankFuzzEngine& engine = fuzzing::readerEngine();
    bool written = writeSeed(folder + "/defaults", kBlockPartPrograms,
                             fuzzing::programOf(engine, kBlockPartPrograms, 1)) &&
                   writeSeed(folder + "/send", kBlockFxPrograms,
                             fuzzing::programOf(engine, kBlockFxPrograms, 1));
    fuzzing::moveSeedValues(engine);
    fuzzing::Bytes moved = fuzzing::programOf(engine, kBlockPartPrograms, 0);
    written = written && writeSeed(folder + "/moved", kBlockPartPrograms, moved) &&
              chunk_damage::damageSecondBlockOfBlob(moved, 0, moved.size()) &&
              writeSeed(folder + "/damaged-inside", kBlockPartPrograms, moved);
    return written ? 0 : 1;
}
