// The drum synthesiser's process-wide noise table.
#include "sound/sources/drumsynth/drum_synth_noise.h"

#include <array>

#include "framework/base/system/os_lib.h"

namespace drum_synth {

const float* noiseTable() {
    // A function-local static runs the lambda once, and C++ makes that thread-safe, so every
    // caller gets the same 2048 values.
    static const std::array<float, kNoiseLength> table = [] {
        std::array<float, kNoiseLength> values{};
        for (float& v : values) v = OsLib_c::randomBipolar();
        return values;
    }();
    return table.data();
}

}  // namespace drum_synth
