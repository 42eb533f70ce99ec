// Scalar block kernels of the audio buses. Written as simple counted loops over
// plain pointers; the compiler vectorises them with its own overlap checks; the
// control-rate variants walk the block in 8-frame steps with the gain hoisted.
#include "framework/engine/bus_kernels.h"

#include <cmath>
#include <cstring>

namespace bus_kernels {

namespace {

// Runs body(first, count, gain) for every 8-frame step of a control-rate block.
template <typename Body>
inline void forEachControlStep(int frames, const float* gain, Body body) noexcept {
    // Whole 8-frame steps come first, each with its own gain entry; for example 20 frames give (0,
    // 8, gain[0]) and (8, 8, gain[1]).
    const int steps = frames / kControlStep;
    for (int s = 0; s < steps; ++s) body(s * kControlStep, kControlStep, gain[s]);
    // The tail shorter than a step takes the next gain, so 20 frames end with (16, 4, gain[2]).
    // The gain array needs frames / 8 entries rounded up, and a multiple of 8 reads no extra
    // entry.
    const int rest = frames - steps * kControlStep;
    if (rest > 0) body(steps * kControlStep, rest, gain[steps]);
}

}  // namespace

void add(const float* in, float* out, int frames) noexcept {
    // This accumulates into out, which keeps its previous contents, so repeated calls build a
    // running sum.
    for (int i = 0; i < frames; ++i) out[i] += in[i];
}

void addStereo(const float* inL, const float* inR, float* outL, float* outR, int frames) noexcept {
    add(inL, outL, frames);
    add(inR, outR, frames);
}

void addToBoth(const float* in, float* outL, float* outR,
               int frames) noexcept {
    for (int i = 0; i < frames; ++i) {
        outL[i] += in[i];
        outR[i] += in[i];
    }
}

void copy(const float* in, float* out, int frames) noexcept {
    // memmove keeps overlapping ranges correct; zero or negative frames, or a copy onto itself, do
    // nothing.
    if (frames > 0 && in != out) std::memmove(out, in, sizeof(float) * static_cast<size_t>(frames));
}

void copyStereo(const float* inL, const float* inR, float* outL, float* outR, int frames) noexcept {
    copy(inL, outL, frames);
    copy(inR, outR, frames);
}

void mixScaled(const float* in, float* out, int frames,
               const float* gain) noexcept {
    // The gain is constant within each step, so the inner loop is a plain multiply-add. In and out
    // may be one buffer, since each frame is read before it is written.
    forEachControlStep(frames, gain, [&](int first, int count, float g) {
        for (int i = first; i < first + count; ++i) out[i] += g * in[i];
    });
}

void mixScaledStereo(const float* inL, const float* inR, float* outL, float* outR, int frames,
                     const float* gain) noexcept {
    mixScaled(inL, outL, frames, gain);
    mixScaled(inR, outR, frames, gain);
}

void copyScaled(const float* in, float* out, int frames,
                const float* gain) noexcept {
    // This is the same walk as mixScaled, but it overwrites out instead of adding to it.
    forEachControlStep(frames, gain, [&](int first, int count, float g) {
        for (int i = first; i < first + count; ++i) out[i] = g * in[i];
    });
}

void copyScaledStereo(const float* inL, const float* inR, float* outL, float* outR, int frames,
                      const float* gain) noexcept {
    copyScaled(inL, outL, frames, gain);
    copyScaled(inR, outR, frames, gain);
}

void average(const float* left, const float* right, float* out, int frames) noexcept {
    // Half the sum keeps the level when both channels are equal.
    for (int i = 0; i < frames; ++i) out[i] = (left[i] + right[i]) * 0.5f;
}

void fillFromBlock(float* out, int frames, const float* block, int blockFrames) noexcept {
    // An empty fill block has nothing to repeat, and returning here keeps the loop below from
    // standing still.
    if (blockFrames <= 0) return;
    const size_t wholeBytes = sizeof(float) * static_cast<size_t>(blockFrames);
    int done = 0;
    // For example, blockFrames 64 and frames 150 give whole copies at 0 and 64, then the remaining
    // 22 floats from the block's start.
    for (; done + blockFrames <= frames; done += blockFrames) std::memcpy(out + done, block, wholeBytes);
    if (frames > done) {
        std::memcpy(out + done, block, sizeof(float) * static_cast<size_t>(frames - done));
    }
}

bool anyAbove(const float* in, int frames, double threshold) noexcept {
    bool above = false;
    // There is no early exit: the flag is or-ed over the whole block. A NaN sample compares false
    // and never counts as above.
    for (int i = 0; i < frames; ++i) above |= std::fabs(static_cast<double>(in[i])) > threshold;
    return above;
}

}  // namespace bus_kernels
