// The sample voice's zone kernels: an interpolating loop over positions
// traced ahead for any step, a plain scaled add for groups that play at step
// 1 from a whole frame, and the one-frame-at-a-time reference they are
// checked against.
#include "sound/sources/generators/zone_render.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "sound/sources/generators/zone_positions.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zone_render {

namespace {

constexpr double kFloorBias = 0.499999999999;
constexpr double kRoundingShift = 6755399441055744.0;  // 1.5 * 2^52
// The least drift of a position, in frames, that an interpolation weight can
// show beside its frame: a weight below it leaves 1 - weight at exactly 1.
constexpr double kUnresolvableDrift = 0x1p-25;

// The whole frame of a position: see `floorFrame`.
inline int wholeFrame(double position) {
    const double shifted = (position - kFloorBias) + kRoundingShift;
    uint64_t bits;
    std::memcpy(&bits, &shifted, sizeof bits);
    return static_cast<int32_t>(static_cast<uint32_t>(bits));
}

// The interpolated sample at `position` (k its whole frame). The weight is
// taken from the double position before it becomes a float, so positions
// past 2^24 frames still interpolate between their own two frames.
inline float sampleAt(const float* data, int k, double position) {
    const float f = static_cast<float>(position - k);
    return (1.0f - f) * data[k] + f * data[k + 1];
}

#if defined(__SSE2__)

// Four frames' whole frames and weights at once: the same biased rounding as
// wholeFrame, the weights taken from the double positions as in sampleAt.
struct FourPositions {
    explicit FourPositions(const double* at) {
        const __m128d bias = _mm_set1_pd(kFloorBias);
        const __m128d shift = _mm_set1_pd(kRoundingShift);
        const __m128d low = _mm_loadu_pd(at);
        const __m128d high = _mm_loadu_pd(at + 2);
        // The low 32 bits of each shifted position, in frame order.
        const __m128 packed = _mm_shuffle_ps(
            _mm_castpd_ps(_mm_add_pd(_mm_sub_pd(low, bias), shift)),
            _mm_castpd_ps(_mm_add_pd(_mm_sub_pd(high, bias), shift)), _MM_SHUFFLE(2, 0, 2, 0));
        const __m128i whole = _mm_castps_si128(packed);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(k), whole);
        const __m128 weightLow = _mm_cvtpd_ps(_mm_sub_pd(low, _mm_cvtepi32_pd(whole)));
        const __m128 weightHigh = _mm_cvtpd_ps(
            _mm_sub_pd(high, _mm_cvtepi32_pd(_mm_shuffle_epi32(whole, _MM_SHUFFLE(3, 2, 3, 2)))));
        weight = _mm_movelh_ps(weightLow, weightHigh);
    }
    int32_t k[4];
    __m128 weight;
};

// (1 - f) data[k] + f data[k + 1] for four frames, scaled and added into out:
// each frame's two samples come in one 8-byte load.
inline void addFour(const float* data, const FourPositions& at, __m128 gain, float* out) {
    const auto pair = [data](__m128 into, int32_t k, bool high) {
        const auto* p = reinterpret_cast<const __m64*>(data + k);
        return high ? _mm_loadh_pi(into, p) : _mm_loadl_pi(into, p);
    };
    const __m128 first = pair(pair(_mm_setzero_ps(), at.k[0], false), at.k[1], true);
    const __m128 second = pair(pair(_mm_setzero_ps(), at.k[2], false), at.k[3], true);
    const __m128 here = _mm_shuffle_ps(first, second, _MM_SHUFFLE(2, 0, 2, 0));
    const __m128 next = _mm_shuffle_ps(first, second, _MM_SHUFFLE(3, 1, 3, 1));
    const __m128 f = at.weight;
    const __m128 value =
        _mm_add_ps(_mm_mul_ps(_mm_sub_ps(_mm_set1_ps(1.0f), f), here), _mm_mul_ps(f, next));
    _mm_storeu_ps(out, _mm_add_ps(_mm_loadu_ps(out), _mm_mul_ps(value, gain)));
}

#endif

// The samples at the traced positions, scaled and added: no end test, no
// fade, nothing carried from frame to frame. Four frames at a time where
// SSE2 is there, with the very operations of the frame-by-frame loop.
template <bool kStereo>
void addTraced(const ZoneSource& source, const double* __restrict at, int n, float gain,
               float* __restrict outLeft, float* __restrict outRight) {
    int j = 0;
#if defined(__SSE2__)
    const __m128 scale = _mm_set1_ps(gain);
    for (; j + 4 <= n; j += 4) {
        const FourPositions four(at + j);
        addFour(source.left, four, scale, outLeft + j);
        if constexpr (kStereo) addFour(source.right, four, scale, outRight + j);
    }
#endif
    for (; j < n; ++j) {
        const int k = wholeFrame(at[j]);
        outLeft[j] += sampleAt(source.left, k, at[j]) * gain;
        if constexpr (kStereo) outRight[j] += sampleAt(source.right, k, at[j]) * gain;
    }
}

