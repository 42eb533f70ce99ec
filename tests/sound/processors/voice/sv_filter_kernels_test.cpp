// The voice filter's kernels against its stage equations as written: high
// from low and band, band from high, low from band, one step at a time. The
// kernels fold them into fewer dependent operations; every type must still
// give what the equations give, to single precision.
#include "sound/processors/voice/sv_filter_kernels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "sound/processors/processor_test_support.h"

namespace {

using namespace sv_filter;

double limited(double x, double limit) {
    return std::clamp(x, -limit, limit);
}

// One stage as written; answers its high value.
double writtenStage(Stage& m, double in, double f, double h, double damping, double limit) {
    const double high = (in - m.low - damping * m.band) * h;
    m.band += f * high;
    m.low = limited(m.low + f * m.band, limit);
    return high;
}

// One sample of type t through the written equations, before the gain.
double writtenSample(int t, Channel& m, float x, double f, double h, double damping) {
    const bool scaled = t != kLP12 && t != kBR12;
    const bool highPass = t == kHP12 || t == kHP24;
    const double in = scaled ? static_cast<double>(0.7f * x) : static_cast<double>(x);
    const double high =
        writtenStage(m.first, in, f, highPass ? h : 1.0, damping, scaled ? 0.75 : 1.0);
    const Stage& a = m.first;
    const double outputs[] = {a.low, high, a.band, a.low + high};
    const int kind = (t - 1) / 2;  // 0 low, 1 high, 2 band, 3 reject
    if (t % 2 == 1) return kind == 0 || kind == 3 ? outputs[kind] : outputs[kind] * 1.42f;
    const double into = static_cast<float>(outputs[kind]);
    const double limit = t == kLP24 || t == kBR24 ? 1.0 : 1e300;
    const double high2 = writtenStage(m.second, into, f, 1.0, 1.0, limit);
    const Stage& b = m.second;
    const double outputs2[] = {b.low, high2, b.band, b.low + high2};
    return outputs2[kind] * static_cast<double>(1.42f);
}

TEST(SvFilterKernelsTest, StaticKernelsGiveTheWrittenStageEquations) {
    const std::vector<float> x = processor_test::noise(2048, 0.8f);
    for (int type = kFirstType; type <= kLastType; ++type) {
        for (const StaticCoefficients c :
             {StaticCoefficients{0.02f, 0.05f, 1.0f}, StaticCoefficients{0.4f, 0.5f, 0.7f},
              StaticCoefficients{0.95f, 1.0f, 1.0f}}) {
            SCOPED_TRACE(testing::Message() << "type " << type << " f " << c.f);
            Channel kernelMemory;
            std::vector<float> y(x.size(), 0.0f);
            staticKernel(type)(x.data(), y.data(), static_cast<int>(x.size()), kernelMemory, c);
            Channel written;
            const double h = 1.0f - 0.5f * c.f;
            for (size_t i = 0; i < x.size(); ++i) {
                const float expected =
                    static_cast<float>(writtenSample(type, written, x[i], c.f, h, c.damping)) *
                    c.gain;
                ASSERT_NEAR(y[i], expected, 1e-6f * std::max(1.0f, std::abs(expected))) << i;
            }
        }
    }
}

}  // namespace
