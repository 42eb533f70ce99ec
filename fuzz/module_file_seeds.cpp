// Writes the seed files of the module-file fuzz target: a slot of its module
// with every default and one with values moved, as the module manager saves
// them.
//   module_file_seeds fuzz/corpus/module_file_fuzz
#include <cstdio>
#include <string>

#include "fuzz/bank_fuzz_engine.h"
#include "fuzz/seed_file.h"

int main(int argc, char** argv) {
    if (!fuzzing::hasSeedFolderArgument(argc, argv)) return 2;
    fuzzing::keepSettingsPrivate();
    const std::string folder = argv[1];
    fuzzing::BankFuzzEngine engine;
    fuzzing::EveryKindPart module(fuzzing::kPartId, false);
    ParaSet_c* set = nullptr;
    module.defineParameters(&set, 4);
    set->setValue(1, 0, -37);
    set->setText(1, 10, "Rock Kit");
    ModuleManager_c& manager = engine.moduleManager();
    const bool ok = manager.saveFile(&module, (folder + "/defaults.mod").c_str(), 0) &&
                    manager.saveFile(&module, (folder + "/moved.mod").c_str(), 1);
    if (!ok) std::fprintf(stderr, "cannot write the seeds into %s\n", argv[1]);
    return ok ? 0 : 1;
}
