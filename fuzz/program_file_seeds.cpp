// Writes the seed files of the program-file fuzz target: a program of the
// fuzz engine with every default and one with values moved, as the engine's
// own program-file writer writes them.
//   program_file_seeds fuzz/corpus/program_file_fuzz
#include <cstdio>
#include <string>

#include "fuzz/bank_fuzz_engine.h"
#include "fuzz/seed_file.h"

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
    return 0;
}
