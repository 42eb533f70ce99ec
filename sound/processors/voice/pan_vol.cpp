// PanVol_c: pan laws, the amplitude ramp and the four output kernels.
#include "sound/processors/voice/pan_vol.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "framework/base/params/para_set.h"
#include "framework/base/params/parameter_row.h"
#include "framework/engine/buses/in_buffer2.h"
#include "framework/engine/buses/near_silence.h"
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

// Frames counted from a step's start: frame k of a step is k + 1 increments on.
constexpr float kRampCounts[control_rate::kStep] = {1, 2, 3, 4, 5, 6, 7, 8};

float sideGain(double g) {
    return limitOrLow(static_cast<float>(g), PanVol_c::kMinSideGain, PanVol_c::kMaxSideGain);
}

// `steps` whole steps from `gain`, each heading for its value of `targets`
// (scaled) and ending on it; answers the last target, its increment in *step.
float rampWholeSteps(const float* targets, int steps, float scale, float gain, float* step,
                     float* gains) {
    float increment = *step;
    for (int s = 0; s < steps; ++s) {
        const float target = targets[s] * scale;
        increment = (target - gain) * control_rate::kStepInverse;
        float* run = gains + s * control_rate::kStep;
        for (int k = 0; k < control_rate::kStep; ++k) run[k] = gain + increment * kRampCounts[k];
        gain = target;
    }
    *step = increment;
    return gain;
}

// The slice's gain frame by frame: the ramp's, or one held value.
struct RampGains {
    const float* gains;
    float operator()(int i) const { return gains[i]; }
};
struct HeldGain {
    float gain;
    float operator()(int /*i*/) const { return gain; }
};

// An input lane as the kernels read it: as it is, or with the fill level of
// a bus that the samples would have been added into.
template <class Lanes>
struct PlainInput {
    PlainInput(const float* lane, const Lanes& /*io*/) : in(lane) {}
    float operator()(int i) const { return in[i]; }
    const float* in;
};
template <class Lanes>
struct FilledInput {
    FilledInput(const float* lane, const Lanes& io) : in(lane), fill(io.fill) {}
    float operator()(int i) const { return fill[i] + in[i]; }
    const float* in;
    const float* fill;
};
// A zone's frame as the sample bus would have held it (its fill plus the
// scaled frame), read through the pan bus's fill as FilledInput reads it.
template <class Lanes>
struct ZoneInput {
    ZoneInput(const float* lane, const Lanes& io)
        : in(lane), fill(io.fill), sampleFill(io.sampleFill), gain(io.zoneGain) {}
    float operator()(int i) const { return fill[i] + (sampleFill[i] + in[i] * gain); }
    const float* in;
    const float* fill;
    const float* sampleFill;
    float gain;
};

// The four output kernels over one slice, gain(i) the amplitude of frame i
// and in(i) its input; plain counted loops the compiler vectorises.
template <class Input, class Gain>
void panMonoToStereo(Input in, Gain gain, float lg, float rg, float* outL, float* outR,
                     int frames) {
    for (int i = 0; i < frames; ++i) {
        const float x = gain(i) * in(i);
        outL[i] += x * lg;
        outR[i] += x * rg;
    }
}

template <class Input, class Gain>
void panStereo(Input inL, Input inR, Gain gain, float lg, float rg, float* outL, float* outR,
               int frames) {
    for (int i = 0; i < frames; ++i) outL[i] += inL(i) * lg * gain(i);
    for (int i = 0; i < frames; ++i) outR[i] += gain(i) * inR(i) * rg;
}

template <class Input, class Gain>
void mixMono(Input in, Gain gain, float* out, int frames) {
    for (int i = 0; i < frames; ++i) out[i] += gain(i) * in(i);
}

