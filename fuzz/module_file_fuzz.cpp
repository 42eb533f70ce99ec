// Reads arbitrary bytes as a module file into a module of the fuzz engine
// (a part with a parameter of every kind). A file the loader accepts is saved
// again and loaded into another slot: both slots must then save alike.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/bank_fuzz_engine.h"

namespace {

void check(bool condition) {
    if (!condition) __builtin_trap();
}

std::vector<uint8_t> readAll(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        int c;
        while ((c = std::fgetc(file)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
        std::fclose(file);
    }
    return bytes;
}

}  // namespace

// The engine is opened before the first input, so that its time never counts
// against an input's time limit.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::bankFuzzEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    fuzzing::BankFuzzEngine& engine = fuzzing::bankFuzzEngine();
    static fuzzing::EveryKindPart module(fuzzing::kPartId, false);
    static ParaSet_c* set = nullptr;
    if (set == nullptr) module.defineParameters(&set, 4);
    static const std::string folder = std::getenv("XDG_CONFIG_HOME");
    const std::string path = folder + "/module.mod";
    const std::string again = folder + "/again.mod";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    ModuleManager_c& manager = engine.moduleManager();
    if (!manager.loadFile(&module, path.c_str(), 1)) return 0;
    check(manager.saveFile(&module, path.c_str(), 1));
    check(manager.loadFile(&module, path.c_str(), 2));
    check(manager.saveFile(&module, again.c_str(), 2));
    check(readAll(path) == readAll(again));
    manager.copy(&module, 2);
    manager.paste(&module, 3);
    return 0;
}
