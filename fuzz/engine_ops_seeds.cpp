// Writes the seeds of the engine-operations fuzz target: programs that save in
// one engine and ask in another, overwrite twice before another looks, search
// with shared criteria, and destroy and recreate an engine.
//   engine_ops_seeds fuzz/corpus/engine_ops_fuzz
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz/engine_ops.h"
#include "fuzz/seed_file.h"

namespace {

using fuzzing::EngineOp;
using fuzzing::writeEngineOp;

// Saves "clap" at rating 3 in engine 0, then asks engines 1 and 2 for lists 0 and 50.
std::vector<uint8_t> saveAndAsk() {
    std::vector<uint8_t> p;
    writeEngineOp(p, EngineOp::Save, {0, 5, 3});
    writeEngineOp(p, EngineOp::Results, {1, 0});
    writeEngineOp(p, EngineOp::Results, {2, 50});
    return p;
}

std::vector<uint8_t> overwritesAndRecreate() {
    std::vector<uint8_t> p;
    writeEngineOp(p, EngineOp::Results, {1, 4});
    // Overwrites "kick" and then "Kick" in engine 0 before engine 1 saves "hat" and asks again.
    writeEngineOp(p, EngineOp::Overwrite, {0, 0, 4});
    writeEngineOp(p, EngineOp::Overwrite, {0, 1, 5});
    writeEngineOp(p, EngineOp::Save, {1, 3, 2});
    writeEngineOp(p, EngineOp::Results, {1, 4});
    // Recreates engine 2 and then removes the scanned "snare" from the new engine.
    writeEngineOp(p, EngineOp::Recreate, {2});
    writeEngineOp(p, EngineOp::Remove, {2, 2});
    writeEngineOp(p, EngineOp::Results, {0, 4});
    return p;
}

std::vector<uint8_t> sharedCriteria() {
    std::vector<uint8_t> p;
    for (uint8_t list : {0, 7, 50, 51}) {
        // After engine 0 and the list: 0x83 sets a 3-letter name ("kic"), then name operator 2,
        // rating 4, rating operator 4, match-all off.
        writeEngineOp(p, EngineOp::SetCriteria, {0, list, 0x83, 0, 2, 4, 4, 0});
        writeEngineOp(p, EngineOp::SetCriteria, {0, list, 0x83, 2, 1, 4, 4, 1});
        writeEngineOp(p, EngineOp::Results, {0, list});
    }
    // Engine 2 saves "KICK 2" at rating 9, then engine 0 asks again for list 7, which engine 0 set
    // criteria on earlier.
    writeEngineOp(p, EngineOp::Save, {2, 4, 9});
    writeEngineOp(p, EngineOp::Results, {0, 7});
    return p;
}

}  // namespace

int main(int argc, char** argv) {
    if (!fuzzing::hasSeedFolderArgument(argc, argv)) return 2;
    const std::string folder = argv[1];
    bool ok = true;
    const std::vector<std::pair<const char*, std::vector<uint8_t>>> seeds = {
        {"save_and_ask", saveAndAsk()},
        {"overwrites_and_recreate", overwritesAndRecreate()},
        {"shared_criteria", sharedCriteria()},
    };
    for (const auto& [name, program] : seeds)
        ok = ok && fuzzing::writeSeedFile(folder + "/" + name, program.data(), program.size());
    if (!ok) std::fprintf(stderr, "cannot write the seeds into %s\n", argv[1]);
    return ok ? 0 : 1;
}
