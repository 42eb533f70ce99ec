// GenDrumSynth_c: parameters, the binding to its voice, the copying of its
// values into the envelopes and the filter, the per-sound noise gains, and
// the note start.
#include "sound/sources/drumsynth/gen_drum_synth.h"

#include <algorithm>
#include <iterator>

#include "framework/base/data/safe_divide.h"
#include "framework/base/params/para_set.h"
#include "framework/base/params/parameter_row.h"
#include "framework/engine/modulation/env_dad.h"
#include "sound/processors/voice/filter_xm.h"
#include "sound/sources/drumsynth/drum_synth_noise.h"
#include "sound/sources/drumsynth/drum_synth_sound_tables.h"
#include "sound/sources/wavetables/wave_rom3m.h"

namespace {

using P = GenDrumSynth_c;

// One row per Param constant, in the enum's order; the assert below checks only the count.
constexpr ParameterRow kRows[] = {
    numberRow("Version", "", 200, 9900, 2, 200),
    listRow("Osc Waveform", "", 0, 2, 5, 0, " Sin  Tri  Saw "),
    numberRow("Phase", "%", 0, 100, 2, 0),
    numberRow("Osc Freq", "Hz", 20, 20000, 0, 100, 5.0f),
    numberRow("Osc Delay Time", "sec", 0, 1000, 4, 0, 4.0f),
    numberRow("Osc Decay Time", "sec", 1, 10000, 3, 1000, 4.0f),
    numberRow("Osc Pitch Env Decay", "sec", 1, 100000, 4, 20, 7.0f),
    numberRow("Osc Pitch Env Amount", "semi", -960, 960, 1, 0),
    listRow("Osc Pitchmod Waveform", "", 0, 3, 5, 0, " Sin  Tri  Saw Noise"),
    numberRow("Osc Pitch Osc Freq", "", 1, 440000, 2, 1, 12.0f),
    numberRow("Osc Pitch Osc Amount", "semi", -960, 960, 1, 0),
    listRow("Noise Filter Type ", "", 1, 6, 4, 1, "LP12LP24HP12HP24BP12BP24"),
    numberRow("Noise Filter Cutoff", "Hz", 25, 22000, 0, 8000, 4.0f),
    numberRow("Noise Filter Q", "%", 0, 150, 0, 0, 2.0f),
    numberRow("Noise Delay Time", "sec", 0, 1000, 4, 0, 4.0f),
    numberRow("Noise Attack Time", "sec", 0, 3000, 3, 0, 4.0f),
    numberRow("Noise Decay Time", "sec", 1, 10000, 3, 1000, 4.0f),
    numberRow("Noise Decay Curve", "", 5, 195, 2, 20),
    numberRow("Mix Noise", "%", 0, 100, 2, 0, 2.0f),
};
static_assert(std::size(kRows) == P::kParameterCount);

// Semitones to pitch-modulation units (1.0 = four octaves).
constexpr float kPerFourOctaves = 0.020833334f;
// The noise filter's resonance stops at 100; Q above it lowers the noise.
constexpr int kTopResonance = 100;
// The noise input gain for any Q up to kTopResonance.
constexpr float kLowNoiseGain = 0.5f;
// The delay times carry one decimal more than the envelopes' times.
constexpr int kDelayScale = 10;
// The curve the drum synthesiser's envelopes start from, and their longest decay.
constexpr int kDrumCurve = 20;
// The upper bound given to both envelopes' decay time, matching the rows' own longest decay of
// 10000.
constexpr int kLongestDecay = 10000;

}  // namespace

// Fetching the noise table here fills it on the first construction, off the audio thread.
GenDrumSynth_c::GenDrumSynth_c() : Generator_c(true), noiseTable(drum_synth::noiseTable()) {}

