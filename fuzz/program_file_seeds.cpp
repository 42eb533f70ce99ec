// Writes the seed files of the program-file fuzz target: a program of the
// fuzz engine with every default and one with values moved, as the engine's
// own program-file writer writes them; the moved one also damaged inside its
// program (its second block) and cut short.
//   program_file_seeds fuzz/corpus/program_file_fuzz
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framework/engine/programs/program_file.h"
#include "fuzz/bank_fuzz_engine.h"
#include "fuzz/seed_file.h"
#include "tests/framework/engine/chunks/chunk_damage.h"

namespace {

bool writeDamagedSeeds(const std::string& folder, const std::string& moved) {
    std::ifstream in(moved, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
    if (bytes.size() <= program_file::kHeadBytes) return false;
    const std::vector<uint8_t> cut = chunk_damage::cutShort(bytes, 4);
    return chunk_damage::damageSecondBlockOfBlob(bytes, program_file::kHeadBytes,
                                                 bytes.size() - program_file::kHeadBytes) &&
           fuzzing::writeSeedFile(folder + "/damaged-inside-program.fxp", bytes.data(),
                                  bytes.size()) &&
           fuzzing::writeSeedFile(folder + "/cut.fxp", cut.data(), cut.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (!fuzzing::hasSeedFolderArgument(argc, argv)) return 2;
    fuzzing::keepSettingsPrivate();
    const std::string folder = argv[1];
    fuzzing::BankFuzzEngine engine;
    engine.writeProgramFile(0, (folder + "/defaults.fxp").c_str());
    ParaSet_c* sounds = engine.registeredBlocks().at(2)->parameterSet;
    sounds->setValue(1, 0, 42);
    sounds->setText(1, 6, "C:\\Samples\\Kick 01.wav");
    engine.writeProgramFile(1, (folder + "/moved.fxp").c_str());
    return writeDamagedSeeds(folder, folder + "/moved.fxp") ? 0 : 1;
}