// The same under the end fade: its gain is multiplied by the factor before
// each frame, and the factor shrinks after each frame whose next position
// is past the fade start (once past, every later one is: positions only
// grow).
template <bool kStereo>
void addTracedFaded(const ZoneSource& source, const double* __restrict at, int n, float gain,
                    EndFade& fade, float* __restrict outLeft, float* __restrict outRight) {
    const double fadeFrom = source.end - kFadeFrames;
    int steady = 0;
    while (steady < n && !(at[steady + 1] > fadeFrom)) ++steady;
    // Kept in registers: the outputs could alias the fade.
    float fadeGain = fade.gain;
    float fadeFactor = fade.factor;
    const auto add = [&](int j) {
        const int k = wholeFrame(at[j]);
        fadeGain *= fadeFactor;
        outLeft[j] += sampleAt(source.left, k, at[j]) * fadeGain * gain;
        if constexpr (kStereo) outRight[j] += sampleAt(source.right, k, at[j]) * fadeGain * gain;
    };
    int j = 0;
    for (; j < steady; ++j) add(j);
    for (; j < n; ++j) {
        add(j);
        fadeFactor = static_cast<float>(fadeFactor * kFadeShrink);
    }
    fade.gain = fadeGain;
    fade.factor = fadeFactor;
}

// Traced positions waiting for one interpolation pass: runs of one or more
// groups, each at its own step, up to kTraceFrames frames. Tracing a lone
// group costs little; interpolating many frames at once is what pays.
template <bool kStereo, bool kFade>
struct Stretch {
    Stretch(const ZoneSource& zone, float scale, EndFade& endFade, float* left, float* right)
        : source(zone), gain(scale), fade(endFade), outLeft(left), outRight(right) {}

    const ZoneSource& source;
    float gain;
    EndFade& fade;
    float* outLeft;
    float* outRight;
    double at[kTraceFrames + 1];
    int traced = 0;

    // Up to `count` frames at `step` from `position`, interpolating the
    // stretch whenever it is full; stops after the frame at which the
    // position reaches the end. `done` counts the frames interpolated.
    void trace(double& position, double step, int count, int& done) {
        while (count > 0) {
            if (traced == kTraceFrames) flush(done);
            const int n = tracePositions(position, step, source.end,
                                         std::min(count, kTraceFrames - traced), at + traced);
            traced += n;
            count -= n;
            position = at[traced];
            if (position >= source.end) return;
        }
    }

    void flush(int& done) {
        if (traced == 0) return;
        float* right = kStereo ? outRight + done : nullptr;
        if constexpr (kFade) {
            addTracedFaded<kStereo>(source, at, traced, gain, fade, outLeft + done, right);
        } else {
            addTraced<kStereo>(source, at, traced, gain, outLeft + done, right);
        }
        done += traced;
        traced = 0;
    }
};

// Step 1 from a whole frame: every frame is a sample as it is, scaled.
template <bool kStereo>
int unityRun(const ZoneSource& source, double& position, float gain, float* __restrict outLeft,
             float* __restrict outRight, int count) {
    const int k = static_cast<int>(position);
    const int n = static_cast<int>(std::min<double>(count, std::ceil(source.end - position)));
    const float* __restrict left = source.left + k;
    for (int j = 0; j < n; ++j) outLeft[j] += left[j] * gain;
    if constexpr (kStereo) {
        const float* __restrict right = source.right + k;
        for (int j = 0; j < n; ++j) outRight[j] += right[j] * gain;
    }
    position += n;
    return n;
}

// Whether a step this close to 1 drifts the position by less than a weight
// can show before the zone ends: then it plays as step 1, its frames as they
// are (a humanised note whose pitch offset is that small costs no tracing).
bool resolvesAsUnity(double step, double framesLeft) {
    return step == 1.0 || std::abs(step - 1.0) * framesLeft < kUnresolvableDrift;
}

// Whether a position lies exactly on a frame. Not floorFrame: past frame
// 2^14 its bias is lost to rounding and an odd whole frame floors to the one
// below, which the interpolation still plays exactly (at a weight of 1) but
// which would keep every step-1 run from there off the plain path.
bool isWholeFrame(double position) {
    return std::floor(position) == position;
}

// How many of the next `limit` modulation values after values[0] equal it
// (all of them without modulation): the groups that keep its step.
int sameValueRun(const float* values, int limit) {
    if (values == nullptr) return limit;
    int n = 0;
    while (n < limit && values[n + 1] == values[0]) ++n;
    return n;
}

