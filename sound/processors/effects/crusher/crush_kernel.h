// The crusher effect's channel kernel: quantiser with DC removal, the
// state-variable filter and the sample-rate divider, each a pass over a work
// buffer of at most 256 samples, and the dry/wet mix out of it.
#pragma once

namespace crush_kernel {

inline constexpr int kWorkFrames = 256;

enum DividerMode : int { kAverage = 1, kStep = 2, kSlide = 3 };
enum FilterType : int { kLowPass = 1, kHighPass = 2, kBandPass = 3, kBandReject = 4 };

// What recalculation and the sample rate derive.
struct Settings {
    float halfRange = 0.0f;  // s
    float step = 0.0f;       // k = 0.999 / s
    double f2 = 0.0;         // filter frequency coefficient
    double resonance = 0.0;  // a
    bool filterActive = false;
    bool dither = false;
    bool filterPostDivider = false;
    bool autoVolume = true;
    int divider = 1;
    float inverseDivider = 1.0f;     // 1/n limited to 0..1
    float dividerComplement = 0.0f;  // 1 - 1/n
    int dividerMode = kSlide;
    int filterType = kLowPass;
    float wet = 1.0f;
    float rateScale = 1.0f;  // 44100 / rate limited to 0.1..1
    float peakDecay = 0.0f;  // per sample
};

// One channel's state; the right channel's is used while it is processed.
// Its `sum()` is the sum of its values.
struct ChannelState {
    float ditherError = 0.0f;
    double dc = 0.0;
    double low = 0.0;
    double band = 0.0;
    double high = 0.0;
    int countdown = 0;
    float held = 0.0f;
    float slideStep = 0.0f;

    double sum() const { return ditherError + dc + low + band + high + held + slideStep; }
};

// Shared by both channels: the left block's peak carries into the right block.
struct SharedState {
    float peak = 0.01f;
    float offset = 0.000001f;  // alternates in sign every output sample
};

// Step A: x quantised into work (frames at most kWorkFrames).
void quantise(const float* in, float* work, int frames, const Settings& s, ChannelState& c,
              SharedState& shared);
// Steps B and D: the state-variable filter over work.
void filter(float* work, int frames, const Settings& s, ChannelState& c);
// Step C: the divider over work (only when its count is above 1).
void divide(float* work, int frames, const Settings& s, ChannelState& c);
// out = wet × work + (1 - wet) × in + the alternating offset, stored.
void mixOut(const float* in, const float* work, float* out, int frames, float wet,
            SharedState& shared);

// Q(v): the level nearest below v on the grid of 2s steps, limited before the
// conversion so that no input (however loud or not a number) overflows it.
float quantised(float v, float halfRange, float step);

}  // namespace crush_kernel
