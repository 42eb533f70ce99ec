// Arbitrary bytes stored as the pad maps' settings value ("KQVPadMapper"),
// as a hand-edited or damaged settings file hands them to a new instance:
// after the load every one of the four maps must hold 48 distinct keys
// within 35..82, whatever the bytes were. The settings store lives in the
// run's memory folder, and one mapper reads every input: a load resets the
// maps before it reads a stored value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "framework/base/data/flags.h"
#include "framework/base/system/os_lib.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/private_settings.h"
#include "instrument/settings/pad_mapper.h"

namespace {

constexpr const char* kPrefix = "KQV";

using fuzzing::check;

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
    fuzzing::keepSettingsPrivate();
    ::setenv("VINTREL_MACHINE_SETTINGS", (fuzzing::memoryFolder() + "/machine").c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static PadMapper_c mapper(kPrefix);
    if (!OsLib_c::writeRegistryHex(mapper.valueName().c_str(), data, static_cast<int>(size))) {
        return 0;
    }
    // The value just stored is found, so the load reset the maps before it read.
    check(mapper.loadFromRegistry());
    checkEveryMap(mapper);
    return 0;
}
