// WahWah_c: parameters, derived values and the enveloped filter block.
#include "sound/processors/effects/filter/wah_wah.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "framework/base/params/para_set.h"
#include "framework/base/params/parameter.h"
#include "framework/base/params/parameter_row.h"
#include "framework/engine/buses/in_buffer2.h"
#include "sound/processors/effects/output_writers.h"
#include "sound/processors/effects/stereo_block.h"

namespace {

using W = WahWah_c;

// One row per Param, in enum order, so each enum value is also the row's index; inserting a row
// shifts every later parameter, and the assertion below checks only the count.
constexpr ParameterRow kRows[] = {
    numberRow("Version", "", 200, 9900, 2, 200),
    onOffRow("S0 On/Off", 1),
    numberRow("Filter Wet", "%", 0, 100, 2, 100),
    numberRow("Cutoff", "Hz", 40, 20000, 0, 440, 4.0f),
    numberRow("Resonance", "%", 0, 100, 2, 0),
    decibelRow("Level (D+W)", -12, 6, 0, true),
    numberRow("Sesivety", "%", 1, 1000, 3, 100, 4.0f),
    numberRow("Attack", "ms", 5, 8000, 3, 200, 4.0f),
    numberRow("Release", "ms", 5, 8000, 3, 2000, 4.0f),
};
static_assert(std::size(kRows) == W::kParameterCount);

// One sample of a channel's filter; answers the band-pass output.
inline double filterSample(W::Channel& c, double x, double damping, double f) {
    // One step of the state-variable filter, in an order that matters: high is taken from the old
    // low and band, band then integrates the new high, and low the new band. With damping 0
    // (feedback 1) nothing damps the band.
    c.high = x - c.low - damping * c.band;
    c.band = c.band + f * c.high;
    c.low = c.low + f * c.band;
    return c.band;
}

// The envelope rises with the attack and falls with the peak.
inline void follow(W::Channel& c, float attack) {
    // When the peak is above the envelope, the envelope covers the fraction attack of the gap:
    // envelope 0, peak 1, attack 0.01 gives 0.01. Otherwise it drops straight to the peak, so the
    // falling side follows the peak's release decay.
    c.envelope = c.peak > c.envelope ? c.envelope + (c.peak - c.envelope) * attack : c.peak;
}

}  // namespace

void WahWah_c::defineParameters(ParaSet_c** shared, int programs) {
    // True only when a shared slot was given and is still empty; only then does the part take
    // program slot 0 as its row once the set exists.
    const bool creates = shared != nullptr && *shared == nullptr;
    defineParameterSet(obtainParaSet(shared, programs, kParameterCount), kRows, kParameterCount);
    if (creates && paraSet != nullptr) currentRow = paraSet->getSlot(0);
}

void WahWah_c::recalculate(int /*reason*/, int /*slot*/, int /*param*/) {
    const Parameter_c* row = currentRow;
    if (!isReady() || row == nullptr) return;
    Shape s;
    // Capped at 1, which is also the cap of the control value in processAudio.
    s.base = std::min(static_cast<double>(twoSamplePeriods) * row[kCutoff].getScaledValue(), 1.0);
    s.resonance = feedbackOf(row);
    const float level = row[kLevel].getGain();
    const float wet = row[kWet].getScaledValue();
    s.wet = wet * level;
    s.dry = (1.0f - wet) * level;
    s.sensitivity = row[kSensitivity].getScaledValue();
    const double rate = sampleRate;
    // The gap to the peak shrinks by this fraction each sample, so after rate × scaled attack
    // samples only 1% of it is left.
    s.attack =
        static_cast<float>(1.0 - std::pow(0.01, 1.0 / (rate * row[kAttack].getScaledValue())));
    // The peak is multiplied by this each sample and falls to 0.001 of itself (-60 dB) after rate
    // × scaled release samples.
    s.release = static_cast<float>(std::pow(0.001, 1.0 / (rate * row[kRelease].getScaledValue())));
    // Built in a local and stored in one assignment; processAudio copies it once per block.
    shape = s;
}

void WahWah_c::resume() {
    // Also zeroes peak and envelope; with the feedback at 0 the damping is 1 until the next
    // recalculation.
    resetFilter();
}

void WahWah_c::processAudio(int frames) {
    BusyScope busy(*this);
    if (!isReady() || frames <= 0 || inputBus == nullptr || outputBus == nullptr) return;
    StereoBlock b;
    if (!b.take(*inputBus, *outputBus, frames)) return;
    float* outL = b.outL;
    float* outR = b.outR;
    const float* inL = b.inL;
    const float* inR = b.inR;
    const Shape s = shape;
    // Feedback (2 - r) r: r = 0.5 gives 0.75 and a damping of 0.25.
    const double damping = 1.0 - s.resonance;
    Channel& left = channels[0];
    Channel& right = channels[1];
    output_writers::withSampleWriter(outputForm(), [&](auto put) {
        // The control value is refreshed every 8 samples: both envelopes summed, scaled by
        // sensitivity, offset by base, capped at 1, then shaped by (2 - c) c; c = 0.5 gives 0.75.
        // The clamp keeps it at or above 0.00025.
        for (int n = 0; n < frames; n += 8) {
            const double c =
                std::min((left.envelope + right.envelope) * s.sensitivity + s.base, 1.0);
            frequency = std::clamp((2.0 - c) * c, 0.00025, 1.0);
            // The last step may be short: 20 frames run 0-7, 8-15 and 16-19.
            const int end = std::min(frames, n + 8);
            for (int i = n; i < end; ++i) {
                const float xL = inL[i];
                const float xR = inR[i];
                right.peak *= s.release;
                left.peak *= s.release;
                if (std::fabs(xL) > left.peak) left.peak = std::fabs(xL);
                // The band memories are limited before the filter step, so a step never starts
                // from a memory past the turning point.
                left.band = softLimitBand(left.band);
                right.band = softLimitBand(right.band);
                if (std::fabs(xR) > right.peak) right.peak = std::fabs(xR);
                follow(left, s.attack);
                follow(right, s.attack);
                const double bandL = filterSample(left, xL, damping, frequency);
                const double bandR = filterSample(right, xR, damping, frequency);
                put(outL, static_cast<float>(s.wet * bandL + s.dry * xL));
                put(outR, static_cast<float>(s.wet * bandR + s.dry * xR));
            }
        }
    });
    // One finiteness test per block, after every sample has been written.
    clearChannelsUnlessFinite();
    outputBus->mixCentresIn();
}