template <bool kStereo, bool kFade>
int run(const ZoneSource& source, double& position, double baseStep, const float* pitch, float gain,
        EndFade& fade, float* outLeft, float* outRight, int frames) {
    Stretch<kStereo, kFade> stretch(source, gain, fade, outLeft, outRight);
    int done = 0;
    while (done + stretch.traced < frames && position < source.end) {
        const int from = done + stretch.traced;
        int count = std::min(kControlStep, frames - from);
        const float* value = pitch;
        const double step = pitch != nullptr ? baseStep * pitchFactor(*pitch++) : baseStep;
        // The groups after it that bend the pitch by the same value keep its
        // step: one run over all of them.
        const int groups =
            sameValueRun(value, (frames - from - count + kControlStep - 1) / kControlStep);
        if (pitch != nullptr) pitch += groups;
        count = std::min(count + groups * kControlStep, frames - from);
        if (!kFade && resolvesAsUnity(step, source.end - position) && isWholeFrame(position)) {
            stretch.flush(done);
            done += unityRun<kStereo>(source, position, gain, outLeft + done,
                                      kStereo ? outRight + done : nullptr, count);
        } else {
            stretch.trace(position, step, count, done);
        }
    }
    stretch.flush(done);
    return done;
}

}  // namespace

double pitchFactor(float m) noexcept {
    double x = static_cast<double>(m);
    x = x > -1.0 ? x : -1.0;  // a non-number fails the test and becomes -1
    x = x < 1.0 ? x : 1.0;
    const double p =
        ((0.05362607007876781 * x + 0.2480732860777168) * x + 0.695218770961068) * x + 1.0;
    const double p2 = p * p;
    return p2 * p2;
}

// The first group's count and the run over the groups after it, as run
// takes them.
bool playsAsIs(const ZoneSource& source, double position, double baseStep,
               const float* pitchModulation, int frames) noexcept {
    if (frames <= 0 || !(position < source.end) || !isWholeFrame(position)) return false;
    const int first = std::min(kControlStep, frames);
    const int later = (frames - first + kControlStep - 1) / kControlStep;
    if (sameValueRun(pitchModulation, later) != later) return false;
    const double step =
        pitchModulation != nullptr ? baseStep * pitchFactor(*pitchModulation) : baseStep;
    if (!resolvesAsUnity(step, source.end - position)) return false;
    return std::min<double>(frames, std::ceil(source.end - position)) == frames;
}

void prefetchNextRun(const ZoneSource& source, double position, double step, int frames) noexcept {
    constexpr int kLineFloats = 16;
    if (!(position >= 0.0) || !(position < source.end) || !(step > 0.0) || frames <= 0) return;
    const double last = std::min(source.end, position + step * frames + 1.0);
    const auto first = static_cast<size_t>(position);
    const auto end = static_cast<size_t>(last);
    for (size_t k = first; k <= end; k += kLineFloats) {
        __builtin_prefetch(source.left + k);
        if (source.right != nullptr) __builtin_prefetch(source.right + k);
    }
}

int floorFrame(double position) noexcept {
    return wholeFrame(position);
}

int renderZoneRun(const ZoneSource& source, double& position, double baseStep,
                  const float* pitchModulation, float gain, EndFade* fade, float* outLeft,
                  float* outRight, int frames) noexcept {
    EndFade none;
    const bool stereo = source.right != nullptr && outRight != nullptr;
    if (fade != nullptr) {
        return stereo ? run<true, true>(source, position, baseStep, pitchModulation, gain, *fade,
                                        outLeft, outRight, frames)
                      : run<false, true>(source, position, baseStep, pitchModulation, gain, *fade,
                                         outLeft, outRight, frames);
    }
    return stereo ? run<true, false>(source, position, baseStep, pitchModulation, gain, none,
                                     outLeft, outRight, frames)
                  : run<false, false>(source, position, baseStep, pitchModulation, gain, none,
                                      outLeft, outRight, frames);
}

int renderZoneRunReference(const ZoneSource& source, double& position, double baseStep,
                           const float* pitchModulation, float gain, EndFade* fade, float* outLeft,
                           float* outRight, int frames) noexcept {
    const bool stereo = source.right != nullptr && outRight != nullptr;
    double step = baseStep;
    int i = 0;
    while (i < frames) {
        if (i % kControlStep == 0 && pitchModulation != nullptr) {
            step = baseStep * pitchFactor(*pitchModulation++);
        }
        const int k = floorFrame(position);
        const float f = static_cast<float>(position - k);
        const float vLeft = (1.0f - f) * source.left[k] + f * source.left[k + 1];
        const float vRight = stereo ? (1.0f - f) * source.right[k] + f * source.right[k + 1] : 0.0f;
        if (fade != nullptr) {
            fade->gain *= fade->factor;
            outLeft[i] += vLeft * fade->gain * gain;
            if (stereo) outRight[i] += vRight * fade->gain * gain;
        } else {
            outLeft[i] += vLeft * gain;
            if (stereo) outRight[i] += vRight * gain;
        }
        position += step;
        ++i;
        if (fade != nullptr && position > source.end - kFadeFrames) {
            fade->factor = static_cast<float>(fade->factor * kFadeShrink);
        }
        if (position >= source.end) break;
    }
    return i;
}

}  // namespace zone_render