void GenDrumSynth_c::bindVoice(PartEngine_i* engine, WaveROM3M_c* wavetables,
                               EnvDAD_c* oscillatorEnv, EnvDAD_c* noiseEnv, FilterXM_c* filter,
                               InBuffer2_c* input, InBuffer2_c* output, const float* pitch,
                               DrumSynthSoundTables* soundTables) {
    attach(engine, nullptr);
    bank = wavetables;
    oscillatorEnvelope = oscillatorEnv;
    noiseEnvelope = noiseEnv;
    noiseFilter = filter;
    filterInput = input;
    filterOutput = output;
    pitchArray = pitch;
    sounds = soundTables;
    // Every pointer is kept even when an envelope or the filter is missing, but then nothing is
    // attached, and validate() keeps the generator not ready.
    if (oscillatorEnv == nullptr || noiseEnv == nullptr || filter == nullptr) return;
    oscillatorEnv->attachSynth(engine, getTuningTable());
    noiseEnv->attachSynth(engine, getTuningTable());
    filter->bindVoice(engine, nullptr, nullptr, nullptr, nullptr);
    // The filter reads exactly the noise this generator writes and writes
    // exactly the bus it reads back.
    filter->setInputBus(input);
    filter->setOutputBuses(output, nullptr);
    oscillatorEnv->bindOutputs(oscillatorCells);
    noiseEnv->bindOutputs(noiseCells);
    // refresh() runs only after the envelopes and the filter are attached and bound.
    refresh();
}

// The decay's range and the curves' defaults are shaped once per row (the
// decay curve's default tells): a program applied later sets only values,
// because a voice the audio thread starts meanwhile reads the ranges.
void GenDrumSynth_c::adjustEnvelopeParameters(int slot) {
    // The oscillator envelope's attack is pinned at 0 and its decay curve at 20, as the drum
    // synthesiser has no rows for them; the noise envelope's decay curve comes from
    // forwardParameters.
    if (oscillatorEnvelope != nullptr) {
        if (Parameter_c* row = oscillatorEnvelope->getProgramParameters(slot)) {
            if (row[EnvDAD_c::kDecCurve].getDefault() != kDrumCurve) {
                row[EnvDAD_c::kDecTime].setMax(kLongestDecay);
                row[EnvDAD_c::kDecTime].setInfiniteAtMax(false);
                row[EnvDAD_c::kDecCurve].setDefault(kDrumCurve);
            }
            row[EnvDAD_c::kAttTime].setValue(0);
            row[EnvDAD_c::kDecCurve].setValue(kDrumCurve);
        }
    }
    // The noise envelope's attack curve is pinned at 20.
    if (noiseEnvelope != nullptr) {
        if (Parameter_c* row = noiseEnvelope->getProgramParameters(slot)) {
            if (row[EnvDAD_c::kDecCurve].getDefault() != kDrumCurve) {
                row[EnvDAD_c::kAttCurve].setDefault(kDrumCurve);
                row[EnvDAD_c::kDecTime].setMax(kLongestDecay);
                row[EnvDAD_c::kDecTime].setInfiniteAtMax(false);
                row[EnvDAD_c::kDecCurve].setDefault(kDrumCurve);
            }
            row[EnvDAD_c::kAttCurve].setValue(kDrumCurve);
        }
    }
}

void GenDrumSynth_c::setSampleRate(float rate) {
    Part_c::setSampleRate(rate);
    PartGroup_c::setSampleRate(rate);
}

void GenDrumSynth_c::defineParameters(ParaSet_c** shared, int programs) {
    defineParameterSet(obtainParaSet(shared, programs, kParameterCount), kRows, kParameterCount);
}

