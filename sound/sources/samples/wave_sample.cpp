// WaveSample_c: the zone's arrays, their release, reversal and snap points, and
// the sharing hooks.
#include "sound/sources/samples/wave_sample.h"

#include <algorithm>
#include <cstdint>

#include "sound/sources/samples/sample_reading.h"

namespace {

// Below this many frames snapPosition leaves the position as it is.
constexpr int kShortestSnapZone = 8;

// `s` holds running sums S[k] = x0 + … + xk, and the result is the running sums of the reversed
// signal, worked out in place. For example, x = 1, 2, 3 gives S = 1, 3, 6 and T = 6, and the pairs
// turn this into 3, 5, 6, the sums of 3, 2, 1. The last sum stays T. A middle index where i == j
// still ends as T minus its old value. `n` must be at least 1.
void reverseRunningSums(float* s, int n) {
    // New value i is T - S[n - 2 - i] (T the last sum), which pairs i with n - 2 - i.
    const float total = s[n - 1];
    for (int i = 0, j = n - 2; i <= j; ++i, --j) {
        const float a = s[i];
        s[i] = total - s[j];
        s[j] = total - a;
    }
}

}  // namespace

WaveSample_c::~WaveSample_c() {
    freeData();
}

// The pool gets a copy made before the call, so what it receives does not change with anything
// done to `sharing` during the call.
void WaveSample_c::releaseSharing() {
    if (sharingOwner == nullptr || !sharing.isLinked()) return;
    const SampleInfo_c copy = sharing;
    sharingOwner->sharingChanged(copy);
    sharing.markOwn();
}

void WaveSample_c::setSharingOwner(const SampleInfo_c& record, SampleDataEdits_c* pool) {
    sharing.assign(record);
    sharingOwner = pool;
}

// Assigning the owned pointers frees whatever they held before. Because `left` and `right` are
// then taken from them, ownsItsArrays is true afterwards. Passing nulls and 0 empties the zone.
void WaveSample_c::setChannels(std::unique_ptr<float[]> newLeft, std::unique_ptr<float[]> newRight,
                               int frames) {
    ownedLeft = std::move(newLeft);
    ownedRight = std::move(newRight);
    left = ownedLeft.get();
    right = ownedRight.get();
    length = frames;
}

// freeData runs first, so sharing is resolved before new arrays exist. An allocation failure after
// it leaves the zone empty. For example, 1000 frames with 5 channels keeps 2 channels and records
// dataBytes 1000 × 2 × 2 = 4000.
bool WaveSample_c::allocateData(int frames, int channels, float** outLeft, float** outRight) {
    if (frames < 1 || channels < 1) return false;
    freeData();
    const int held = std::min(channels, 2);
    auto newLeft = allocateSampleChannel(frames);
    auto newRight = held == 2 ? allocateSampleChannel(frames) : nullptr;
    if (!newLeft || (held == 2 && !newRight)) return false;
    setChannels(std::move(newLeft), std::move(newRight), frames);
    format.channels = static_cast<uint16_t>(held);
    format.bitDepth = 16;
    format.dataBytes = int64_t{frames} * held * 2;
    if (outLeft != nullptr) *outLeft = left;
    if (outRight != nullptr) *outRight = right;
    return true;
}

// For example, 70000 is stored as 65535 and -4 as 0.
void WaveSample_c::setRenderedFormat(int32_t sampleRate, int bitDepth) {
    format.sampleRate = sampleRate;
    format.bitDepth = static_cast<uint16_t>(std::clamp(bitDepth, 0, 0xFFFF));
}

bool WaveSample_c::freeData() {
    // This is read before setChannels clears `left`.
    const bool present = left != nullptr;
    if (sharing.isShared()) releaseSharing();
    setChannels(nullptr, nullptr, 0);
    sharing.markOwn();
    sharing.setFileName(nullptr);
    format.bigEndian = format.floatData = format.aifc = false;
    reversed = fileLoopFound = integrated = false;
    nonFiniteSamples = 0;
    return present;
}

void WaveSample_c::setReversed(bool on) {
    if (on == reversed) return;
    // The data are released and made the zone's own before the flip, so zones still reading the
    // same arrays are not reversed with it.
    releaseSharing();
    makePrivate();
    for (float* channel : {left, right}) {
        if (channel != nullptr) std::reverse(channel, channel + length);
    }
    reversed = on;
}

void WaveSample_c::reverseIntegrated(bool on) {
    if (on == reversed) return;
    releaseSharing();
    makePrivate();
    for (float* channel : {left, right}) {
        if (channel != nullptr && length > 1) reverseRunningSums(channel, length);
    }
    reversed = on;
}

// Steps go outward from `position`, trying the earlier frame before the later one, so a tie goes
// to the earlier frame. Apart from frame 0, a candidate must lie in 1..length-2, so the last frame
// never qualifies. For example, x[i-1] = -0.2 and x[i] = 0.1 is a rising crossing at i.
void WaveSample_c::snapPosition(bool integratedData, bool bothDirections, int& position) const {
    if (left == nullptr || length < kShortestSnapZone) return;
    const float* x = left;
    const auto qualifies = [&](int64_t i) {
        if (i == 0) return true;
        if (i < 0 || i >= length - 1) return false;
        if (integratedData) {
            const bool minimum = x[i] <= x[i - 1] && x[i] <= x[i + 1];
            const bool maximum = x[i] >= x[i - 1] && x[i] >= x[i + 1];
            return minimum || (bothDirections && maximum);
        }
        const bool rising = x[i] >= 0.0f && x[i - 1] <= 0.0f;
        const bool falling = x[i] <= 0.0f && x[i - 1] >= 0.0f;
        return rising || (bothDirections && falling);
    };
    const int64_t from = position;
    const int64_t steps = std::min<int64_t>(length, int64_t{kSnapSearchFrames} + 1);
    for (int64_t step = 0; step < steps; ++step) {
        for (const int64_t candidate : {from - step, from + step}) {
            if (qualifies(candidate)) {
                position = static_cast<int>(candidate);
                return;
            }
        }
    }
}

void WaveSample_c::setStartFrame(int n) {
    // A negative n leaves the stored frame unchanged.
    if (n >= 0) startFrame = n;
}

void WaveSample_c::setEndFrame(int n) {
    if (n >= 0) endFrame = n;
}
