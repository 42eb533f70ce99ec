// VintrelTone_c: construction, the matrix's sources and destinations, the
// binding to the instrument and the note start with its humanising.
#include "instrument/voices/vintrel_tone.h"

#include "framework/base/params/parameter.h"
#include "framework/engine/buses/unity_block.h"
#include "framework/engine/instruments/instrument.h"
#include "instrument/settings/vintrel_glo_ins.h"
#include "instrument/sounds/vintrel_inst.h"
#include "instrument/vintrel.h"
#include "sound/sources/generators/generator_type.h"

namespace {

using P = VintrelGloIns_c;
// draw() multiplies each raw value by this, so a raw value equal to kRandomMax gives 1.0 and half
// of it gives 0.5.
constexpr float kRandomScale = 1.0f / static_cast<float>(vintrel::os::kRandomMax);
// startVoice adds the LFO number k (0 to 2) to this, giving the sound-row indices 73, 74 and 75.
constexpr int kLfoPermanent = 73;  // "LFO0 Perm" .. "LFO2 Perm"
// writeBaseValues reads these two sound-row switches to decide whether the instrument volume and
// the note velocity scale the amplitude.
constexpr int kDmVolume = 18;
constexpr int kDmVelocity = 19;
// Passed to compileModulation as the destination that matrix depths go to.
constexpr int kMatrixDepthDestination = 99;

}  // namespace

// generators_ is indexed by the stored generator type, with the sampler at 0, so generatorOf can
// fall back to index 0 for any type outside the table.
VintrelTone_c::VintrelTone_c() : Tone_c(false) {
    generators_[0] = &sampler_;
    generators_[1] = &zrKick_;
    generators_[2] = &kick1_;
    generators_[3] = &zrSnare_;
    generators_[4] = &snare2_;
    generators_[5] = &toms_;
    generators_[6] = &openHat_;
    generators_[7] = &closedHat_;
    generators_[8] = &ride_;
    generators_[9] = &cymbal_;
    generators_[10] = &claps_;
    generators_[11] = &plop_;
    generators_[12] = &drumSynth_;
    // Each child's position in this array is the index setChild gives it.
    Part_c* const children[kChildCount] = {&pitchEnvelope_,
                                           &filterEnvelope_,
                                           &ampEnvelope_,
                                           &sampler_,
                                           &panner_,
                                           &filter_,
                                           &hum_,
                                           &distortion_,
                                           &crusher_,
                                           &lfo1_,
                                           &lfo2_,
                                           &lfo3_,
                                           &zrKick_,
                                           &kick1_,
                                           &zrSnare_,
                                           &snare2_,
                                           &toms_,
                                           &openHat_,
                                           &closedHat_,
                                           &ride_,
                                           &cymbal_,
                                           &claps_,
                                           &plop_,
                                           &drumSynth_,
                                           &drumOscEnvelope_,
                                           &drumNoiseEnvelope_,
                                           &drumNoiseFilter_};
    for (int i = 0; i < kChildCount; ++i) setChild(i, children[i]);
    bindMatrix();
    // Ramp r is fed by modulators[r], so the ramp constants used in bindMatrix have to name these
    // positions: pitch, filter, amp, then the three LFOs.
    Modulator_c* const modulators[kRamps] = {&pitchEnvelope_, &filterEnvelope_, &ampEnvelope_,
                                             &lfo1_,          &lfo2_,           &lfo3_};
    for (int r = 0; r < kRamps; ++r) {
        modulators_[r] = modulators[r];
        modulators_[r]->bindOutputs(ramps_[r]);
    }
    // Stays false until chooseGenerator picks a type other than the sampler.
    synthesised_ = false;
}

