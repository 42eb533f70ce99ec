// Key-to-frequency interpolation and its reverse, shared by parts and the
// tuning table.
#include "framework/base/parts/tuning_table.h"

float interpolateKeyFrequency(const float* frequencies, float key) {
    if (frequencies == nullptr) return 0.0f;
    // Limited before the conversion: a huge or non-numeric key stays defined.
    int i = 0;
    if (key >= 126.0f) {
        i = 126;
    } else if (key > 0.0f) {
        i = static_cast<int>(key);
    }
    const float low = frequencies[i];
    return low + (frequencies[i + 1] - low) * (key - static_cast<float>(i));
}

namespace {

constexpr int kSearchStart = 63;
constexpr int kSearchSteps[] = {32, 16, 8, 4, 2, 1};

}  // namespace

int keyBelowFrequency(const float* frequencies, float hz) {
    if (frequencies == nullptr) return 60;
    int k = kSearchStart;
    for (int step : kSearchSteps) k += (hz >= frequencies[k]) ? step : -step;
    if (k == 126 && hz > frequencies[126]) k = 127;
    return k;
}
