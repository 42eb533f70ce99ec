// VintrelTone_c: the block. Control values are computed once per 8 frames
// into the shared control arrays, then the generator renders through the
// tone chain into the insert bus; modules that are switched off are not
// called at all.
#include <algorithm>

#include "framework/base/params/parameter.h"
#include "framework/engine/buses/in_buffer2.h"
#include "instrument/settings/vintrel_glo_ins.h"
#include "instrument/voices/vintrel_tone.h"

namespace {

using P = VintrelGloIns_c;
constexpr int kStep = Tone_c::kControlStep;
constexpr float kFollowerWeight = 0.002f;

// Each step the cutoff follower keeps this share of its distance to the
// filter's cutoff: after n steps of a run it stands at
// cutoff + kept^n * (start - cutoff). The powers are a table, so no step
// waits for the one before it.
struct FollowerPowers {
    float kept[VoiceControlArrays::kValues];
};
constexpr FollowerPowers followerPowers() {
    FollowerPowers p{};
    double power = 1.0;
    for (float& k : p.kept) {
        power *= 1.0f - kFollowerWeight;
        k = static_cast<float>(power);
    }
    return p;
}
constexpr FollowerPowers kFollower = followerPowers();

// The panner taking a zone's frames in place of the sample bus.
class ThroughPanner final : public AsIsSink {
public:
    explicit ThroughPanner(PanVol_c& panner) : panner_(panner) {}
    bool take(const AsIsRun& run) override {
        return panner_.renderZoneThrough(run.left, run.right, run.gain, run.fill, run.frames);
    }

private:
    PanVol_c& panner_;
};

}  // namespace

bool VintrelTone_c::render(int frames) {
    if (instance_ == nullptr) return false;
    if (soundRow_ == nullptr || frames <= 0) return true;
    // Read once: the steps write the filter's values when the chain runs it.
    const bool filterOn = soundRow_[P::kFilterOn].isOn();
    runControlSteps(frames, filterOn);
    const bool finished = renderAudio(frames, filterOn);
    return finished || (ampEnvelope_.isFinished() && !synthesised_);
}

// The control steps run ahead of the rendered frames by the control phase,
// which carries over from block to block; once it passes a whole step, the
// ramps go back by one step, so blocks of any length keep one step per 8
// frames over time. Only the filter reads the cutoff and resonance values:
// without it they are not written (the follower still moves on).
void VintrelTone_c::runControlSteps(int frames, bool filterOn) {
    int steps = (frames + kStep - 1) / kStep;
    controlPhase_ += kStep * steps - frames;
    if (controlPhase_ > kStep) stepBack();
    // The arrays hold one block's steps; a longer block (the instrument
    // renders at most 256 frames at once) reuses their last value.
    steps = std::min(steps, VoiceControlArrays::kValues);
    lastSteps_ = steps;
    working_ = base_;
    applyBlockModulation();
    // The filter's own cutoff, read once per block: the follower glides to it.
    const float cutoffNow = filter_.getModulationBase(0);
    const float target = envelopeInvert_ ? 0.0f : 1.0f;
    const bool perStep = modulatesPerStep();
    int cursor = 0;
    while (steps > 0) {
        int run = steps;
        for (const ModulatorCells& c : ramps_) run = std::min<int>(run, c.ticks);
        run = std::max(run, 1);
        if (perStep) {
            stepRamps(run, &cursor, cutoffNow, target);
        } else if (filterOn) {
            stepRampsUnmodulated<true>(run, &cursor, cutoffNow, target);
        } else {
            stepRampsUnmodulated<false>(run, &cursor, cutoffNow, target);
        }
        nextSegments(run);
        steps -= run;
    }
}

void VintrelTone_c::stepBack() {
    for (ModulatorCells& c : ramps_) {
        c.ticks += 1;
        c.value -= c.increment;
    }
    controlPhase_ -= kStep;
}

void VintrelTone_c::stepRamps(int steps, int* cursor, float cutoffNow, float target) {
    ModulatorCells& pitch = ramps_[kPitchRamp];
    ModulatorCells& amp = ramps_[kAmpRamp];
    ModulatorCells& filter = ramps_[kFilterRamp];
    VoiceControlArrays& out = *controls_;
    const float distance = cutoffFollower_ - cutoffNow;
    for (int i = 0; i < steps; ++i) {
        if (synthesised_) {
            amp.value = 1.0f;
            pitch.value = 0.0f;
        } else {
            pitch.value += pitch.increment;
            amp.value += amp.increment;
        }
        filter.value += filter.increment;
        for (int r = kLfo1Ramp; r <= kLfo3Ramp; ++r) ramps_[r].value += ramps_[r].increment;
        cutoffFollower_ = cutoffNow + kFollower.kept[i] * distance;
        envelopeAmount_ = (target - cutoffFollower_) * envelopeDepth_;
        applyTickModulation();
        const int k = *cursor;
        out.pitch[k] = working_.pitch + pitch.value;
        out.cutoff[k] = filter.value * envelopeAmount_ + cutoffFollower_ + working_.cutoffOffset;
        out.resonance[k] = working_.resonance;
        out.amplitude[k] = amp.value * working_.amplitude;
        ++*cursor;
    }
}

