// The side-stick click and the groove loop of the start-up content.
#include "tools/starter_samples.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tools {

namespace {

// Every duration below is turned into frames with this rate, so the click's length and its decay
// envelopes follow kKitSampleRate.
constexpr double kRate = kKitSampleRate;
// Each groove hit fades out linearly over its last 220 frames. At 110 frames before its end the
// fade is 0.5, and earlier than 220 frames before the end the min() keeps it at 1.
constexpr int kFadeFrames = 220;
// The peers' kit instruments a groove hit plays, and its layer (0..3).
constexpr int kKick = 0;
constexpr int kSnare = 1;
constexpr int kClosedHat = 3;
constexpr int kGroovePattern[kGrooveHits] = {kKick, kClosedHat, kSnare, kClosedHat,
                                             kKick, kClosedHat, kSnare, kClosedHat};
// Kicks and snares use layer 3 and the hats use layer 1, except the bar's last hat, which uses
// layer 2.
constexpr int kGrooveLayers[kGrooveHits] = {3, 1, 3, 1, 3, 1, 3, 2};

// A fixed-seed generator of its own, so the click's noise is the same on every run.
class ClickNoise {
public:
    double next() {
        // This is a linear congruential step whose modulo 2^32 comes from uint32_t wrap-around, so
        // the sequence depends only on the fixed seed below.
        state_ = state_ * 1664525u + 1013904223u;
        // The top 24 bits give 0 to 2^24-1. Dividing by 2^23 maps that to [0, 2), and subtracting
        // 1 gives noise in [-1, 1).
        return static_cast<double>(state_ >> 8) / static_cast<double>(1u << 23) - 1.0;
    }

private:
    uint32_t state_ = 0x5eed5eedu;
};

}  // namespace

std::vector<float> sideStickClick() {
    // The click lasts 0.15 s, and the cast truncates any fractional frame.
    const int frames = static_cast<int>(0.15 * kRate);
    std::vector<float> out(static_cast<size_t>(frames));
    ClickNoise noise;
    for (int i = 0; i < frames; ++i) {
        const double t = i / kRate;
        // Two sine partials decay with 12 ms and 8 ms time constants. Below, a noise burst with a
        // 3 ms constant adds the attack, and the sum is scaled by 0.8.
        const double wood = 0.55 * std::sin(2.0 * M_PI * 1700.0 * t) * std::exp(-t / 0.012) +
                            0.30 * std::sin(2.0 * M_PI * 2900.0 * t) * std::exp(-t / 0.008);
        const double crack = 0.35 * noise.next() * std::exp(-t / 0.003);
        out[static_cast<size_t>(i)] = static_cast<float>(0.8 * (wood + crack));
    }
    return out;
}

StereoSample grooveLoop() {
    const size_t frames = static_cast<size_t>(kGrooveHits) * kGrooveHitFrames;
    StereoSample out{std::vector<float>(frames), std::vector<float>(frames)};
    for (int hit = 0; hit < kGrooveHits; ++hit) {
        const StereoSample sound = peerKitSample(kGroovePattern[hit], kGrooveLayers[hit]);
        // The copy is capped at one slot so a long sound never runs into the next hit. A shorter
        // sound leaves zeros after it, and its own last 220 frames are still faded.
        const int length = std::min<int>(kGrooveHitFrames, static_cast<int>(sound.left.size()));
        const size_t start = static_cast<size_t>(hit) * kGrooveHitFrames;
        for (int i = 0; i < length; ++i) {
            const float fade = std::min(1.0f, static_cast<float>(length - i) / kFadeFrames);
            out.left[start + i] = sound.left[static_cast<size_t>(i)] * fade;
            out.right[start + i] = sound.right[static_cast<size_t>(i)] * fade;
        }
    }
    return out;
}

}  // namespace tools
