// Writes the seed chunks of the bank check fuzz target: the readers' engine's
// bank with every default and with values moved, and the moved bank as a
// host may give it back cut short or damaged inside its second program.
//   bank_check_seeds fuzz/corpus/bank_check_fuzz
#include <algorithm>
#include <string>

#include "fuzz/reader_fuzz.h"
#include "fuzz/seed_file.h"
#include "tests/framework/engine/chunks/chunk_damage.h"

namespace {

bool writeSeed(const std::string& folder, std::string name, const fuzzing::Bytes& bank) {
    std::replace(name.begin(), name.end(), ' ', '-');
    return !bank.empty() && fuzzing::writeSeedFile(folder + "/" + name, bank.data(), bank.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (!fuzzing::hasSeedFolderArgument(argc, argv)) return 2;
    const std::string folder = argv[1];
    fuzzing::BankFuzzEngine& engine = fuzzing::readerEngine();
    bool written = writeSeed(folder, "defaults", fuzzing::bankOf(engine));
    fuzzing::moveSeedValues(engine);
    const fuzzing::Bytes moved = fuzzing::bankOf(engine);
    written = writeSeed(folder, "moved", moved) && written;
    for (const chunk_damage::DamagedBank& bank : chunk_damage::damagedBanks(moved))
        written = writeSeed(folder, bank.what, bank.bytes) && written;
    return written ? 0 : 1;
}