// The same steps where no connection works at the control-step rate: the
// working values stay as the block step left them, so the ramps are stepped
// in registers and the steps counted afterwards. Writes what stepRamps writes;
// without kCutoff all but the cutoff and resonance values. Each step's
// follower is taken from the table, not from the step before, so the last
// one alone is all that a run without them needs.
template <bool kCutoff>
void VintrelTone_c::stepRampsUnmodulated(int steps, int* cursor, float cutoffNow, float target) {
    ModulatorCells& pitchCells = ramps_[kPitchRamp];
    ModulatorCells& ampCells = ramps_[kAmpRamp];
    ModulatorCells& filterCells = ramps_[kFilterRamp];
    // A synthesised kind holds amplitude 1 and pitch 0.
    if (synthesised_) {
        ampCells.value = 1.0f;
        pitchCells.value = 0.0f;
    }
    const float pitchIncrement = synthesised_ ? 0.0f : pitchCells.increment;
    const float ampIncrement = synthesised_ ? 0.0f : ampCells.increment;
    const float filterIncrement = filterCells.increment;
    float pitch = pitchCells.value;
    float amp = ampCells.value;
    float filter = filterCells.value;
    float lfo[3] = {ramps_[kLfo1Ramp].value, ramps_[kLfo2Ramp].value, ramps_[kLfo3Ramp].value};
    const float lfoIncrement[3] = {ramps_[kLfo1Ramp].increment, ramps_[kLfo2Ramp].increment,
                                   ramps_[kLfo3Ramp].increment};
    const float distance = cutoffFollower_ - cutoffNow;
    float follower = cutoffFollower_;
    float amount = envelopeAmount_;
    const float depth = envelopeDepth_;
    const Values values = working_;
    const int first = *cursor;
    VoiceControlArrays& out = *controls_;
    for (int k = first; k < first + steps; ++k) {
        pitch += pitchIncrement;
        amp += ampIncrement;
        filter += filterIncrement;
        for (int r = 0; r < 3; ++r) lfo[r] += lfoIncrement[r];
        out.pitch[k] = values.pitch + pitch;
        out.amplitude[k] = amp * values.amplitude;
        if constexpr (kCutoff) {
            follower = cutoffNow + kFollower.kept[k - first] * distance;
            amount = (target - follower) * depth;
            out.cutoff[k] = filter * amount + follower + values.cutoffOffset;
            out.resonance[k] = values.resonance;
        }
    }
    if constexpr (!kCutoff) {
        follower = cutoffNow + kFollower.kept[steps - 1] * distance;
        amount = (target - follower) * depth;
    }
    for (int r = 0; r < 3; ++r) ramps_[kLfo1Ramp + r].value = lfo[r];
    pitchCells.value = pitch;
    ampCells.value = amp;
    filterCells.value = filter;
    cutoffFollower_ = follower;
    envelopeAmount_ = amount;
    *cursor = first + steps;
    countControlSteps(steps);
}

void VintrelTone_c::nextSegments(int steps) {
    for (int r = 0; r < kRamps; ++r) {
        ramps_[r].ticks -= steps;
        if (ramps_[r].ticks <= 0) modulators_[r]->nextSegment();
    }
}

bool VintrelTone_c::renderAudio(int frames, bool filterOn) {
    const int slot = getProgramSlot();
    ChainUse use;
    use.crusher = crusher_.getValue(slot, Crush_c::kResolution) < Crush_c::kMaxResolution;
    use.distortion = distortion_.getValue(slot, DistSimp2_c::kIntense) > 0;
    use.filter = filterOn;
    use.hum = soundRow_[P::kHumanOn].isOn() && hum_.getValue(slot, PhaHum_c::kStrength) > 0;
    lastChain_ = use;

    // Nothing works between the sample and the panner: a zone played as it
    // is goes straight into the panner, the sample bus left alone.
    const bool plain = !synthesised_ && !use.crusher && !use.distortion && !use.filter && !use.hum;
    ThroughPanner through(panner_);
    bool playing = false;
    if (plain && sampler_.renderAsIs(frames, through, &playing)) return !playing;

    bool finished =
        synthesised_ ? generator_->render(frames) : !sampler_.renderZones(false, frames);
    if (use.crusher) crusher_.processAudio(frames);
    if (use.distortion) distortion_.shapeBlock(frames);
    if (use.filter) {
        filter_.processAudio(frames);
        // The filter rings on after its input has ended: heard to its end.
        if (finished) finished = panBuf_->isSilent();
    } else if (synthesised_) {
        panBuf_->copyFrom(filBuf_, frames, false, nullptr);
    } else if (!use.hum) {
        // Nothing works on the pan bus: the panner reads the sample bus
        // through it, as the mix into it would have left it.
        panner_.renderToOutputThrough(*filBuf_, frames);
        return finished;
    } else {
        panBuf_->mixFrom(filBuf_, frames, false, nullptr);
    }
    if (use.hum) hum_.processAudio(frames);
    panner_.renderToOutput(false, frames);
    return finished;
}
