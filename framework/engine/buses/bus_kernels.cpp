// Scalar block kernels of the audio buses: simple counted loops that the
// compiler vectorises. The control-rate variants walk the block in 8-frame
// steps with the gain hoisted; they check once whether input and output
// overlap and take a restrict-qualified path when they do not.
#include "framework/engine/buses/bus_kernels.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace bus_kernels {

namespace {

// True when [a, a + n) and [b, b + n) share any float.
inline bool overlaps(const float* a, const float* b, int n) noexcept {
    const auto x = reinterpret_cast<uintptr_t>(a);
    const auto y = reinterpret_cast<uintptr_t>(b);
    const uintptr_t bytes = sizeof(float) * static_cast<uintptr_t>(n > 0 ? n : 0);
    return x < y + bytes && y < x + bytes;
}

template <bool kAdd>
void scaledDisjoint(const float* __restrict in, float* __restrict out, int frames,
                    const float* __restrict gain) noexcept {
    const int whole = frames - frames % kControlStep;
    for (int first = 0; first < whole; first += kControlStep) {
        const float g = gain[first / kControlStep];
        float* __restrict o = out + first;
        const float* __restrict x = in + first;
        for (int i = 0; i < kControlStep; ++i) o[i] = kAdd ? o[i] + g * x[i] : g * x[i];
    }
    const float g = whole < frames ? gain[whole / kControlStep] : 0.0f;
    for (int i = whole; i < frames; ++i) out[i] = kAdd ? out[i] + g * in[i] : g * in[i];
}

// The same in place or on overlapping ranges: element by element in order.
template <bool kAdd>
void scaledInOrder(const float* in, float* out, int frames, const float* gain) noexcept {
    for (int i = 0; i < frames; ++i) {
        const float g = gain[i / kControlStep];
        out[i] = kAdd ? out[i] + g * in[i] : g * in[i];
    }
}

template <bool kAdd>
void scaled(const float* in, float* out, int frames, const float* gain) noexcept {
    if (overlaps(in, out, frames)) {
        scaledInOrder<kAdd>(in, out, frames, gain);
    } else {
        scaledDisjoint<kAdd>(in, out, frames, gain);
    }
}

}  // namespace

void add(const float* in, float* out, int frames) noexcept {
    for (int i = 0; i < frames; ++i) out[i] += in[i];
}

void copy(const float* in, float* out, int frames) noexcept {
    if (frames > 0 && in != out) std::memmove(out, in, sizeof(float) * static_cast<size_t>(frames));
}

void copyStereo(const float* inL, const float* inR, float* outL, float* outR, int frames) noexcept {
    copy(inL, outL, frames);
    copy(inR, outR, frames);
}

void mixScaled(const float* in, float* out, int frames, const float* gain) noexcept {
    scaled<true>(in, out, frames, gain);
}

void copyScaled(const float* in, float* out, int frames, const float* gain) noexcept {
    scaled<false>(in, out, frames, gain);
}

void average(const float* left, const float* right, float* out, int frames) noexcept {
    for (int i = 0; i < frames; ++i) out[i] = (left[i] + right[i]) * 0.5f;
}

void fillFromBlock(float* out, int frames, const float* block, int blockFrames) noexcept {
    if (blockFrames <= 0) return;
    const size_t wholeBytes = sizeof(float) * static_cast<size_t>(blockFrames);
    int done = 0;
    for (; done + blockFrames <= frames; done += blockFrames)
        std::memcpy(out + done, block, wholeBytes);
    if (frames > done) {
        std::memcpy(out + done, block, sizeof(float) * static_cast<size_t>(frames - done));
    }
}

bool anyAbove(const float* in, int frames, double threshold) noexcept {
    bool above = false;
    for (int i = 0; i < frames; ++i) above |= std::fabs(static_cast<double>(in[i])) > threshold;
    return above;
}

}  // namespace bus_kernels
