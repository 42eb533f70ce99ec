// The crusher effect's passes over its work buffer. Each pass is a template
// over the switches that would otherwise branch in every sample.
#include "sound/processors/effects/crusher/crush_kernel.h"

#include <algorithm>

#include "sound/processors/safe_limits.h"

namespace crush_kernel {

namespace {

// The largest grid index the conversion accepts; louder input saturates.
constexpr float kIndexLimit = 1.0e9f;

// Peak, dither error and DC level are copied to locals for the loop and written back after it, so
// each call continues where the previous block stopped.
template <bool AutoVolume, bool Dither>
void quantiseWith(const float* in, float* work, int frames, const Settings& s, ChannelState& c,
                  SharedState& shared) {
    float peak = shared.peak;
    float error = c.ditherError;
    double dc = c.dc;
    for (int i = 0; i < frames; ++i) {
        const float x = in[i];
        float v = x;
        if constexpr (AutoVolume) {
            // The peak jumps to a louder sample at once, otherwise decays by peakDecay per sample
            // but never below 0.01: with peak 0.5 and decay 0.999 a quiet sample leaves 0.4995.
            if (x > peak) {
                peak = x;
            } else if (-x > peak) {
                peak = -x;
            } else {
                peak = std::max(peak * s.peakDecay, 0.01f);
            }
            // Dividing by the floored peak keeps v finite; at the floor a sample is scaled up at
            // most a hundredfold.
            v = x / peak;
        }
        if constexpr (Dither) v = v + 0.5f * error;
        const float y = quantised(v, s.halfRange, s.step);
        if constexpr (Dither) error = AutoVolume ? x - y : x + 0.5f * error - y;
        // dc moves by 0.00005 of the difference per sample, so a constant y is drawn toward zero
        // output over tens of thousands of samples.
        const double d = y - dc;
        dc += d * 0.00005;
        // With AutoVolume d is scaled back by the peak, returning the normalised signal to the
        // input's level.
        work[i] = static_cast<float>(AutoVolume ? peak * d : d);
    }
    shared.peak = peak;
    c.ditherError = error;
    c.dc = dc;
}

template <int Type>
void filterWith(float* work, int frames, double f2, double resonance, ChannelState& c) {
    double low = c.low;
    double band = c.band;
    double high = c.high;
    const double damping = 1.0 - resonance;
    for (int i = 0; i < frames; ++i) {
        const double v = work[i];
        high = v - low - damping * band;
        band = f2 * high + band;
        low = band * f2 + low;
        if constexpr (Type == kLowPass) work[i] = static_cast<float>(low);
        if constexpr (Type == kHighPass) work[i] = static_cast<float>(high);
        if constexpr (Type == kBandPass) work[i] = static_cast<float>(band);
        // low + high equals the input minus damping times band.
        if constexpr (Type == kBandReject) work[i] = static_cast<float>(low + high);
    }
    c.low = low;
    c.band = band;
    c.high = high;
}

}  // namespace

float quantised(float v, float halfRange, float step) {
    // Worked through: with halfRange 127.5 and step 0.999/127.5, v = -1 gives index 0 and -0.998,
    // v = 0 gives index 128 and about 0.0049, v = 1 gives index 255 and about 1.000.
    const float index = limitOrLow((v + 1.0001f) * halfRange + 0.5f, -kIndexLimit, kIndexLimit);
    return static_cast<float>(static_cast<int>(index)) * step - 0.998f;
}

void quantise(const float* in, float* work, int frames, const Settings& s, ChannelState& c,
              SharedState& shared) {
    // The flags pick one of four instantiations once per call, so no branch on them runs per
    // sample.
    if (s.autoVolume) {
        s.dither ? quantiseWith<true, true>(in, work, frames, s, c, shared)
                 : quantiseWith<true, false>(in, work, frames, s, c, shared);
    } else {
        s.dither ? quantiseWith<false, true>(in, work, frames, s, c, shared)
                 : quantiseWith<false, false>(in, work, frames, s, c, shared);
    }
}

void filter(float* work, int frames, const Settings& s, ChannelState& c) {
    switch (s.filterType) {
        case kLowPass:
            return filterWith<kLowPass>(work, frames, s.f2, s.resonance, c);
        case kHighPass:
            return filterWith<kHighPass>(work, frames, s.f2, s.resonance, c);
        case kBandPass:
            return filterWith<kBandPass>(work, frames, s.f2, s.resonance, c);
        case kBandReject:
            return filterWith<kBandReject>(work, frames, s.f2, s.resonance, c);
        default:
            return;  // another type writes nothing
    }
}

void divide(float* work, int frames, const Settings& s, ChannelState& c) {
    const float share = s.inverseDivider;
    float held = c.held;
    int countdown = c.countdown;
    switch (s.dividerMode) {
        case kAverage:
            for (int i = 0; i < frames; ++i) {
                held = s.dividerComplement * held + work[i] * share;
                work[i] = held;
            }
            break;
        case kStep:
            for (int i = 0; i < frames; ++i) {
                // countdown is decremented before the test: starting at 3 with divider 3, samples
                // 2, 5, 8 are taken and each held for three samples.
                if (--countdown < 1) {
                    held = work[i];
                    countdown = s.divider;
                }
                work[i] = held;
            }
            break;
        case kSlide:
            for (int i = 0; i < frames; ++i) {
                if (--countdown < 1) {
                    countdown = s.divider;
                    // held moves in equal steps from its value to the sample taken here, arriving
                    // n samples later.
                    c.slideStep = (work[i] - held) * share;
                }
                held += c.slideStep;
                work[i] = held;
            }
            break;
        default:
            break;
    }
    c.held = held;
    c.countdown = countdown;
}

void mixOut(const float* in, const float* work, float* out, int frames, float wet,
            SharedState& shared) {
    const float dry = 1.0f - wet;
    float offset = shared.offset;
    for (int i = 0; i < frames; ++i) {
        // The sign flips before each sample, and the value carries on through shared from block to
        // block and from the left channel to the right.
        offset = -offset;
        out[i] = wet * work[i] + dry * in[i] + offset;
    }
    shared.offset = offset;
}

}  // namespace crush_kernel
