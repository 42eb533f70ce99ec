// The delay's block kernel: one loop for the six combinations of input layout
// (mono, stereo) and feedback filter (off, low-pass, high-pass), each
// instantiated with the writer of the effect's form. The taps, the LFO and
// the tap speeds are updated once per 8 samples, counted from the block
// start; the samples in between run without branches for the layout, filter
// or form.
#pragma once

#include <algorithm>
#include <cstdint>

#include "sound/processors/effects/delay/delay2.h"

namespace delay2_kernel {

enum class Filter { Off, LowPass, HighPass };

// What the kernel reads of the derived values, copied once per block.
struct Shape {
    float* ring;
    int32_t mask;
    const float* sine;  // 513 values, the last equal to the first
    double delay;       // D in samples
    float depth;
    float feedback;
    float wet;
    float coefficient;
    float lfoIncrement;
};

inline float readTap(const float* ring, int32_t mask, double position) {
    const auto i = static_cast<int32_t>(position);  // toward zero
    const double f = position - i;
    return static_cast<float>((1.0 - f) * ring[i & mask] + f * ring[(i + 1) & mask]);
}

// The update every 8 samples; remaining counts the samples left in the block,
// the current one included.
inline void updateTaps(Delay2_c::Taps& t, const Shape& s, bool& restart, int remaining) {
    const auto i = static_cast<int>(t.phase);
    const float f = t.phase - static_cast<float>(i);
    const float m = s.depth * ((1.0f - f) * s.sine[i] + f * s.sine[i + 1]);
    const double targetA = t.w + 8 - (1.0 + m) * s.delay;
    const double targetB = t.w + 8 - (1.0 - m) * s.delay;
    if (restart) {
        restart = false;
        t.a = targetA - 8.0;
        t.b = targetB - 8.0;
    }
    t.speedA = std::clamp(((targetA - t.a) * 0.125 - 1.0) * 0.0015 + 1.0, 0.25, 4.0);
    t.speedB = std::clamp(((targetB - t.b) * 0.125 - 1.0) * 0.0015 + 1.0, 0.25, 4.0);
    // A short last step of a block counts; once the shortfall passes a whole
    // step the advance is skipped, so the LFO keeps one advance per 8 samples.
    if (remaining < 8) t.shortfall += 8 - remaining;
    t.phase += s.lfoIncrement;
    if (t.shortfall > 8) {
        t.phase -= s.lfoIncrement;
        t.shortfall -= 8;
    }
    if (t.phase >= static_cast<float>(Delay2_c::kSineSize)) {
        t.phase -= static_cast<float>(Delay2_c::kSineSize);
        // Only an absurd rate advances more than a whole table per update.
        if (t.phase >= static_cast<float>(Delay2_c::kSineSize)) t.phase = 0.0f;
    }
}

template <Filter Kind>
inline float filtered(Delay2_c::FeedbackFilter& state, float coefficient, float v) {
    if constexpr (Kind == Filter::Off) {
        return v;
    } else if constexpr (Kind == Filter::HighPass) {
        const float d = v - state.s;
        state.s = state.s + coefficient * d;
        return std::min(std::max(d, -1.0f), 1.0f);
    } else {
        // A slow DC tracker, then the low-pass; not clipped.
        const float d = v - state.s;
        state.s = state.s + 0.0001f * d;
        state.lp = state.lp + coefficient * (d - state.lp);
        return state.lp;
    }
}

// One block's buses. inR is ignored (and may be null) for mono input, which is
// then the dry part of both outputs. In place, in and out may be the same.
struct Block {
    const float* inL;
    const float* inR;
    float* outL;
    float* outR;
    int frames;
};

// Answers the sum of the values written into the ring (see
// RingEffect_c::clearUnlessFinite).
template <bool Stereo, Filter Kind, class Writer>
float render(const Shape& s, Delay2_c::Taps& t, Delay2_c::FeedbackFilter& state, bool restart,
             const Block& block, Writer write) {
    const float* inL = block.inL;
    const float* inR = block.inR;
    float* outL = block.outL;
    float* outR = block.outR;
    const int frames = block.frames;
    float written = 0.0f;
    for (int n = 0; n < frames; n += 8) {
        updateTaps(t, s, restart, frames - n);
        const int end = std::min(frames, n + 8);
        for (int i = n; i < end; ++i) {
            const float a = readTap(s.ring, s.mask, t.a);
            const float b = readTap(s.ring, s.mask, t.b);
            const float left = inL[i];
            const float right = Stereo ? inR[i] : left;
            write(outL, left, a * s.wet);
            write(outR, right, b * s.wet);
            const float in = Stereo ? (left + right) * 0.5f : left;
            const float v = (a + b) * s.feedback + in;
            const float fed = filtered<Kind>(state, s.coefficient, v);
            s.ring[t.w & s.mask] = fed;
            written += fed;
            t.a += t.speedA;
            t.b += t.speedB;
            ++t.w;
        }
    }
    return written;
}

template <bool Stereo, class Writer>
float renderFiltered(Filter kind, const Shape& s, Delay2_c::Taps& t,
                     Delay2_c::FeedbackFilter& state, bool restart, const Block& block,
                     Writer write) {
    switch (kind) {
        case Filter::Off:
            return render<Stereo, Filter::Off>(s, t, state, restart, block, write);
        case Filter::LowPass:
            return render<Stereo, Filter::LowPass>(s, t, state, restart, block, write);
        case Filter::HighPass:
            return render<Stereo, Filter::HighPass>(s, t, state, restart, block, write);
    }
    return 0.0f;
}

// The kernel for the layout and the filter, with the given writer; answers
// the sum of the values written into the ring.
template <class Writer>
float renderBlock(bool stereo, Filter kind, const Shape& s, Delay2_c::Taps& t,
                  Delay2_c::FeedbackFilter& state, bool restart, const Block& block, Writer write) {
    return stereo ? renderFiltered<true>(kind, s, t, state, restart, block, write)
                  : renderFiltered<false>(kind, s, t, state, restart, block, write);
}

}  // namespace delay2_kernel
