// ResonantFilterEffect_c: what the filter effect and the wah share. Each runs
// a resonant state-variable filter per channel; both are ready with a row at
// a rate above 1000 Hz, derive their feedback (2 - r) r from "Resonance" r,
// start again from silence with no feedback until their next recalculation,
// and ring on after their input ends for as long as the resonance says.
// Shape holds an effect's derived values (its `resonance` the feedback),
// Channel one channel's memories (its `sum()` the sum of them all).
#pragma once

#include <algorithm>

#include "framework/base/params/parameter.h"
#include "framework/engine/effects/variator_inst.h"
#include "sound/processors/effects/effect_tails.h"
#include "sound/processors/effects/feedback_guard.h"

// The soft limit both filters apply to their band memory: b - 0.02 b^3 rises
// only up to its turning point at b = sqrt(1 / 0.06), about 4.08, and beyond
// it falls, so far out (|b| > 10) it would throw the memory further out at
// each step. Clamped to the turning point first, the memory stays bounded
// however loud the input that drove it there.
inline constexpr double kBandLimit = 4.08;
inline double softLimitBand(double band) {
    const double b = std::clamp(band, -kBandLimit, kBandLimit);
    return b - 0.02 * b * b * b;
}

template <class Shape, class Channel, int kResonanceParam>
class ResonantFilterEffect_c : public VariatorInst_c {
public:
    static constexpr float kMinSampleRate = 1000.0f;

    void validate() override { ready.store(currentRow != nullptr && sampleRate > kMinSampleRate); }
    // The tail of the row's "Resonance"; 0 without a row.
    float getTailSeconds() const override {
        const Parameter_c* row = currentRow;
        return row == nullptr ? 0.0f : resonanceTailSeconds(row[kResonanceParam].getScaledValue());
    }

    // ---- state for tests ----
    const Shape& getShape() const { return shape; }
    const Channel& getChannel(int c) const { return channels[c & 1]; }

protected:
    // The feedback of the row's "Resonance": steep near 0, flat near
    // self-oscillation.
    static double feedbackOf(const Parameter_c* row) {
        const double r = row[kResonanceParam].getScaledValue();
        return (2.0 - r) * r;
    }
    // Called at the end of a block: memories that are no longer finite (a
    // value that is not a number fed in) would stay so for good, so both
    // channels start again from silence. One test per block.
    void clearChannelsUnlessFinite() {
        feedback_guard::clearUnlessFinite(channels[0].sum() + channels[1].sum(), [this] {
            channels[0] = {};
            channels[1] = {};
        });
    }
    // The frequency coefficient, the feedback and both channels' memories to 0.
    void resetFilter() {
        frequency = 0.0;
        shape.resonance = 0.0;
        channels[0] = {};
        channels[1] = {};
    }

    Shape shape;
    double frequency = 0.0;
    Channel channels[2];
};
