// The block kernels of the voice's state-variable filter: eight types (12 and
// 24 dB low-pass, high-pass, band-pass, band-reject), each in three variants:
// static (fixed coefficient, mono), modulated mono and modulated stereo (the
// coefficients follow control-rate arrays, one value per 8 frames, and the
// output gain ramps between them). Memories are double precision, input,
// output and coefficients single. Every kernel adds into its output.
#pragma once

namespace sv_filter {

enum Type : int {
    kLP12 = 1,
    kLP24 = 2,
    kHP12 = 3,
    kHP24 = 4,
    kBP12 = 5,
    kBP24 = 6,
    kBR12 = 7,
    kBR24 = 8,
};
inline constexpr int kFirstType = kLP12;
inline constexpr int kLastType = kBR24;

// One stage's memories; the second stage serves the 24 dB types.
struct Stage {
    double low = 0.0;
    double band = 0.0;
};
struct Channel {
    Stage first;
    Stage second;
};

// Coefficients of the static kernels: f = v, h = 1 - 0.5 v.
struct StaticCoefficients {
    float f = 1.0f;
    float damping = 0.5f;
    float gain = 1.0f;
};

// What the modulated kernels read and carry from step to step. The arrays hold
// one value per 8 frames from the block's first frame.
struct Modulation {
    const float* cutoff = nullptr;
    const float* resonance = nullptr;
    const float* gain = nullptr;
    float smoothing = 0.2f;    // k
    float coefficient = 0.5f;  // g, carried across blocks
    float gainState = 0.0f;    // carried across blocks
};

// The cutoff input curve: b limited to 0..1, then about 2^(10 b - 10).
float cutoffTarget(float b);
// The frequency coefficient f of a smoothed coefficient g: (2 - g) g.
inline float frequencyOf(float g) {
    return (2.0f - g) * g;
}
// The damping of a resonance amount: 1 - (2 - c) c, c = 0.9 r within 0..0.9.
float dampingOf(float resonance);

using StaticKernel = void (*)(const float* in, float* out, int frames, Channel& memory,
                              const StaticCoefficients& c);
using MonoKernel = void (*)(const float* in, float* out, int frames, Channel& memory,
                            Modulation& m);
// Left output weighted by (2 - pan), right by pan.
using StereoKernel = void (*)(const float* inL, const float* inR, float* outL, float* outR,
                              int frames, Channel& left, Channel& right, Modulation& m, float pan);

// The kernel of a type, null outside kFirstType..kLastType.
StaticKernel staticKernel(int type);
MonoKernel monoKernel(int type);
StereoKernel stereoKernel(int type);

}  // namespace sv_filter