// The sources' ramp flag makes them step-rate (not block-rate) values; the
// unipolar flag lets them drive the bipolar-scale kind.
void VintrelTone_c::bindMatrix() {
    struct SourceRow {
        int index;
        const float* value;
        bool ramp;
        bool unipolar;
    };
    const SourceRow sources[] = {
        {0, keyExpValue(), false, false},           {1, keyLinearValue(), false, false},
        {2, velocityBipolarValue(), false, false},  {3, smoothedPressureValue(), false, false},
        {4, &ramps_[kLfo1Ramp].value, true, false}, {5, &ramps_[kLfo2Ramp].value, true, false},
        {6, &ramps_[kLfo3Ramp].value, true, false}, {7, &ramps_[kPitchRamp].value, true, false},
        {8, &ramps_[kAmpRamp].value, true, true},   {9, &ramps_[kFilterRamp].value, true, true},
        {19, &randomUnipolar_, false, true},        {20, &randomBipolar_, false, false},
        {21, alternateValue(), false, false},       {22, &constant_, false, true},
    };
    // setModulationSource receives !ramp, so per-note values get true and envelope or LFO ramps
    // get false. Source indices 10 to 18 are left unset here because bindControllerSources fills
    // them at each note start.
    for (const SourceRow& s : sources) setModulationSource(s.index, s.value, !s.ramp, s.unipolar);

    // Pair k fills destinations 2k (the base value) and 2k+1 (the working value). For example, the
    // amplitude pair (k = 3) becomes destinations 6 and 7.
    float* const pairs[5][2] = {{&base_.pitch, &working_.pitch},
                                {&base_.cutoffOffset, &working_.cutoffOffset},
                                {&base_.resonance, &working_.resonance},
                                {&base_.amplitude, &working_.amplitude},
                                {&base_.pan, &working_.pan}};
    for (int k = 0; k < 5; ++k) {
        const bool additive = k != 3;  // the amplitude pair multiplies
        setModulationDestination(2 * k, pairs[k][0], additive, true);
        setModulationDestination(2 * k + 1, pairs[k][1], additive, false);
    }
    struct InputRange {
        int first;
        Part_c* part;
        int inputs;
    };
    // These ranges continue the numbering without gaps: 10–13 pitch envelope, 14–18 amp envelope,
    // 19–23 filter envelope, 24 distortion, 25 crusher.
    const InputRange inputs[] = {{10, &pitchEnvelope_, 4},
                                 {14, &ampEnvelope_, 5},
                                 {19, &filterEnvelope_, 5},
                                 {24, &distortion_, 1},
                                 {25, &crusher_, 1}};
    for (const InputRange& range : inputs) {
        for (int i = 0; i < range.inputs; ++i) {
            setModulationDestination(range.first + i, range.part->getModulationInput(i), true,
                                     true);
        }
    }
}

void VintrelTone_c::bind(const VoiceBinding& b) {
    // If any of the three pointers is null, nothing is attached and instance_ stays null, so
    // startVoice on this voice returns at once.
    if (b.instance == nullptr || b.settings == nullptr || b.controls == nullptr) return;
    attach(b.instance, b.settings, b.index, &save_, &working_, static_cast<int>(sizeof(Values)), 0);
    instance_ = b.instance;
    settings_ = b.settings;
    controls_ = b.controls;
    // random_ may be null. In that case draw() returns 0 and every humanise offset uses that
    // value.
    random_ = b.random;
    filBuf_ = &instance_->voiceBus(Vintrel_c::kFilBuf);
    panBuf_ = &instance_->voiceBus(Vintrel_c::kPanBuf);
    sampler_.setSources(&instance_->samplePool(), controls_->pitch);
    // These drums share the working pitch as their pitch source. The hats get it through
    // setVariant, with the open hat passing false and the closed hat passing true.
    ADrumBase_c* const drums[] = {&zrKick_, &kick1_, &zrSnare_, &snare2_,
                                  &toms_,   &ride_,  &claps_,   &plop_};
    for (ADrumBase_c* drum : drums) drum->setPitchModSource(&working_.pitch);
    cymbal_.setPitchModSource(&working_.pitch);
    openHat_.setVariant(false, &working_.pitch);
    closedHat_.setVariant(true, &working_.pitch);
    drumSynth_.bindVoice(instance_, &instance_->wavetables(), &drumOscEnvelope_,
                         &drumNoiseEnvelope_, &drumNoiseFilter_,
                         &instance_->voiceBus(Vintrel_c::kDsFilBuf),
                         &instance_->voiceBus(Vintrel_c::kDsOutBuf), controls_->pitch,
                         &instance_->drumSynthTables());
    filter_.bindVoice(instance_, controls_->cutoff, controls_->resonance,
                      UnityBlock::shared().data(), nullptr);
    panner_.setGainSource(controls_->amplitude);
}

