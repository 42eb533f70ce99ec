// The second voice filter's kernels: one template per type, the stage count,
// feedback tap and output fixed at compile time.
#include "sound/processors/voice/xm_filter_kernels.h"

#include <cmath>

#include "sound/processors/safe_limits.h"

namespace xm_filter {

namespace {

template <int T>
struct Shape {
    static constexpr bool kHighPass = T == kHP12 || T == kHP24;
    static constexpr int kStages = (T == kLP24 || T == kHP24 || T == kBP24) ? 4 : 2;
};

// One sample through type T; updates the memories and the next feedback.
template <int T>
inline double filterSample(Memory& m, double x, const Coefficients& c) {
    using S = Shape<T>;
    const double f = c.f;
    const double u = x + m.feedback;
    double* s = m.s;
    if constexpr (S::kHighPass) {
        double h = u;
        for (int k = 0; k < S::kStages; ++k) {
            h -= s[k];  // h_k = h_(k-1) - s_k, with the old memory
            s[k] += h * f;
        }
        m.feedback = saturate((1.0 - 0.4 * f * f) * s[1]) * c.feedbackGain;
        return h * (1.0 - 0.3 * f) * (1.2 - c.r);
    } else {
        double into = u;
        for (int k = 0; k < S::kStages; ++k) {
            s[k] += (into - s[k]) * f;
            into = s[k];
        }
        m.feedback = saturate((s[0] - s[1]) * (f + 1.0) * c.feedbackGain);
        if constexpr (T == kLP12) return s[1];
        if constexpr (T == kBP12) return s[0] - s[1];
        if constexpr (T == kLP24) return s[3];
        if constexpr (T == kBP24) return s[2] - s[3];
        if constexpr (T == kFlat) return u;
    }
}

template <int T>
void typeKernel(const float* in, float* out, int frames, Memory& memory, const Coefficients& c) {
    for (int i = 0; i < frames; ++i) {
        out[i] += static_cast<float>(filterSample<T>(memory, in[i], c)) * c.gain;
    }
}

// The table is indexed by type - kFirstType, so its order must follow the Type values 1..7: LP12,
// LP24, HP12, HP24, BP12, BP24, Flat.
constexpr Kernel kKernels[kLastType] = {
    typeKernel<kLP12>, typeKernel<kLP24>, typeKernel<kHP12>, typeKernel<kHP24>,
    typeKernel<kBP12>, typeKernel<kBP24>, typeKernel<kFlat>,
};

}  // namespace

// The two pieces meet at r = 0.25, where both give 2.0; at r = 1 the gain is 0.5625 × 8.3 + 2 =
// 6.66875.
double feedbackGainOf(double r) {
    if (r < 0.25) return 8.0 * r;
    const double above = r - 0.25;
    return above * above * 8.3 + 2.0;
}

// saturate is odd, so negative feedback is limited like positive: d = 1 gives (1 + 0.6 + 3.3) ×
// 0.33 / 2.1 ≈ 0.77, and d = -1 gives ≈ -0.77.
double saturate(double d) {
    const double d2 = d * d;
    return ((std::fabs(d) + 0.6 * d2 + 3.3) * d * 0.33) / (d2 + 1.1);
}

Coefficients coefficientsOf(float f, float resonance, float gain) {
    const double r = limitOrLow(resonance, 0.0f, 1.0f);
    // Only the resonance is limited; f and gain are passed through unchanged.
    return {f, r, feedbackGainOf(r), gain};
}

Kernel kernel(int type) {
    // Out-of-range types get null instead of reading past the table, so callers must check before
    // calling the kernel.
    if (type < kFirstType || type > kLastType) return nullptr;
    return kKernels[type - kFirstType];
}

}  // namespace xm_filter
