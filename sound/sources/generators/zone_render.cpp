// The sample voice's zone kernels: a per-frame loop for any step, a plain
// scaled add for groups that play at step 1 from a whole frame, and the
// one-frame-at-a-time reference they are checked against.
#include "sound/sources/generators/zone_render.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace zone_render {

namespace {

constexpr double kFloorBias = 0.499999999999;
constexpr double kRoundingShift = 6755399441055744.0;  // 1.5 * 2^52

// The interpolated sample at `position` (k its whole frame). The weight is
// taken from the double position before it becomes a float, so positions
// past 2^24 frames still interpolate between their own two frames.
inline float sampleAt(const float* data, int k, double position) {
    const float f = static_cast<float>(position - k);
    return (1.0f - f) * data[k] + f * data[k + 1];
}

// Up to `count` frames at a fixed step; stops after the frame at which the
// position reaches the end. Answers the frames rendered.
template <bool kStereo, bool kFade>
int frameRun(const ZoneSource& source, double& position, double step, float gain,
             EndFade& fade, float* outLeft, float* outRight, int count) {
    const double end = source.end;
    const double fadeFrom = end - kFadeFrames;
    double p = position;
    // Kept in registers for the group: the outputs could alias the fade.
    float fadeGain = fade.gain;
    float fadeFactor = fade.factor;
    int j = 0;
    while (j < count) {
        const int k = floorFrame(p);
        const float vLeft = sampleAt(source.left, k, p);
        const float vRight = kStereo ? sampleAt(source.right, k, p) : 0.0f;
        if constexpr (kFade) {
            fadeGain *= fadeFactor;
            outLeft[j] += vLeft * fadeGain * gain;
            if constexpr (kStereo) outRight[j] += vRight * fadeGain * gain;
        } else {
            outLeft[j] += vLeft * gain;
            if constexpr (kStereo) outRight[j] += vRight * gain;
        }
        p += step;
        ++j;
        if constexpr (kFade) {
            if (p > fadeFrom) fadeFactor = static_cast<float>(fadeFactor * kFadeShrink);
        }
        if (p >= end) break;
    }
    position = p;
    fade.gain = fadeGain;
    fade.factor = fadeFactor;
    return j;
}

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

// How many of the next `limit` modulation values after values[0] equal it
// (all of them without modulation): the groups that keep its step.
int sameValueRun(const float* values, int limit) {
    if (values == nullptr) return limit;
    int n = 0;
    while (n < limit && values[n + 1] == values[0]) ++n;
    return n;
}

template <bool kStereo, bool kFade>
int run(const ZoneSource& source, double& position, double baseStep, const float* pitch,
        float gain, EndFade& fade, float* outLeft, float* outRight, int frames) {
    int done = 0;
    while (done < frames && position < source.end) {
        int count = std::min(kControlStep, frames - done);
        const float* value = pitch;
        const double step = pitch != nullptr ? baseStep * pitchFactor(*pitch++) : baseStep;
        float* left = outLeft + done;
        float* right = kStereo ? outRight + done : nullptr;
        const bool wholeUnity = !kFade && step == 1.0 && floorFrame(position) == position;
        if (wholeUnity) {
            // The groups after it that bend the pitch by the same value play at
            // step 1 too: one add over all of them.
            const int groups = sameValueRun(value, (frames - done - count + kControlStep - 1) / kControlStep);
            pitch += groups;
            count = std::min(count + groups * kControlStep, frames - done);
            done += unityRun<kStereo>(source, position, gain, left, right, count);
        } else {
            done += frameRun<kStereo, kFade>(source, position, step, gain, fade, left, right, count);
        }
    }
    return done;
}

}  // namespace

double pitchFactor(float m) noexcept {
    double x = static_cast<double>(m);
    x = x > -1.0 ? x : -1.0;  // a non-number fails the test and becomes -1
    x = x < 1.0 ? x : 1.0;
    const double p = ((0.05362607007876781 * x + 0.2480732860777168) * x + 0.695218770961068) * x + 1.0;
    const double p2 = p * p;
    return p2 * p2;
}

int floorFrame(double position) noexcept {
    const double shifted = (position - kFloorBias) + kRoundingShift;
    uint64_t bits;
    std::memcpy(&bits, &shifted, sizeof bits);
    return static_cast<int32_t>(static_cast<uint32_t>(bits));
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
                           const float* pitchModulation, float gain, EndFade* fade,
                           float* outLeft, float* outRight, int frames) noexcept {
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
