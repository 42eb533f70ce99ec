// VariatorInst_c: the base of the insert and send effects. It adds the two
// dry/wet write primitives through which effect kernels write every output
// sample, so that a variant of an effect can weight its dry part (by a send
// level, say) or replace its output instead of adding to it by overriding one
// primitive rather than copying the kernel.
#pragma once

#include "framework/engine/effects/variator_base.h"

class VariatorInst_c : public VariatorBase_c {
public:
    VariatorInst_c() = default;
    ~VariatorInst_c() override = default;

    // Adds dry + wet at the cursor (through mixSample) and moves it on.
    virtual float* mixDryWet(float** cursor, float dry, float wet) {
        return mixSample(cursor, dry + wet);
    }
    // Stores dry + wet at the cursor (through putSample) and moves it on.
    virtual float* putDryWet(float** cursor, float dry, float wet) {
        return putSample(cursor, dry + wet);
    }
};
