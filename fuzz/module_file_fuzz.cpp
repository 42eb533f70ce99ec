// Reads arbitrary bytes as a module file into a module of the fuzz engine
// (a part with a parameter of every kind). A file the loader accepts is saved
// again and loaded into another slot: both slots must then save alike. The
// input is read from memory and the saves go to the run's memory folder; the
// module's slots are reset before each input, since a load keeps what its
// block does not supply.
#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/engine/programs/module_manager.h"
#include "fuzz/reader_fuzz.h"
#include "platform/os/regular_file.h"

using fuzzing::check;

namespace {

fuzzing::Bytes readAll(const std::string& path) {
    std::string bytes;
    check(vintrel::os::readRegularFile(path.c_str(), ModuleManager_c::kMaxFileBytes, bytes) ==
          vintrel::os::kFileRead);
    return fuzzing::Bytes(bytes.begin(), bytes.end());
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
    static fuzzing::MemoryFile file;
    static const std::string saved = fuzzing::memoryFolder() + "/module.mod";
    static const std::string again = fuzzing::memoryFolder() + "/again.mod";
    if (!file.hold(data, size)) return 0;
    module.resetProgramSlots(1, 4);

    ModuleManager_c& manager = engine.moduleManager();
    if (!manager.loadFile(&module, file.path(), 1)) return 0;
    check(manager.saveFile(&module, saved.c_str(), 1));
    check(manager.loadFile(&module, saved.c_str(), 2));
    check(manager.saveFile(&module, again.c_str(), 2));
    check(readAll(saved) == readAll(again));
    manager.copy(&module, 2);
    manager.paste(&module, 3);
    return 0;
}