// Out-of-range types fall back to the sampler slot. For example, -1 or 13 both return
// generators_[0].
Generator_c* VintrelTone_c::generatorOf(int type) {
    return generators_[type >= 0 && type < kGenerators ? type : 0];
}

// The controllers of the instrument that plays the note, bound afresh at
// each note start (a voice may play any sound).
void VintrelTone_c::bindControllerSources(const Instrument_c& part) {
    const ControllerTicks& c = part.controllers();
    setModulationSource(10, c.currentValue(ControllerTicks::kPitchBend), true, false);
    setModulationSource(11, c.currentValue(ControllerTicks::kModWheel), true, true);
    setModulationSource(12, c.currentValue(ControllerTicks::kBreath), true, true);
    setModulationSource(13, c.currentValue(ControllerTicks::kFoot), true, true);
    setModulationSource(14, c.currentValue(ControllerTicks::kExpression), true, true);
    for (int k = 0; k < 4; ++k) setModulationSource(15 + k, part.generalController(k), true, false);
}

void VintrelTone_c::chooseGenerator(int storedType) {
    synthesised_ = true;
    generator_ = generatorOf(storedType);
    if (storedType == kGeneratorSampler) synthesised_ = false;
    generator_->activate();
}

// The order of steps matters. Humanise has to run before writeBaseValues, which reads its offsets,
// and before the envelopes start, because it shifts their modulation inputs. The keepLevel
// argument is ignored, and the base class always receives false.
void VintrelTone_c::startVoice(int slot, NoteC_c note, bool /*keepLevel*/, bool keepPhase) {
    if (instance_ == nullptr) return;
    Instrument_c* part = instance_->getPart(slot);
    if (part == nullptr) return;
    bindControllerSources(*part);
    // Every generator is deactivated first, so only the one chooseGenerator activates runs for
    // this note.
    for (Generator_c* g : generators_) g->deactivate();
    soundRow_ = settings_->getProgramParameters(slot);
    if (soundRow_ == nullptr) return;
    chooseGenerator(soundRow_[P::kGeneratorType].getValue());
    Tone_c::startVoice(slot, note, false, keepPhase);
    if (getInstrument() == nullptr) return;
    // When an LFO's permanent switch is on, its phase is taken from the instrument's shared phases
    // instead of restarting with each note.
    for (int k = 0; k < 3; ++k) {
        if (soundRow_[kLfoPermanent + k].isOn()) {
            lfo(k).setPhase(static_cast<float>(getInstrument()->phases().phase(k)));
        }
    }
    compileModulation(P::kModulationSource, P::kModulationAmount, P::kModulationDestination,
                      kMatrixDepthDestination, P::kMatrixSlots, 0);
    cutoffFollower_ = filter_.getModulationBase(0);
    envelopeInvert_ = soundRow_[P::kEnvelopeInvert].isOn();
    envelopeDepth_ = soundRow_[P::kEnvelopeDepth].getScaledValue();
    humanise();
    for (int j = 0; j < P::kMatrixSlots; ++j) {
        depths_[j] = soundRow_[P::kModulationAmount + j].getScaledValue();
    }
    writeBaseValues();
    applyNoteStartModulation();
    // The working values start from the base after note-start modulation has already changed it.
    working_ = base_;
    pitchEnvelope_.startAtFirstStage();
    filterEnvelope_.startAtFirstStage();
    ampEnvelope_.startAtFirstStage();
    panner_.setPan(working_.pan);
    // Only synthesised generators take the note's amplitude as the panner's start gain.
    if (synthesised_) panner_.setStartGain(working_.amplitude);
    generator_->modulate();
}

float VintrelTone_c::draw() {
    const int r = random_ != nullptr ? random_->next() : 0;
    return static_cast<float>(r) * kRandomScale;
}

