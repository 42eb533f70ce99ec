// Test support for the generators: an equal-tempered tuning table (key 69 =
// 440 Hz) and the part tests' engine double.
#pragma once

#include <cmath>

#include "framework/base/parts/part_test_support.h"

class EqualTable : public TuningTable_i {
public:
    EqualTable() {
        for (int k = 0; k < kKeyCount; ++k)
            hz[k] = static_cast<float>(440.0 * std::exp2((k - 69) / 12.0));
    }
    const float* getFrequencies() const override { return hz; }
    float hz[kKeyCount];
};