// The delay rows carry one more decimal, so integer division by 10 drops it: 1234 becomes 123.
// Copying stops at the first missing row, and rows already written keep their new values.
bool GenDrumSynth_c::forwardParameters(int slot) {
    const Parameter_c* sound = getProgramParameters(slot);
    if (sound == nullptr || oscillatorEnvelope == nullptr) return false;
    Parameter_c* osc = oscillatorEnvelope->getProgramParameters(slot);
    if (osc == nullptr) return false;
    osc[EnvDAD_c::kDelTime].setValue(sound[kOscDelayTime].getValue() / kDelayScale);
    osc[EnvDAD_c::kDecTime].setValue(sound[kOscDecayTime].getValue());
    Parameter_c* noise =
        noiseEnvelope != nullptr ? noiseEnvelope->getProgramParameters(slot) : nullptr;
    if (noise == nullptr) return false;
    noise[EnvDAD_c::kDelTime].setValue(sound[kNoiseDelayTime].getValue() / kDelayScale);
    noise[EnvDAD_c::kAttTime].setValue(sound[kNoiseAttackTime].getValue());
    noise[EnvDAD_c::kDecTime].setValue(sound[kNoiseDecayTime].getValue());
    noise[EnvDAD_c::kDecCurve].setValue(sound[kNoiseDecayCurve].getValue());
    Parameter_c* filter =
        noiseFilter != nullptr ? noiseFilter->getProgramParameters(slot) : nullptr;
    if (filter == nullptr) return false;
    filter[FilterXM_c::kType].setValue(sound[kNoiseFilterType].getValue());
    filter[FilterXM_c::kCutoff].setValue(sound[kNoiseFilterCutoff].getValue());
    // A Q above 100 reaches the filter as 100, so 150 becomes 100; the rest of it lowers the noise
    // through updateNoiseGain.
    filter[FilterXM_c::kResonance].setValue(
        std::min(sound[kNoiseFilterQ].getValue(), kTopResonance));
    return true;
}

void GenDrumSynth_c::parameterChanged(int slot, int param) {
    // Every change copies the whole table: the envelopes and the filter
    // always play the sound's current values.
    if (!forwardParameters(slot)) return;
    Generator_c::parameterChanged(slot, param);
    // The noise gain is not updated here when the slot equals programSlot.
    if (slot != programSlot) recalculate(kParameterChanged, slot, param);
}

void GenDrumSynth_c::updateNoiseGain(int sound) {
    // The first call for a sound always computes, because kNoQ lies outside the Q range 0..150; a
    // repeated Q returns early.
    const float q = paraSet->getScaledValue(sound, kNoiseFilterQ);
    if (q == sounds->lastQ[sound].load(std::memory_order_relaxed)) return;
    sounds->lastQ[sound].store(q, std::memory_order_relaxed);
    // Resonance stops at a Q of 100; above it the noise goes down to nothing at 150.
    const float gain = q <= kTopResonance ? kLowNoiseGain : std::min(1.5f - 0.01f * q, 1.0f);
    // The stores are relaxed: each entry is atomic on its own, with no ordering between lastQ and
    // noiseGain.
    sounds->noiseGain[sound].store(gain, std::memory_order_relaxed);
}

void GenDrumSynth_c::recalculate(int reason, int slot, int /*param*/) {
    // A note start needs a current row; every other reason needs both paraSet and the shared
    // tables.
    if (reason == kNoteStarted) {
        if (currentRow != nullptr) prepareNote();
        return;
    }
    if (paraSet == nullptr || sounds == nullptr) return;
    if (slot == -1) {
        for (int s = 0; s < kNoiseGainSounds; ++s) updateNoiseGain(s);
    } else if (slot >= 0 && slot < kNoiseGainSounds) {
        updateNoiseGain(slot);
    }
}

void GenDrumSynth_c::prepareNote() {
    const Parameter_c* row = currentRow;
    // The keys come from the rows' frequencies and select which band-limited table bank->getTable
    // returns in beginNote.
    oscillatorKey = frequencyToKey(row[kOscFreq].getScaledValue());
    pitchModKey = frequencyToKey(row[kOscPitchOscFreq].getScaledValue());
    // Semitones are multiplied by 1/48: 12 semitones give 0.25 and 48 give 1.0.
    pitchModAmount = row[kOscPitchOscAmount].getScaledValue() * kPerFourOctaves;
    pitchEnvelopeAmount = row[kOscPitchEnvAmount].getScaledValue() * kPerFourOctaves;
    const float mix = row[kMixNoise].getScaledValue();
    // A mix of 0.5 gives an oscillator share of 0.5 and a noise share of 0.35, the members'
    // starting values.
    oscillatorMix = 1.0f - mix;
    // An out-of-range programSlot keeps the previous noiseInputGain, which is 0.1 before any note.
    if (sounds != nullptr && programSlot >= 0 && programSlot < DrumSynthSoundTables::kSounds) {
        noiseInputGain = sounds->noiseGain[programSlot].load(std::memory_order_relaxed);
    }
    noiseMix = mix * 0.7f;
    oscillatorWaveform = row[kOscWaveform].getValue();
    pitchModWaveform = row[kOscPitchmodWaveform].getValue();
    pitchModIsNoise = pitchModWaveform == kNoiseWaveform;
}

