// The block kernels of the second voice filter: cascaded one-pole stages with a
// softly saturated resonance feedback, in 12 dB low-pass, high-pass and
// band-pass forms, their 24 dB (four-stage) forms and a flat form that passes
// its input with the feedback running. Computed in double precision; every
// kernel adds its output, times a gain, into the output.
#pragma once

namespace xm_filter {

enum Type : int {
    kLP12 = 1,
    kLP24 = 2,
    kHP12 = 3,
    kHP24 = 4,
    kBP12 = 5,
    kBP24 = 6,
    kFlat = 7,
};
inline constexpr int kFirstType = kLP12;
inline constexpr int kLastType = kFlat;

// Stage memories and the feedback value, carried across blocks.
struct Memory {
    double feedback = 0.0;
    double s[4] = {};
};

struct Coefficients {
    double f = 1.0;             // stage coefficient, at most 1
    double r = 0.0;             // resonance 0..1
    double feedbackGain = 0.0;  // R
    float gain = 1.0f;
};

// R: 8 r below r = 0.25, then (r - 0.25)^2 * 8.3 + 2, continuous at 0.25.
double feedbackGainOf(double r);
// The soft limit on the feedback: about 0.99 d near 0, about 0.198 d far out.
double saturate(double d);
// Resonance limited to 0..1, with its feedback gain.
Coefficients coefficientsOf(float f, float resonance, float gain);

using Kernel = void (*)(const float* in, float* out, int frames, Memory& memory,
                        const Coefficients& c);

// The kernel of a type, null outside kFirstType..kLastType.
Kernel kernel(int type);

}  // namespace xm_filter
