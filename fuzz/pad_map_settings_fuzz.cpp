// Arbitrary bytes stored as the pad maps' settings value ("KQVPadMapper"),
// as a hand-edited or damaged settings file hands them to a new instance:
// after the load every one of the four maps must hold 48 distinct keys
// within 35..82, whatever the bytes were. The settings store lives in a
// private temporary folder for the run.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "framework/base/data/flags.h"
#include "framework/base/system/os_lib.h"
#include "instrument/settings/pad_mapper.h"

namespace {

constexpr const char* kPrefix = "KQV";
std::string settingsFolder;

void removeSettingsFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(settingsFolder, ignored);
}

void check(bool condition) {
    if (!condition) __builtin_trap();
}

void checkEveryMap(const PadMapper_c& mapper) {
    for (int m = 0; m < PadMapper_c::kMaps; ++m) {
        Flags128_c used;
        for (int p = 0; p < PadMapper_c::kPads; ++p) {
            const int key = mapper.mapKey(m, p);
            check(key >= PadMapper_c::kLowestKey && key <= PadMapper_c::kHighestKey);
            check(!used.test(key));
            used.set(key);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string folder = "/tmp/vintrel-pad-map-fuzz-XXXXXX";
    if (::mkdtemp(folder.data()) == nullptr) return 0;
    settingsFolder = folder;
    std::atexit(removeSettingsFolder);
    ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    ::setenv("VINTREL_MACHINE_SETTINGS", (folder + "/machine").c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PadMapper_c mapper(kPrefix);
    if (!OsLib_c::writeRegistryHex(mapper.valueName().c_str(), data, static_cast<int>(size))) {
        return 0;
    }
    mapper.loadFromRegistry();
    checkEveryMap(mapper);
    return 0;
}
