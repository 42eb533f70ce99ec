// The engine's fill block: 256 floats alternating -1e-7 and +1e-7 (starting
// negative). Buses and outputs are cleared from it rather than zeroed, so that a
// cleared signal never holds exact zeros (which keeps denormal-prone filters and
// feedback paths away from the slow zero region) while staying far below the
// 1e-5 level that counts as signal.
#pragma once

#include <array>

inline constexpr int kSilenceBlockFrames = 256;
inline constexpr float kNearSilenceLevel = 1e-7f;

class NearSilenceBlock {
public:
    NearSilenceBlock() noexcept {
        for (int i = 0; i < kSilenceBlockFrames; ++i) {
            values_[i] = (i % 2 == 0) ? -kNearSilenceLevel : kNearSilenceLevel;
        }
    }

    const float* data() const noexcept { return values_.data(); }

    // One block shared by everything in the process that has no engine of its own
    // (tests, tools); it is filled before first use and never written again.
    static const NearSilenceBlock& shared() noexcept {
        static const NearSilenceBlock block;
        return block;
    }

private:
    alignas(64) std::array<float, kSilenceBlockFrames> values_{};
};
