// PanVol_c: pan laws, the amplitude ramp and the four output kernels.
#include "sound/processors/voice/pan_vol.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "framework/base/params/para_set.h"
#include "framework/base/params/parameter_row.h"
#include "framework/engine/buses/in_buffer2.h"
#include "framework/engine/effects/control_rate.h"
#include "sound/processors/safe_limits.h"

namespace {

constexpr ParameterRow kRows[] = {
    numberRow("Version", "", 200, 9900, 2, 200),
    onOffRow("S0 On/Off", 1),
    numberRow("Pan", "", -100, 100, 2, 0),
    listRow("PanMode", "", 0, 1, 5, 1, "EqVolEqPow"),
};
static_assert(std::size(kRows) == PanVol_c::kParameterCount);

float sideGain(double g) {
    return limitOrLow(static_cast<float>(g), PanVol_c::kMinSideGain, PanVol_c::kMaxSideGain);
}

}  // namespace

void PanVol_c::defineParameters(ParaSet_c** shared, int programs) {
    defineParameterSet(obtainParaSet(shared, programs, kParameterCount), kRows, kParameterCount);
}

void PanVol_c::setPan(float x) {
    if (currentRow == nullptr) return;
    const double p = (limitOrLow(x, -1.0f, 1.0f) + 1.0f) * 0.5f;
    if (currentRow[kPanMode].getValue() == kEqPow) {
        rightGain_ = sideGain(1.4 * std::sqrt(p));
        leftGain_ = sideGain(1.4 * std::sqrt(1.0 - p));
    } else {
        rightGain_ = sideGain(2.0 * p);
        leftGain_ = sideGain(2.0 * (1.0 - p));
    }
}

void PanVol_c::beginNote(int slot, Note_c n, bool keepState) {
    VariatorTone_c::beginNote(slot, n, keepState);
    if (currentRow == nullptr) return;
    // The note's first sample reads a fresh amplitude value.
    phase_ = 0;
    if (!keepState) currentGain_ = 0.0f;
}

void PanVol_c::validate() {
    VariatorTone_c::validate();
    ready.store(ready.load() && gainSource_ != nullptr);
}

// Walks a block in runs that share one gain step. A run ends where the sample
// count reaches a multiple of 8: there the next amplitude value is read and the
// ramp heads for it, reaching it 8 samples later.
template <class Body>
void PanVol_c::rampedRuns(int frames, float targetScale, Body body) {
    const float* source = gainSource_;
    float gain = currentGain_;
    float step = gainStep_;
    int phase = phase_;
    for (int i = 0; i < frames;) {
        if (phase == 0) step = (*source++ * targetScale - gain) * control_rate::kStepInverse;
        const int run = std::min(control_rate::kStep - phase, frames - i);
        body(i, i + run, gain, step);
        phase = (phase + run) % control_rate::kStep;
        i += run;
    }
    currentGain_ = gain;
    gainStep_ = step;
    phase_ = phase;
}

void PanVol_c::renderSlice(bool monoOutput, bool stereoInput, const Lanes& io, int frames) {
    const float lg = leftGain_;
    const float rg = rightGain_;
    if (!monoOutput && !stereoInput) {
        rampedRuns(frames, 1.0f, [&](int begin, int end, float& g, float step) {
            for (int i = begin; i < end; ++i) {
                g += step;
                io.outL[i] += g * io.inL[i] * lg;
                io.outR[i] += g * io.inL[i] * rg;
            }
        });
    } else if (!monoOutput) {
        rampedRuns(frames, 1.0f, [&](int begin, int end, float& g, float step) {
            for (int i = begin; i < end; ++i) {
                g += step;
                io.outL[i] += io.inL[i] * lg * g;
                io.outR[i] += g * io.inR[i] * rg;
            }
        });
    } else if (!stereoInput) {
        rampedRuns(frames, 1.0f, [&](int begin, int end, float& g, float step) {
            for (int i = begin; i < end; ++i) {
                g += step;
                io.outL[i] += g * io.inL[i];
            }
        });
    } else {
        // Both sides summed: the amplitude targets are halved.
        rampedRuns(frames, 0.5f, [&](int begin, int end, float& g, float step) {
            for (int i = begin; i < end; ++i) {
                g += step;
                io.outL[i] += (io.inL[i] + io.inR[i]) * g;
            }
        });
    }
}

void PanVol_c::renderToOutput(bool monoOutput, int frames) {
    BusyScope busy(*this);
    if (!isReady() || frames <= 0 || inputBus == nullptr || outputBus == nullptr) return;
    const InBuffer2_c::Content content = inputBus->getContent();
    const bool stereoInput = content == InBuffer2_c::Content::Stereo;
    if (!stereoInput && content != InBuffer2_c::Content::Mono) return;
    float* inL = nullptr;
    float* inR = nullptr;
    const bool read = stereoInput ? inputBus->getStereoReadPointers(&inL, &inR, frames)
                                  : inputBus->getMonoReadPointer(&inL, false, frames);
    float* outL = nullptr;
    float* outR = nullptr;
    const bool written = monoOutput ? outputBus->getMonoWritePointer(&outL, true, frames)
                                    : outputBus->getStereoWritePointers(&outL, &outR, frames);
    if (!read || !written) return;
    if (inR == nullptr) inR = inL;
    if (outR == nullptr) outR = outL;
    control_rate::forEachSlice(frames, [&](int start, int count) {
        const Lanes lanes{inL + start, inR + start, outL + start, outR + start};
        renderSlice(monoOutput, stereoInput, lanes, count);
    });
    if (monoOutput && !stereoInput) {
        outputBus->mixCentreIn();
    } else {
        outputBus->mixCentresIn();
    }
}
