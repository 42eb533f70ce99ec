// The state-variable filter's kernels, one template per variant instantiated
// for each type, so that the type's stage layout is fixed at compile time and
// the sample loops carry no branches.
#include "sound/processors/voice/sv_filter_kernels.h"

#include <algorithm>

#include "framework/engine/effects/control_rate.h"
#include "sound/processors/exp2_cubic.h"
#include "sound/processors/safe_limits.h"

namespace sv_filter {

namespace {

// The output scale of the band, high-pass and 24 dB types: the single-precision
// 1.42 applied in double precision.
constexpr double kOutputScale = static_cast<double>(1.42f);

// Stage layout of a type.
template <int T>
struct Shape {
    // Types that feed 0.7 x into the first stage and limit its low memory to 0.75.
    static constexpr bool kScaledInput = T != kLP12 && T != kBR12;
    static constexpr bool kHighPass = T == kHP12 || T == kHP24;
    static constexpr bool kTwoStages = T == kLP24 || T == kHP24 || T == kBP24 || T == kBR24;
    static constexpr double kFirstLimit = kScaledInput ? 0.75 : 1.0;
    static constexpr bool kSecondLimited = T == kLP24 || T == kBR24;
};

inline double limitLow(double low, double limit) {
    return limitOrLow(low, -limit, limit);
}

// A stage's equations as written (high from low and band, band from high,
// low from band) chain six operations from one sample's memories to the
// next. Folded, each memory is one sum of products of the last ones: with
// F = f h (h 1 but for high-pass), band' = band (1 - F d) + F (in - low) and
// low' = low (1 - f F) + band f (1 - F d) + f F in. The same recurrence,
// rounded differently by parts in 1e16 of the memories.
struct StageCoefficients {
    double f;
    double h;
    double damping;
    double bandKeep;
    double bandIn;
    double lowKeep;
    double lowBand;
    double lowIn;
};

inline StageCoefficients stageCoefficients(double f, double h, double damping) {
    const double fh = f * h;
    const double bandKeep = 1.0 - fh * damping;
    return {f, h, damping, bandKeep, fh, 1.0 - f * fh, f * bandKeep, f * fh};
}

// Both stages' coefficients: the second one has damping 1 and no high-pass scale.
struct Coefficients {
    StageCoefficients first;
    StageCoefficients second;
};

template <int T>
inline Coefficients coefficientsOf(double f, double h, double damping) {
    return {stageCoefficients(f, Shape<T>::kHighPass ? h : 1.0, damping),
            stageCoefficients(f, 1.0, 1.0)};
}

// One stage on in: its high value (from the memories before the step), the
// memories moved on, low limited to +-limit when limited.
template <bool kHighPass, bool kLimited>
inline double stepStage(Stage& m, double in, const StageCoefficients& c, double limit) {
    double high = in - m.low - c.damping * m.band;
    if constexpr (kHighPass) high *= c.h;
    const double band = m.band * c.bandKeep + c.bandIn * (in - m.low);
    const double low = m.low * c.lowKeep + (m.band * c.lowBand + c.lowIn * in);
    m.band = band;
    m.low = kLimited ? limitLow(low, limit) : low;
    return high;
}

// One sample through the stages of type T; the value before the gain.
template <int T>
inline double filterSample(Channel& m, float x, const Coefficients& c) {
    using S = Shape<T>;
    const double in = S::kScaledInput ? static_cast<double>(0.7f * x) : static_cast<double>(x);
    Stage& a = m.first;
    const double high = stepStage<S::kHighPass, true>(a, in, c.first, S::kFirstLimit);
    if constexpr (!S::kTwoStages) {
        if constexpr (T == kLP12) return a.low;
        if constexpr (T == kHP12) return high * kOutputScale;
        if constexpr (T == kBP12) return a.band * kOutputScale;
        if constexpr (T == kBR12) return a.low + high;
    } else {
        // The second stage takes the first one's value in single precision,
        // with damping 1 and the same f.
        double into = 0.0;
        if constexpr (T == kLP24) into = a.low;
        if constexpr (T == kHP24) into = high;
        if constexpr (T == kBP24) into = a.band;
        if constexpr (T == kBR24) into = high + a.low;
        Stage& b = m.second;
        const double high2 = stepStage<false, S::kSecondLimited>(
            b, static_cast<double>(static_cast<float>(into)), c.second, 1.0);
        if constexpr (T == kLP24) return b.low * kOutputScale;
        if constexpr (T == kHP24) return high2 * kOutputScale;
        if constexpr (T == kBP24) return b.band * kOutputScale;
        if constexpr (T == kBR24) return (b.low + high2) * kOutputScale;
    }
}

// Coefficients of one control step.
struct Step {
    double f;
    double h;
    double damping;
    float gainStep;
};

inline Step controlStep(Modulation& m, int step) {
    const float damping = dampingOf(m.resonance[step]);
    const float gainStep = (m.gain[step] - m.gainState) * control_rate::kStepInverse;
    m.coefficient = cutoffTarget(m.cutoff[step]) * m.smoothing + m.coefficient * 0.8f;
    const float f = frequencyOf(m.coefficient);
    const float h = 1.0f - 0.5f * f;
    return {f, h, damping, gainStep};
}

template <int T>
void staticKernel(const float* in, float* out, int frames, Channel& memory,
                  const StaticCoefficients& c) {
    const Coefficients k = coefficientsOf<T>(c.f, 1.0f - 0.5f * c.f, c.damping);
    const float gain = c.gain;
    for (int i = 0; i < frames; ++i) {
        out[i] += static_cast<float>(filterSample<T>(memory, in[i], k)) * gain;
    }
}

// Walks a block one control step at a time: the step's coefficients, then
// sample(i, coefficients, gain) for each of its frames with the gain ramped first.
template <int T, class Sample>
inline void walkControlSteps(int frames, Modulation& m, Sample sample) {
    float gain = m.gainState;
    for (int start = 0, step = 0; start < frames; start += control_rate::kStep, ++step) {
        m.gainState = gain;
        const Step s = controlStep(m, step);
        const Coefficients c = coefficientsOf<T>(s.f, s.h, s.damping);
        const int end = std::min(start + control_rate::kStep, frames);
        for (int i = start; i < end; ++i) {
            gain += s.gainStep;
            sample(i, c, gain);
        }
    }
    m.gainState = gain;
}

template <int T>
void monoKernel(const float* in, float* out, int frames, Channel& memory, Modulation& m) {
    walkControlSteps<T>(frames, m, [&](int i, const Coefficients& c, float gain) {
        const double y = filterSample<T>(memory, in[i], c);
        out[i] += static_cast<float>(y) * gain;
    });
}

template <int T>
void stereoKernel(const float* inL, const float* inR, float* outL, float* outR, int frames,
                  Channel& left, Channel& right, Modulation& m, float pan) {
    const float leftWeight = 2.0f - pan;
    walkControlSteps<T>(frames, m, [&](int i, const Coefficients& c, float gain) {
        const double yL = filterSample<T>(left, inL[i], c);
        const double yR = filterSample<T>(right, inR[i], c);
        outL[i] += static_cast<float>(yL) * gain * leftWeight;
        outR[i] += static_cast<float>(yR) * gain * pan;
    });
}

template <class Kernel>
Kernel kernelOf(const Kernel (&table)[kLastType], int type) {
    if (type < kFirstType || type > kLastType) return nullptr;
    return table[type - kFirstType];
}

constexpr StaticKernel kStaticKernels[kLastType] = {
    staticKernel<kLP12>, staticKernel<kLP24>, staticKernel<kHP12>, staticKernel<kHP24>,
    staticKernel<kBP12>, staticKernel<kBP24>, staticKernel<kBR12>, staticKernel<kBR24>,
};
constexpr MonoKernel kMonoKernels[kLastType] = {
    monoKernel<kLP12>, monoKernel<kLP24>, monoKernel<kHP12>, monoKernel<kHP24>,
    monoKernel<kBP12>, monoKernel<kBP24>, monoKernel<kBR12>, monoKernel<kBR24>,
};
constexpr StereoKernel kStereoKernels[kLastType] = {
    stereoKernel<kLP12>, stereoKernel<kLP24>, stereoKernel<kHP12>, stereoKernel<kHP24>,
    stereoKernel<kBP12>, stereoKernel<kBP24>, stereoKernel<kBR12>, stereoKernel<kBR24>,
};

}  // namespace

float cutoffTarget(float b) {
    const double t = 10.0 * limitOrLow(b, 0.0f, 1.0f) - 5.0;
    return static_cast<float>(exp2Cubic(t) * 0.03125);
}

float dampingOf(float resonance) {
    const float c = limitOrLow(0.9f * resonance, 0.0f, 0.9f);
    return 1.0f - (2.0f - c) * c;
}

StaticKernel staticKernel(int type) {
    return kernelOf(kStaticKernels, type);
}

MonoKernel monoKernel(int type) {
    return kernelOf(kMonoKernels, type);
}

StereoKernel stereoKernel(int type) {
    return kernelOf(kStereoKernels, type);
}

}  // namespace sv_filter