void GenDrumSynth_c::restartPitchEnvelope() {
    // The sign turns a negative amount positive, so the level starts at the amount's magnitude.
    // The step brings it to 0 after decay × rate / 8 steps: a decay of 0.02 s at 48000 Hz gives
    // 120.
    pitchEnvelopeLevel = pitchEnvelopeSign * pitchEnvelopeAmount;
    pitchEnvelopeStep = safeDivide(
        -pitchEnvelopeLevel, currentRow[kOscPitchEnvDecay].getScaledValue() * sampleRate * 0.125f);
}

void GenDrumSynth_c::beginNote(int slot, Note_c n, bool keepState) {
    if (!isReady()) return;
    // The key of the sound about to play, taken before the note is rewritten
    // with it, so that the tables step from this note's key.
    if (const Parameter_c* row = paraSet->getSlot(std::clamp(slot, 0, kMaxProgramSlots - 1))) {
        oscillatorKey = frequencyToKey(row[kOscFreq].getScaledValue());
    }
    // Only the velocity survives from the incoming note; its key becomes the sound's oscillator
    // key.
    const Note_c played(oscillatorKey, n.velocity);
    Generator_c::beginNote(slot, played, keepState);
    PartGroup_c::noteOn(slot, played, keepState, keepState);
    if (currentRow == nullptr) return;
    // prepareNote must run before the tables are taken and before the sign below is set, since
    // both use what it sets.
    recalculate(kNoteStarted, programSlot, -1);
    bank->getTable(oscillatorWaveform, oscillatorKey, &oscillatorTable);
    bank->getTable(pitchModWaveform, pitchModKey, &pitchModWavetable);

    tableStep = 0;
    // tableStep and the amplitude restart from 0 on every note, with or without keepState.
    oscillatorAmplitude = 0.0f;
    const double perFrame = 1.0 / sampleRate;
    // Table positions per frame: 100 Hz at 48000 Hz advances 100/48000 of a table length each
    // frame.
    oscillatorIncrement =
        perFrame * currentRow[kOscFreq].getScaledValue() * WaveROM3_c::kTableLength;
    const double pitchModHz = currentRow[kOscPitchOscFreq].getScaledValue();
    if (pitchModIsNoise) {
        pitchModTable = noiseTable;
        pitchModMask = drum_synth::kNoiseLength - 1;
        // The noise table is stepped by two values per cycle rather than a table length, and it
        // wraps with mask 2047.
        pitchModIncrement = perFrame * pitchModHz * 2.0;
    } else {
        pitchModTable = pitchModWavetable;
        pitchModMask = WaveROM3_c::kTableLength - 1;
        pitchModIncrement = perFrame * pitchModHz * WaveROM3_c::kTableLength;
    }
    pitchEnvelopeSign = pitchEnvelopeAmount < 0.0f ? -1.0f : 1.0f;
    restartPitchEnvelope();
    // With keepState the phases carry on from the previous note; otherwise the oscillator starts
    // at Phase × table length.
    if (!keepState) {
        oscillatorPhase = currentRow[kPhase].getScaledValue() * WaveROM3_c::kTableLength;
        pitchModPhase = 0.0;
    }
}

void GenDrumSynth_c::validate() {
    Generator_c::validate();
    // The generator counts as ready only if the base says so, every lent pointer and paraSet are
    // present, and the rate exceeds 1000 Hz.
    const bool lent = bank != nullptr && filterInput != nullptr && filterOutput != nullptr &&
                      noiseFilter != nullptr && oscillatorEnvelope != nullptr &&
                      noiseEnvelope != nullptr && pitchArray != nullptr && paraSet != nullptr;
    ready.store(ready.load() && lent && sampleRate > kMinSampleRate);
}
