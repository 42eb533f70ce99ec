// GenDrumSynth_c's block: noise through the lent filter, then the wavetable
// oscillator, with envelope, pitch and table work once per 8 frames and only
// interpolation per frame.
#include <algorithm>
#include <cmath>

#include "framework/base/params/parameter.h"
#include "framework/base/system/os_lib.h"
#include "framework/engine/buses/in_buffer2.h"
#include "framework/engine/effects/control_rate.h"
#include "framework/engine/modulation/env_dad.h"
#include "framework/engine/modulation/pitch_cubic.h"
#include "sound/processors/safe_limits.h"
#include "sound/processors/voice/filter_xm.h"
#include "sound/sources/drums/mono_output.h"
#include "sound/sources/drumsynth/drum_synth_noise.h"
#include "sound/sources/drumsynth/gen_drum_synth.h"
#include "sound/sources/wavetables/wave_rom3m.h"
#include "sound/sources/wavetables/wavetable_store.h"

namespace {

constexpr int kTable = WaveROM3_c::kTableLength;
constexpr int kTableMask = kTable - 1;
// Plays where a table is missing (a bank that is not ready): silence.
constexpr float kSilence[kTable] = {};
// The pitch the tables follow stays within ±2.1 (8.4 octaves); a table step
// is three semitones, 16 steps to the unit.
constexpr float kPitchLimit = 2.1f;
constexpr float kStepsPerUnit = 16.01f;
constexpr int kNoiseRun = 8;

}  // namespace

void GenDrumSynth_c::refreshTables() {
    bank->getTable(oscillatorWaveform, tableStep * 3 + note.key, &oscillatorTable);
    if (!pitchModIsNoise) {
        bank->getTable(pitchModWaveform, pitchModKey, &pitchModWavetable);
        pitchModTable = pitchModWavetable;
    }
}

bool GenDrumSynth_c::render(int frames) {
    if (!isReady()) return true;
    // Tables taken inside this scope stay valid until it ends, whatever a
    // rebuild of the wavetables does meanwhile.
    WavetableStore::ReadScope tables;
    refreshTables();
    drum::renderMono(*this, frames, [this](float* out, int n) {
        control_rate::forEachSlice(n,
                                   [&](int start, int count) { renderSlice(out + start, count); });
    });
    return oscillatorEnvelope->isFinished() && noiseEnvelope->isFinished();
}

// Noise from the shared table in runs of 8 from random starts, into the
// filter's input.
void GenDrumSynth_c::addNoise(int frames) {
    filterInput->startBlock(frames);
    filterOutput->startBlock(frames);
    float* in = nullptr;
    if (!filterInput->getMonoWritePointer(&in, false, frames)) return;
    int r = 0;
    for (int i = 0; i < frames; ++i) {
        if (i % kNoiseRun == 0) r = OsLib_c::random() % kTable;
        in[i] += noiseTable[r++] * noiseInputGain;
    }
    filterInput->mixCentreIn();
}

void GenDrumSynth_c::controlTick(float pitch) {
    oscillatorCells.ticks -= 1;
    oscillatorCells.value += oscillatorCells.increment;
    noiseCells.value += noiseCells.increment;
    if (oscillatorCells.ticks < 1) {
        // Leaving the delay starts the oscillator afresh: pitch sweep and phase.
        if (oscillatorEnvelope->getStage() == EnvDAD_c::kDelay && currentRow != nullptr) {
            restartPitchEnvelope();
            oscillatorPhase = currentRow[kPhase].getScaledValue() * kTable;
        }
        oscillatorEnvelope->nextSegment();
    }
    if (--noiseCells.ticks < 1) noiseEnvelope->nextSegment();

    pitchEnvelopeLevel += pitchEnvelopeStep;
    if (pitchEnvelopeLevel < 0.0f) pitchEnvelopeLevel = pitchEnvelopeStep = 0.0f;
    const float l =
        limitOrLow(pitchEnvelopeSign * pitchEnvelopeLevel + pitch, -kPitchLimit, kPitchLimit);
    const int k = static_cast<int>(l * kStepsPerUnit);
    if (k != tableStep) {
        tableStep = k;
        bank->getTable(oscillatorWaveform, k * 3 + note.key, &oscillatorTable);
    }
    tickIncrement = pitchFactorCubic(l) * oscillatorIncrement;
    if (pitchModIsNoise) pitchModPhase = OsLib_c::randomUnit() * drum_synth::kNoiseLength;
    oscillatorAmplitude = oscillatorMix * oscillatorCells.value;
    amplitudeStep = oscillatorMix * oscillatorCells.increment * control_rate::kStepInverse;
}

void GenDrumSynth_c::renderSlice(float* out, int frames) {
    addNoise(frames);
    noiseFilter->processAudio(frames);
    float* filtered = nullptr;
    const bool noisy = filterOutput->getMonoReadPointer(&filtered, true, frames);
    const float* noise = noisy ? filtered : kSilence;
    const float mix = noisy ? noiseMix : 0.0f;
    const float* pitch = pitchArray;
    const double modLength = pitchModMask + 1.0;
    for (int i = 0; i < frames; i += control_rate::kStep) {
        controlTick(*pitch++);
        const float* table = oscillatorTable != nullptr ? oscillatorTable : kSilence;
        const float* modTable = pitchModTable != nullptr ? pitchModTable : kSilence;
        const int32_t modMask = pitchModTable != nullptr ? pitchModMask : kTableMask;
        const int end = std::min(i + control_rate::kStep, frames);
        for (int j = i; j < end; ++j) {
            // Both phases wrap at their table's length and keep their fraction
            // in double, so a long note plays as cleanly as a short one.
            const int a = static_cast<int>(oscillatorPhase);
            const double f = oscillatorPhase - a;
            const double v = (1.0 - f) * table[a & kTableMask] + f * table[(a + 1) & kTableMask];
            out[j] +=
                static_cast<float>(v) * oscillatorAmplitude + noise[j] * mix * noiseCells.value;

            const int b = static_cast<int>(pitchModPhase);
            const double g = pitchModPhase - b;
            const double x = ((1.0 - g) * modTable[b & modMask] + g * modTable[(b + 1) & modMask]) *
                             pitchModAmount;
            oscillatorPhase += limitOrLow(pitchFactorCubic(x) * tickIncrement, 0.0, 1024.0);
            if (oscillatorPhase >= kTable) oscillatorPhase -= kTable;
            pitchModPhase += pitchModIncrement;
            if (pitchModPhase >= modLength) pitchModPhase = std::fmod(pitchModPhase, modLength);
            oscillatorAmplitude += amplitudeStep;
        }
    }
}
