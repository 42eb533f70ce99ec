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

// w[0] a + w[1] b + w[2] c + w[3] d, summed in pairs.
__m128 weighted(const __m128* w, __m128 a, __m128 b, __m128 c, __m128 d) {
    return _mm_add_ps(_mm_add_ps(_mm_mul_ps(w[0], a), _mm_mul_ps(w[1], b)),
                      _mm_add_ps(_mm_mul_ps(w[2], c), _mm_mul_ps(w[3], d)));
}

// w[0] a + w[1] b + w[2] c + rest; rest joins last, so that a sum made before
// the memories are known stays off the chain that carries them.
__m128 weightedPlus(const __m128* w, __m128 a, __m128 b, __m128 c, __m128 rest) {
    return _mm_add_ps(_mm_add_ps(_mm_mul_ps(w[0], a), _mm_mul_ps(w[1], b)),
                      _mm_add_ps(_mm_mul_ps(w[2], c), rest));
}

// Four frames of the network from the weights.
class FourFrameStep {
public:
    FourFrameStep(const float (*output)[4], const float (*memory)[4]) {
        for (int k = 0; k < kSources; ++k) {
            out_[k] = _mm_loadu_ps(output[k]);
            mem_[k] = _mm_loadu_ps(memory[k]);
        }
    }

    // Returns the four frames' outputs for inputs u; s holds s1..s3 in lanes 0..2.
    __m128 run(__m128 u, __m128& s) const {
        constexpr int kIn = HumNetwork::kStages;
        const __m128 u0 = broadcast<0>(u), u1 = broadcast<1>(u);
        const __m128 u2 = broadcast<2>(u), u3 = broadcast<3>(u);
        const __m128 outputIn = weighted(out_ + kIn, u0, u1, u2, u3);
        const __m128 memoryIn = weighted(mem_ + kIn, u0, u1, u2, u3);
        const __m128 s1 = broadcast<0>(s), s2 = broadcast<1>(s), s3 = broadcast<2>(s);
        s = weightedPlus(mem_, s1, s2, s3, memoryIn);
        return weightedPlus(out_, s1, s2, s3, outputIn);
    }

private:
    __m128 out_[kSources];
    __m128 mem_[kSources];
};

// The block's whole steps: input(i) gives the network inputs of frames
// i..i+3, add(i, v) adds v (their outputs times amount) to those frames.
// Returns the frames done; the memories go in and come out through `memories`.
template <class Input, class Add>
int runSteps(const FourFrameStep& step, float* memories, int frames, float amount, Input input,
             Add add) {
    const __m128 gain = _mm_set1_ps(amount);
    __m128 s = _mm_setr_ps(memories[0], memories[1], memories[2], 0.0f);
    int i = 0;
    for (; i + HumNetwork::kStep <= frames; i += HumNetwork::kStep) {
        add(i, _mm_mul_ps(step.run(input(i), s), gain));
    }
    alignas(16) float lanes[4];
    _mm_store_ps(lanes, s);
    for (int k = 0; k < HumNetwork::kStages; ++k) memories[k] = lanes[k];
    return i;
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
    const __m128 half = _mm_set1_ps(0.5f);
    i = runSteps(
        FourFrameStep(weights_.output, weights_.memory), memories_, frames, amount,
        [&](int f) { return _mm_mul_ps(_mm_loadu_ps(x + f), half); },
        [&](int f, __m128 added) { _mm_storeu_ps(x + f, _mm_add_ps(_mm_loadu_ps(x + f), added)); });
#endif
    for (; i < frames; ++i) x[i] += runFrame(0.5f * x[i]) * amount;
}

void HumNetwork::runStereo(float* left, float* right, int frames, float amount) noexcept {
    int i = 0;
#if defined(__SSE2__)
    const __m128 quarter = _mm_set1_ps(0.25f);
    i = runSteps(
        FourFrameStep(weights_.output, weights_.memory), memories_, frames, amount,
        [&](int f) {
            return _mm_mul_ps(_mm_add_ps(_mm_loadu_ps(left + f), _mm_loadu_ps(right + f)), quarter);
        },
        [&](int f, __m128 added) {
            _mm_storeu_ps(left + f, _mm_add_ps(_mm_loadu_ps(left + f), added));
            _mm_storeu_ps(right + f, _mm_add_ps(_mm_loadu_ps(right + f), added));
        });
#endif
    for (; i < frames; ++i) {
        const float added = runFrame((left[i] + right[i]) * 0.25f) * amount;
        left[i] += added;
        right[i] += added;
    }
}
