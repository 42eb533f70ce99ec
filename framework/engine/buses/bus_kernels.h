// Block kernels of the audio buses: adding, copying, control-rate scaling,
// clearing from the fill block and level tests. Plain loops without allocation,
// mono and stereo variants side by side, branches kept out of the inner loops.
// Control-rate gain arrays hold one gain per 8 frames, counted from the first
// sample of the call.
#pragma once

namespace bus_kernels {

inline constexpr int kControlStep = 8;

// out[i] += in[i]
void add(const float* in, float* out, int frames) noexcept;

// out[i] = in[i]
void copy(const float* in, float* out, int frames) noexcept;
void copyStereo(const float* inL, const float* inR, float* outL, float* outR, int frames) noexcept;

// out[i] += gain[i / 8] * in[i]
void mixScaled(const float* in, float* out, int frames, const float* gain) noexcept;
// out[i] = gain[i / 8] * in[i]
void copyScaled(const float* in, float* out, int frames, const float* gain) noexcept;

// out[i] = (left[i] + right[i]) * 0.5
void average(const float* left, const float* right, float* out, int frames) noexcept;

// Fills out[0 .. frames) from a fill block of blockFrames floats, repeating it
// from its start every blockFrames (whole-block copies, then the first floats).
void fillFromBlock(float* out, int frames, const float* block, int blockFrames) noexcept;

// True when any |in[i]| exceeds the threshold (compared in double precision).
bool anyAbove(const float* in, int frames, double threshold) noexcept;

}  // namespace bus_kernels