// The note's random offsets: 21 draws in a fixed order, also when the
// sound's humanising is off, so the random sources move on from note to note.
void VintrelTone_c::humanise() {
    // With humanising off, h1 and h2 are 0, so every offset becomes 0 and gainHumanise_ becomes 1,
    // yet all the draws still happen.
    const bool on = soundRow_[P::kHumanOn].isOn();
    const float h1 = on ? 0.1f * soundRow_[P::kHuman1].getScaledValue() : 0.0f;
    const float h2 = on ? 0.1f * soundRow_[P::kHuman2].getScaledValue() : 0.0f;
    const float r1 = draw();
    // Example: if kHuman1 scales to 0.5 and r1 is 0.8, then h1 = 0.05 and j = 0.04. That gives a
    // pitch offset of 0.002, gain 1.14, cutoff 0.008 and resonance −0.01.
    const float j = r1 * h1;
    pitchHumanise_ = 0.05f * j;
    gainHumanise_ = 1.0f + 3.5f * j;
    cutoffHumanise_ = 0.2f * j;
    resonanceHumanise_ = -0.25f * j;
    // Centred on r1 = 0.5, so the offset is negative when r1 is below half. In the example above,
    // (0.3)(0.05)(7.5) = 0.1125, and the same value goes to input 0 of both the amp and filter
    // envelopes.
    const float attack = (r1 - 0.5f) * h1 * 7.5f;
    *ampEnvelope_.getModulationInput(0) += attack;
    *filterEnvelope_.getModulationInput(0) += attack;
    // Four draws in a fixed order. The gain can drop by as much as 3·h2, and the other offsets
    // only rise.
    gainHumanise_ *= 1.0f - draw() * h2 * 3.0f;
    pitchHumanise_ += draw() * h2 * 0.1f;
    cutoffHumanise_ += draw() * h2 * 0.25f;
    resonanceHumanise_ += draw() * h2 * 0.5f;
    for (EnvAHDSR_c* envelope : {&ampEnvelope_, &filterEnvelope_}) {
        for (int i = 0; i < 5; ++i) {
            // Each envelope input gets a centred offset. Sustain uses scale 1 and every other
            // stage uses 2.5.
            const float scale = i == EnvAHDSR_c::kSustain ? 1.0f : 2.5f;
            *envelope->getModulationInput(i) += (draw() - 0.5f) * h2 * scale;
        }
    }
    for (int i = 0; i < 4; ++i) {
        // Pitch-envelope inputs 0 and 2 take one tenth of the spread, and inputs 1 and 3 take the
        // full spread.
        const float scale = (i == 0 || i == 2) ? 0.1f : 1.0f;
        *pitchEnvelope_.getModulationInput(i) += (draw() - 0.5f) * h2 * scale;
    }
    // These feed matrix sources 19 and 20. The bipolar value is the draw moved from 0..1 onto
    // −1..1.
    randomUnipolar_ = draw();
    randomBipolar_ = 2.0f * draw() - 1.0f;
}

void VintrelTone_c::writeBaseValues() {
    const VintrelInst_c* sound = instance_->soundInstrument(getProgramSlot());
    const float tuning = sound != nullptr ? sound->getTuningOffset() : 0.0f;
    // Coarse tune is divided by 48. For example, a scaled value of 12 adds 0.25 to the pitch.
    base_.pitch = soundRow_[P::kCoarseTune].getScaledValue() / 48.0f + tuning +
                  instance_->masterTuning() + pitchHumanise_;
    // The gain is halved. The optional factors below multiply it by (volume + 1) and (bipolar
    // velocity + 1), so a bipolar velocity of −1 brings the amplitude to 0.
    base_.amplitude = soundRow_[P::kMainVolume].getGain() * gainHumanise_ * 0.5f;
    // getInstrument() is non-null here, because startVoice returned earlier if it was null.
    if (soundRow_[kDmVolume].isOn()) base_.amplitude *= getInstrument()->getVolume() + 1.0f;
    if (soundRow_[kDmVelocity].isOn()) base_.amplitude *= getVelocityBipolar() + 1.0f;
    base_.pan = soundRow_[P::kPanorama].getScaledValue();
    base_.cutoffOffset = cutoffHumanise_;
    // Resonance starts from the filter's modulation base 1, and startVoice read base 0 as
    // cutoffFollower_.
    base_.resonance = filter_.getModulationBase(1) + resonanceHumanise_;
}
