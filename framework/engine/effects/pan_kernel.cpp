// The panner kernel: one control step at a time, the per-step work (gain step,
// pan smoothing) lifted out of the frame loop.
#include "framework/engine/effects/pan_kernel.h"

#include <algorithm>

namespace pan_kernel {

float nextPanState(float panState, float panInput) noexcept {
    const float next = (panInput + 1.0f) * 0.25f + panState * 0.75f;
    // Written so that a value that is not a number fails the first test.
    if (!(next >= kMinPan)) return kMinPan;
    return std::min(next, kMaxPan);
}

void panMonoToStereo(const float* in, float* left, float* right, int frames,
                     const float* gainTargets, const float* panInputs, float& gainState,
                     float& panState) noexcept {
    float gain = gainState;
    float pan = panState;
    for (int start = 0, step = 0; start < frames; start += kControlStep, ++step) {
        const float gainStep = (gainTargets[step] - gain) * 0.125f;
        pan = nextPanState(pan, panInputs[step]);
        const float leftWeight = 2.0f - pan;
        const int end = std::min(start + kControlStep, frames);
        for (int i = start; i < end; ++i) {
            gain += gainStep;
            left[i] += leftWeight * gain * in[i];
            right[i] += pan * gain * in[i];
        }
    }
    gainState = gain;
    panState = pan;
}

}  // namespace pan_kernel
