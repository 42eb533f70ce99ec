// Key-to-frequency interpolation shared by parts and the tuning table.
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
