// HumNetwork: the step weights, worked out by running the stage formula on
// unit memories and unit inputs, and the mono and stereo block kernels.
#include "sound/processors/voice/hum_network.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The stage formula in double precision, for the weights only.
double stageOf(double& s, double u, double c) {
    const double t = u - s;
    s += c * t;
    return s - t;
}

#if defined(__SSE2__)

constexpr int kSources = HumNetwork::kStages + HumNetwork::kStep;
static_assert(HumNetwork::kStep == 4, "one SSE vector holds one step's frames");

template <int lane>
__m128 broadcast(__m128 v) {
    return _mm_shuffle_ps(v, v, _MM_SHUFFLE(lane, lane, lane, lane));
}

// Four frames of the network from the weights: the inputs' share is summed
// first, off the chain that carries the memories from step to step.
class FourFrameStep {
public:
    explicit FourFrameStep(const float (*output)[4], const float (*memory)[4]) {
        for (int k = 0; k < kSources; ++k) {
            out_[k] = _mm_loadu_ps(output[k]);
            mem_[k] = _mm_loadu_ps(memory[k]);
        }
    }

    // Returns the four frames' outputs for inputs u; s holds s1..s3 in lanes 0..2.
    __m128 run(__m128 u, __m128& s) const {
        const __m128 u0 = broadcast<0>(u), u1 = broadcast<1>(u);
        const __m128 u2 = broadcast<2>(u), u3 = broadcast<3>(u);
        const __m128 outIn = _mm_add_ps(_mm_add_ps(_mm_mul_ps(out_[3], u0), _mm_mul_ps(out_[4], u1)),
                                        _mm_add_ps(_mm_mul_ps(out_[5], u2), _mm_mul_ps(out_[6], u3)));
        const __m128 memIn = _mm_add_ps(_mm_add_ps(_mm_mul_ps(mem_[3], u0), _mm_mul_ps(mem_[4], u1)),
                                        _mm_add_ps(_mm_mul_ps(mem_[5], u2), _mm_mul_ps(mem_[6], u3)));
        const __m128 s1 = broadcast<0>(s), s2 = broadcast<1>(s), s3 = broadcast<2>(s);
        const __m128 y = _mm_add_ps(_mm_add_ps(_mm_mul_ps(out_[0], s1), _mm_mul_ps(out_[1], s2)),
                                    _mm_add_ps(_mm_mul_ps(out_[2], s3), outIn));
        s = _mm_add_ps(_mm_add_ps(_mm_mul_ps(mem_[0], s1), _mm_mul_ps(mem_[1], s2)),
                       _mm_add_ps(_mm_mul_ps(mem_[2], s3), memIn));
        return y;
    }

private:
    __m128 out_[kSources];
    __m128 mem_[kSources];
};

__m128 loadMemories(const float* m) {
    return _mm_setr_ps(m[0], m[1], m[2], 0.0f);
}

void storeMemories(__m128 s, float* m) {
    alignas(16) float lanes[4];
    _mm_store_ps(lanes, s);
    m[0] = lanes[0];
    m[1] = lanes[1];
    m[2] = lanes[2];
}

#endif

}  // namespace

void HumNetwork::setCoefficient(float c) {
    c_ = c;
    // The network is linear: a source's weights are what the network gives
    // with that source 1 and every other 0.
    for (int k = 0; k < kStages + kStep; ++k) {
        double s[kStages] = {};
        if (k < kStages) s[k] = 1.0;
        for (int j = 0; j < kStep; ++j) {
            const double u = (k - kStages == j) ? 1.0 : 0.0;
            const double o = stageOf(s[2], stageOf(s[1], stageOf(s[0], u, c), c), c);
            weights_.output[k][j] = static_cast<float>(o);
        }
        for (int m = 0; m < kStages; ++m) weights_.memory[k][m] = static_cast<float>(s[m]);
        weights_.memory[k][kStages] = 0.0f;
    }
}

void HumNetwork::runMono(float* x, int frames, float amount) noexcept {
    int i = 0;
#if defined(__SSE2__)
    const FourFrameStep step(weights_.output, weights_.memory);
    const __m128 half = _mm_set1_ps(0.5f);
    const __m128 gain = _mm_set1_ps(amount);
    __m128 s = loadMemories(memories_);
    for (; i + kStep <= frames; i += kStep) {
        const __m128 v = _mm_loadu_ps(x + i);
        const __m128 y = step.run(_mm_mul_ps(v, half), s);
        _mm_storeu_ps(x + i, _mm_add_ps(v, _mm_mul_ps(y, gain)));
    }
    storeMemories(s, memories_);
#endif
    for (; i < frames; ++i) x[i] += runFrame(0.5f * x[i]) * amount;
}

void HumNetwork::runStereo(float* left, float* right, int frames, float amount) noexcept {
    int i = 0;
#if defined(__SSE2__)
    const FourFrameStep step(weights_.output, weights_.memory);
    const __m128 quarter = _mm_set1_ps(0.25f);
    const __m128 gain = _mm_set1_ps(amount);
    __m128 s = loadMemories(memories_);
    for (; i + kStep <= frames; i += kStep) {
        const __m128 l = _mm_loadu_ps(left + i);
        const __m128 r = _mm_loadu_ps(right + i);
        const __m128 added = _mm_mul_ps(step.run(_mm_mul_ps(_mm_add_ps(l, r), quarter), s), gain);
        _mm_storeu_ps(left + i, _mm_add_ps(l, added));
        _mm_storeu_ps(right + i, _mm_add_ps(r, added));
    }
    storeMemories(s, memories_);
#endif
    for (; i < frames; ++i) {
        const float added = runFrame((left[i] + right[i]) * 0.25f) * amount;
        left[i] += added;
        right[i] += added;
    }
}
