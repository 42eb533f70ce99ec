// The in-place sample edits of SampleDataEdits_c.
#include "sound/sources/samples/sample_data_edits.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "framework/base/data/safe_divide.h"

namespace {

// Below this count removeOffset returns without change. At 41 the ramp length is 10 (41 * 0.25 +
// 0.5, truncated), which leaves 21 body samples between the two ramps.
constexpr int kShortestOffsetRemoval = 41;
// Caps the scale factor. It is also the factor an all-zero range yields, so silence is multiplied
// by it and nothing is divided by zero.
constexpr float kLargestPeakFactor = 1000.0f;

bool usable(const float* data, int count) {
    return data != nullptr && count > 0;
}

// The ramp length of offset removal: a quarter of a short array, down to a
// twentieth of a long one, so that the ramps stay short against the body.
int offsetRampLength(int count) {
    // The + 0.5 rounds to the nearest integer: 200 samples take 0.2 and give a ramp of 40, and
    // 2000 samples take 0.05 and give 100. std::max keeps the ramp at 1 or more.
    const double share = count < 128 ? 0.25 : count < 256 ? 0.2 : count < 1024 ? 0.1 : 0.05;
    return std::max(1, static_cast<int>(count * share + 0.5));
}

// The smallest sample (at most 0) and the largest (at least 0).
struct PeakRange {
    float lo = 0.0f;
    float hi = 0.0f;

    // Can be called on several arrays in turn to gather one range over all of them, as
    // normalizeStereo does. lo and hi start at 0, so the range always includes 0.
    void take(const float* data, int count) {
        for (int i = 0; i < count; ++i) {
            lo = std::min(lo, data[i]);
            hi = std::max(hi, data[i]);
        }
    }
    // The factor that brings the peak to 1, never above kLargestPeakFactor.
    float factor() const {
        // Example: hi 0.5 and lo -0.25 give up = 2 and down = 4, so the factor is 2, the smaller
        // one, which brings the larger magnitude to 1.
        const float up = hi == 0.0f ? kLargestPeakFactor : 1.0f / hi;
        const float down = lo == 0.0f ? kLargestPeakFactor : -1.0f / lo;
        return std::min(up, down);
    }
    bool beyondUnity() const { return hi > 1.0f || lo < -1.0f; }
};

void scale(float* data, int count, float factor) {
    for (int i = 0; i < count; ++i) data[i] *= factor;
}

}  // namespace

void SampleDataEdits_c::removeOffset(float* data, int count, double sum) {
    if (data == nullptr || count < kShortestOffsetRemoval) return;
    const int w = offsetRampLength(count);
    // The offset is the sum over count - w samples, rounded through float precision before use.
    const double d = static_cast<float>(sum / (count - w));
    // g is below 1 for any nonzero d: an offset of 0.5 gives g = 1 / 1.5, about 0.667.
    const double g = safeDivide(1.0, std::fabs(d) + 1.0);
    // Ramp step: sample i of the lead-in loses i * f * d, from 0 at i = 0 to the full d at i = w -
    // 1. w is at least 10 here, so w - 1 is never 0.
    const double f = 1.0 / (w - 1);
    for (int i = 0; i < w; ++i) {
        data[i] = static_cast<float>((data[i] - i * f * d) * g);
    }
    for (int i = w; i < count - w; ++i) {
        data[i] = static_cast<float>((data[i] - d) * g);
    }
    // Mirror of the lead-in: r = 0 loses the full d and r = w - 1 loses nothing.
    for (int r = 0; r < w; ++r) {
        float& x = data[count - w + r];
        x = static_cast<float>((x - (1.0 - r * f) * d) * g);
    }
}

void SampleDataEdits_c::removeDcOffset(float* data, int count) {
    if (!usable(data, count)) return;
    double sum = 0.0;
    for (int i = 0; i < count; ++i) sum += data[i];
    removeOffset(data, count, sum);
}

void SampleDataEdits_c::integrate(float* data, int count) {
    if (!usable(data, count)) return;
    // data[0] keeps its value, and differentiate also keeps data[0], so differentiate restores the
    // array up to float rounding.
    for (int i = 1; i < count; ++i) data[i] += data[i - 1];
}

void SampleDataEdits_c::differentiate(float* data, int count) {
    if (!usable(data, count)) return;
    // previous holds the original value of the sample before, because data[i - 1] has already been
    // overwritten.
    float previous = data[0];
    for (int i = 1; i < count; ++i) {
        const float x = data[i];
        data[i] = x - previous;
        previous = x;
    }
}

void SampleDataEdits_c::limitPeak(float* data, int count) {
    if (!usable(data, count)) return;
    PeakRange range;
    range.take(data, count);
    // Only scales down: beyondUnity is false when every sample lies within -1..1, so quieter
    // arrays are left as they are.
    if (range.beyondUnity()) scale(data, count, range.factor());
}

void SampleDataEdits_c::normalizeStereo(float* left, float* right, int count) {
    if (!usable(left, count) || !usable(right, count)) return;
    PeakRange range;
    range.take(left, count);
    range.take(right, count);
    // Unlike normalize, this scales even when the factor is close to 1.
    const float factor = range.factor();
    scale(left, count, factor);
    scale(right, count, factor);
}

void SampleDataEdits_c::normalize(float* data, int count) {
    if (!usable(data, count)) return;
    PeakRange range;
    range.take(data, count);
    const float factor = range.factor();
    // The 1 % band skips a pass that would barely change the data. An all-zero array gets factor
    // 1000 and stays zero after scaling.
    if (factor < 0.99f || factor > 1.01f) scale(data, count, factor);
}

int SampleDataEdits_c::trimLeadingSilence(float* data, int count, float thresholdDb) {
    if (!usable(data, count)) return 0;
    // Decibels to amplitude: -60 dB gives 10^-3 = 0.001.
    const float threshold = std::pow(10.0f, thresholdDb * 0.05f);
    // The negated comparison in the loop below counts NaN samples as silent, because any
    // comparison with NaN is false.
    int first = 0;
    while (first < count && !(std::fabs(data[first]) > threshold)) ++first;
    // No sample exceeds the threshold: the array is left whole and 0 is returned, the same answer
    // as when the first sample already exceeds it.
    if (first == count) return 0;
    if (first > 0) {
        // memmove is used because source and destination overlap. The last `first` slots keep
        // their old values, so only count - first samples are valid afterwards.
        std::memmove(data, data + first, static_cast<size_t>(count - first) * sizeof(float));
    }
    return first;
}
