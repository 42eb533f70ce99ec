// The engine's block of 1.0 values: 256 floats a control-rate input reads
// when nothing modulates it (a voice filter's gain input, for one), so such an
// input is always a valid pointer and its reader needs no branch for "none".
#pragma once

#include <array>

#include "framework/engine/buses/near_silence.h"

class UnityBlock {
public:
    UnityBlock() noexcept { values_.fill(1.0f); }

    const float* data() const noexcept { return values_.data(); }

    // Shared by the whole process; filled before first use, never written again.
    static const UnityBlock& shared() noexcept {
        static const UnityBlock block;
        return block;
    }

private:
    alignas(64) std::array<float, kSilenceBlockFrames> values_{};
};