template <class Input, class Gain>
void mixStereoToMono(Input inL, Input inR, Gain gain, float* out, int frames) {
    for (int i = 0; i < frames; ++i) out[i] += (inL(i) + inR(i)) * gain(i);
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

// The amplitude ramp of one slice, one gain per frame. Where the sample
// count reaches a multiple of 8 the next amplitude value is read and the ramp
// heads for it in equal increments, reaching it 8 samples later. Each frame's
// gain is counted from the start of its step and a whole step ends on its
// target, so no sum runs from frame to frame or from step to step: the step
// the last slice left unfinished, the whole steps, then the step this slice
// ends in.
void PanVol_c::fillGainRamp(int frames, float targetScale, float* gains) {
    const float* source = gainSource_;
    int done = 0;
    if (phase_ != 0) done = continueStep(frames, gains);
    const int wholeSteps = (frames - done) / control_rate::kStep;
    if (wholeSteps > 0) {
        currentGain_ =
            rampWholeSteps(source, wholeSteps, targetScale, currentGain_, &gainStep_, gains + done);
    }
    source += wholeSteps;
    done += wholeSteps * control_rate::kStep;
    if (done < frames) {
        gainStep_ = (*source * targetScale - currentGain_) * control_rate::kStepInverse;
        continueStep(frames - done, gains + done);
    }
}

// Up to the end of the current step, at most `frames`: answers the frames.
int PanVol_c::continueStep(int frames, float* gains) {
    const int count = std::min(control_rate::kStep - phase_, frames);
    for (int k = 0; k < count; ++k) gains[k] = currentGain_ + gainStep_ * kRampCounts[k];
    currentGain_ = gains[count - 1];
    phase_ = (phase_ + count) % control_rate::kStep;
    return count;
}

// Whether the slice's gain holds still: no step is under way (or its
// increment is 0) and every amplitude value the slice reads, scaled, is the
// current gain. The ramp would then give that gain to every frame.
bool PanVol_c::gainHolds(int frames, float targetScale) const {
    if (phase_ != 0 && gainStep_ != 0.0f) return false;
    const int unfinished = phase_ != 0 ? std::min(control_rate::kStep - phase_, frames) : 0;
    const int reads = (frames - unfinished + control_rate::kStep - 1) / control_rate::kStep;
    for (int s = 0; s < reads; ++s) {
        if (!(gainSource_[s] * targetScale == currentGain_)) return false;
    }
    return true;
}

// The counter moves on as the ramp would have moved it; the gain stays.
void PanVol_c::holdGain(int frames) {
    gainStep_ = 0.0f;
    phase_ = (phase_ + frames) % control_rate::kStep;
}

template <class Input, class Gain>
void PanVol_c::renderKernel(bool monoOutput, bool stereoInput, const Lanes& io, Gain gain,
                            int frames) {
    const Input inL(io.inL, io);
    const Input inR(io.inR, io);
    if (!monoOutput && !stereoInput) {
        panMonoToStereo(inL, gain, leftGain_, rightGain_, io.outL, io.outR, frames);
    } else if (!monoOutput) {
        panStereo(inL, inR, gain, leftGain_, rightGain_, io.outL, io.outR, frames);
    } else if (!stereoInput) {
        mixMono(inL, gain, io.outL, frames);
    } else {
        mixStereoToMono(inL, inR, gain, io.outL, frames);
    }
}

template <class Gain>
void PanVol_c::renderInput(bool monoOutput, bool stereoInput, const Lanes& io, Gain gain,
                           int frames) {
    if (io.sampleFill != nullptr) {
        renderKernel<ZoneInput<Lanes>>(monoOutput, stereoInput, io, gain, frames);
    } else if (io.fill != nullptr) {
        renderKernel<FilledInput<Lanes>>(monoOutput, stereoInput, io, gain, frames);
    } else {
        renderKernel<PlainInput<Lanes>>(monoOutput, stereoInput, io, gain, frames);
    }
}

// A gain that does not move is not ramped: the kernels take it as it is.
void PanVol_c::renderSlice(bool monoOutput, bool stereoInput, const Lanes& io, int frames) {
    // Both sides summed into one: the amplitude targets are halved.
    const float targetScale = monoOutput && stereoInput ? 0.5f : 1.0f;
    if (gainHolds(frames, targetScale)) {
        holdGain(frames);
        renderInput(monoOutput, stereoInput, io, HeldGain{currentGain_}, frames);
        return;
    }
    float gains[control_rate::kMaxBlockFrames];
    fillGainRamp(frames, targetScale, gains);
    renderInput(monoOutput, stereoInput, io, RampGains{gains}, frames);
}

void PanVol_c::renderToOutput(bool monoOutput, int frames) {
    BusyScope busy(*this);
    if (!isReady() || frames <= 0 || inputBus == nullptr || outputBus == nullptr) return;
    renderFrom(*inputBus, monoOutput, nullptr, frames);
}

bool PanVol_c::throughUntouched(int frames) const {
    return inputBus != nullptr && inputBus->isUntouched() && frames <= kSilenceBlockFrames &&
           frames <= inputBus->getCapacity();
}

// The input bus, started and untouched, holds its fill block from frame 0;
// the mix would add the source's frames onto it one by one.
void PanVol_c::renderToOutputThrough(InBuffer2_c& source, int frames) {
    InBuffer2_c* through = inputBus;
    if (!throughUntouched(frames)) {
        if (through != nullptr) through->mixFrom(&source, frames, false, nullptr);
        renderToOutput(false, frames);
        return;
    }
    BusyScope busy(*this);
    if (!isReady() || frames <= 0 || outputBus == nullptr) return;
    renderFrom(source, false, through->fillBlock(), frames);
}

// As renderToOutputThrough after the sample bus took the zone in: its
// content is the zone's layout.
bool PanVol_c::renderZoneThrough(const float* left, const float* right, float zoneGain,
                                 const float* sampleFill, int frames) {
    if (left == nullptr || sampleFill == nullptr || frames > kSilenceBlockFrames ||
        !throughUntouched(frames)) {
        return false;
    }
    BusyScope busy(*this);
    if (!isReady() || frames <= 0 || outputBus == nullptr) return true;
    const Lanes lanes{left, right, nullptr, nullptr, inputBus->fillBlock(), sampleFill, zoneGain};
    renderLanes(false, right != nullptr, lanes, frames);
    return true;
}

void PanVol_c::renderFrom(InBuffer2_c& input, bool monoOutput, const float* fill, int frames) {
    const InBuffer2_c::Content content = input.getContent();
    const bool stereoInput = content == InBuffer2_c::Content::Stereo;
    if (!stereoInput && content != InBuffer2_c::Content::Mono) return;
    float* inL = nullptr;
    float* inR = nullptr;
    const bool read = stereoInput ? input.getStereoReadPointers(&inL, &inR, frames)
                                  : input.getMonoReadPointer(&inL, false, frames);
    if (!read) return;
    renderLanes(monoOutput, stereoInput, Lanes{inL, inR, nullptr, nullptr, fill, nullptr, 0.0f},
                frames);
}

// The lanes' input positions and fills, from frame 0 of the block.
void PanVol_c::renderLanes(bool monoOutput, bool stereoInput, const Lanes& lanes, int frames) {
    float* outL = nullptr;
    float* outR = nullptr;
    const bool written = monoOutput ? outputBus->getMonoWritePointer(&outL, true, frames)
                                    : outputBus->getStereoWritePointers(&outL, &outR, frames);
    if (!written) return;
    const float* inL = lanes.inL;
    const float* inR = lanes.inR != nullptr ? lanes.inR : inL;
    if (outR == nullptr) outR = outL;
    const auto filled = [](const float* fill, int start) {
        return fill != nullptr ? fill + start % kSilenceBlockFrames : nullptr;
    };
    control_rate::forEachSlice(frames, [&](int start, int count) {
        const Lanes slice{inL + start,
                          inR + start,
                          outL + start,
                          outR + start,
                          filled(lanes.fill, start),
                          filled(lanes.sampleFill, start),
                          lanes.zoneGain};
        renderSlice(monoOutput, stereoInput, slice, count);
    });
    if (monoOutput && !stereoInput) {
        outputBus->mixCentreIn();
    } else {
        outputBus->mixCentresIn();
    }
}
