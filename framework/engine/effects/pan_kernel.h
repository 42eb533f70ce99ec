// The block kernel of the tone modules' panner: a mono signal spread over a
// stereo pair with a gain and a pan position that change once per control
// step of 8 frames and are smoothed so that neither clicks. Kept apart from
// the part classes so it can be measured and tested on plain arrays.
#pragma once

namespace pan_kernel {

inline constexpr int kControlStep = 8;
// The pan position stays inside this range: 1 is the centre, 0 left, 2 right.
inline constexpr float kMinPan = 1e-5f;
inline constexpr float kMaxPan = 1.99999f;

// One smoothing step of the pan position toward (panInput + 1) over 0.25,
// limited to kMinPan .. kMaxPan (a value that is not a number gives kMinPan).
float nextPanState(float panState, float panInput) noexcept;

// For each frame i: at every multiple of 8, the gain step becomes
// (gainTargets[i / 8] - gainState) / 8 and panState takes one smoothing step
// toward panInputs[i / 8]; then gainState += the gain step, and
// left[i] += (2 - panState) * gainState * in[i],
// right[i] += panState * gainState * in[i].
void panMonoToStereo(const float* in, float* left, float* right, int frames,
                     const float* gainTargets, const float* panInputs, float& gainState,
                     float& panState) noexcept;

}  // namespace pan_kernel
