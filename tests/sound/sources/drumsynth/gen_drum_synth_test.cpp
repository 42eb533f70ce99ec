// The drum synthesiser: its parameter table, the copying of its values into
// the envelopes and the filter, the envelope adjustment, the per-sound noise
// gains, the note start (key, increments, pitch envelope, phases), table
// steps that follow the pitch, readiness, and the faults it must not have.
#include "sound/sources/drumsynth/gen_drum_synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "sound/sources/drumsynth/drum_synth_noise.h"
#include "sound/sources/drumsynth/drum_synth_rig.h"
#include "sound/sources/wavetables/wavetable_store.h"

namespace {

using drum_synth_test::SynthRig;
using drum_test::kRate;
using P = GenDrumSynth_c;

TEST(GenDrumSynthTest, ParameterTableAsStored) {
    SynthRig rig;
    // Noise Filter Q reaches 150 here, while the filter it is copied into stops at 100, as the
    // copying test shows.
    processor_test::expectParameterTable(
        *rig.synthSet,
        {
            {"Version", kKindNumber, 200, 9900, 200, 2, "", 0.0f, nullptr},
            {"Osc Waveform", kKindList, 0, 2, 0, 5, "", 0.0f, " Sin  Tri  Saw "},
            {"Phase", kKindNumber, 0, 100, 0, 2, "%", 0.0f, nullptr},
            {"Osc Freq", kKindNumber, 20, 20000, 100, 0, "Hz", 5.0f, nullptr},
            {"Osc Delay Time", kKindNumber, 0, 1000, 0, 4, "sec", 4.0f, nullptr},
            {"Osc Decay Time", kKindNumber, 1, 10000, 1000, 3, "sec", 4.0f, nullptr},
            {"Osc Pitch Env Decay", kKindNumber, 1, 100000, 20, 4, "sec", 7.0f, nullptr},
            {"Osc Pitch Env Amount", kKindNumber, -960, 960, 0, 1, "semi", 0.0f, nullptr},
            {"Osc Pitchmod Waveform", kKindList, 0, 3, 0, 5, "", 0.0f, " Sin  Tri  Saw Noise"},
            {"Osc Pitch Osc Freq", kKindNumber, 1, 440000, 1, 2, "", 12.0f, nullptr},
            {"Osc Pitch Osc Amount", kKindNumber, -960, 960, 0, 1, "semi", 0.0f, nullptr},
            {"Noise Filter Type ", kKindList, 1, 6, 1, 4, "", 0.0f, "LP12LP24HP12HP24BP12BP24"},
            {"Noise Filter Cutoff", kKindNumber, 25, 22000, 8000, 0, "Hz", 4.0f, nullptr},
            {"Noise Filter Q", kKindNumber, 0, 150, 0, 0, "%", 2.0f, nullptr},
            {"Noise Delay Time", kKindNumber, 0, 1000, 0, 4, "sec", 4.0f, nullptr},
            {"Noise Attack Time", kKindNumber, 0, 3000, 0, 3, "sec", 4.0f, nullptr},
            {"Noise Decay Time", kKindNumber, 1, 10000, 1000, 3, "sec", 4.0f, nullptr},
            {"Noise Decay Curve", kKindNumber, 5, 195, 20, 2, "", 0.0f, nullptr},
            {"Mix Noise", kKindNumber, 0, 100, 0, 2, "%", 2.0f, nullptr},
        });
    EXPECT_EQ(rig.synth.getPartId(), 0x47445331);
    processor_test::expectProgramBlockRoundTrip(rig.synth);
}

TEST(GenDrumSynthTest, DefaultNoteAt44100) {
    SynthRig rig;
    ASSERT_TRUE(rig.synth.isReady());
    rig.start();
    // The oscillator key comes from the 100 Hz default frequency, not from the played key 60, and
    // the note is rewritten to carry it.
    EXPECT_EQ(rig.synth.getOscillatorKey(), rig.synth.frequencyToKey(100.0f));
    EXPECT_EQ(rig.synth.getNote().key, rig.synth.getOscillatorKey());
    // 100 Hz over a 1024-entry table at 44100 gives 100 × 1024 / 44100 ≈ 2.3220 entries per frame.
    EXPECT_NEAR(rig.synth.getPhaseIncrement(), 2.3220, 0.0001);
    EXPECT_EQ(rig.synth.getNoiseMix(), 0.0f);
    EXPECT_EQ(rig.synth.getOscillatorMix(), 1.0f);
    // The sine table is the bank's one for that key.
    EXPECT_EQ(rig.synth.getOscillatorTable(),
              rig.bank.tableFor(rig.synth.getOscillatorKey(), WaveROM3M_c::kSine));
    const std::vector<float> x = rig.block(2048);
    EXPECT_TRUE(drum_test::allFinite(x));
    EXPECT_GT(drum_test::peakOf(x), 0.1f);
    // 2048 frames, about 46 ms, lie well inside the default 1000 ms decay, so the note is still
    // sounding.
    EXPECT_FALSE(rig.finished);
}

TEST(GenDrumSynthTest, NegativePitchEnvelopeStartsTwoOctavesLow) {
    SynthRig rig;
    // The pitch scale takes 0.25 as an octave, so -240 tenths of a semitone, two octaves down,
    // starts at level 0.5 with sign -1.
    rig.setValue(P::kOscPitchEnvAmount, -240);
    rig.start();
    EXPECT_EQ(rig.synth.getPitchEnvelopeSign(), -1.0f);
    EXPECT_FLOAT_EQ(rig.synth.getPitchEnvelopeLevel(), 0.5f);
    // It returns to the base pitch over "Osc Pitch Env Decay" (2 ms: 11 ticks).
    EXPECT_NEAR(rig.synth.getPitchEnvelopeStep(), -0.5f / (0.002f * kRate * 0.125f), 1e-6f);
    // Eight frames make one control tick, as the pitch array holds one value per eight frames.
    rig.block(8);
    // One tick in: the pitch stands at -(0.5 + step), truncated to a table step.
    const float level = 0.5f + rig.synth.getPitchEnvelopeStep();
    // Each unit of pitch is 16 table steps, three semitones apiece: 0.5 - 0.0454 = 0.4546, times
    // 16.01 ≈ 7.28, truncates to step -7.
    EXPECT_EQ(rig.synth.getTableStep(), static_cast<int>(-level * 16.01f));
    // 256 frames are 32 more ticks, well past the 11 the envelope needs, and it stops at zero
    // rather than overshooting.
    rig.block(256);
    EXPECT_EQ(rig.synth.getPitchEnvelopeLevel(), 0.0f);
    EXPECT_EQ(rig.synth.getTableStep(), 0);
}

TEST(GenDrumSynthTest, NoiseGainFollowsTheFilterQ) {
    struct Case {
        int q;
        float gain;
    };
    // The cases fit a gain of 0.5 up to Q 100 and (150 - Q) / 100 above it: 0.3 at 120 and 0 at
    // 150.
    const Case cases[] = {{150, 0.0f}, {120, 0.3f}, {100, 0.5f}, {40, 0.5f}, {0, 0.5f}};
    for (const Case& c : cases) {
        SynthRig rig;
        // Only sound 1 is set, and its per-sound gain and last Q are kept in the shared sound
        // tables.
        rig.setValue(P::kNoiseFilterQ, c.q, 1);
        EXPECT_NEAR(rig.sounds.noiseGain[1].load(), c.gain, 1e-6f) << c.q;
        EXPECT_EQ(rig.sounds.lastQ[1].load(), static_cast<float>(c.q));
        // A note on that sound takes its gain.
        rig.synth.beginNote(1, Note_c(60, 100), false);
        EXPECT_NEAR(rig.synth.getNoiseInputGain(), c.gain, 1e-6f) << c.q;
    }
}

TEST(GenDrumSynthTest, RecalculationCoversThePadsAndLeavesTheSlices) {
    SynthRig rig;
    // The value goes straight into slot 2 of the set; only the program-applied recalculation with
    // -1 carries it into the gains.
    rig.synthSet->setValue(2, P::kNoiseFilterQ, 150);
    rig.synth.recalculate(Part_c::kProgramApplied, -1, -1);
    EXPECT_EQ(rig.sounds.noiseGain[2].load(), 0.0f);
    // Index 60 lies beyond the four programs; neither a change naming it nor one naming -2 may
    // touch the gain stored there.
    rig.sounds.noiseGain[60].store(0.25f);
    rig.synth.recalculate(Part_c::kParameterChanged, 60, -1);
    rig.synth.recalculate(Part_c::kParameterChanged, -2, -1);
    EXPECT_EQ(rig.sounds.noiseGain[60].load(), 0.25f);
}

TEST(GenDrumSynthTest, ParametersAreCopiedIntoTheEnvelopesAndTheFilter) {
    SynthRig rig;
    // Delays are copied at a tenth of their resolution, truncated: 755 becomes 75 and 999 becomes
    // 99.
    rig.setValue(P::kOscDelayTime, 755);  // 0.0755 s
    rig.setValue(P::kOscDecayTime, 2500);
    rig.setValue(P::kNoiseDelayTime, 999);
    rig.setValue(P::kNoiseAttackTime, 40);
    rig.setValue(P::kNoiseDecayTime, 300);
    rig.setValue(P::kNoiseDecayCurve, 150);
    rig.setValue(P::kNoiseFilterType, 4);
    rig.setValue(P::kNoiseFilterCutoff, 1500);
    // Q 130 lands at 100, the top of the filter's resonance; type, cutoff and the decay values
    // pass through unchanged.
    rig.setValue(P::kNoiseFilterQ, 130);
    EXPECT_EQ(rig.oscillatorSet->getValue(0, EnvDAD_c::kDelTime), 75);
    EXPECT_EQ(rig.oscillatorSet->getValue(0, EnvDAD_c::kDecTime), 2500);
    EXPECT_EQ(rig.noiseSet->getValue(0, EnvDAD_c::kDelTime), 99);
    EXPECT_EQ(rig.noiseSet->getValue(0, EnvDAD_c::kAttTime), 40);
    EXPECT_EQ(rig.noiseSet->getValue(0, EnvDAD_c::kDecTime), 300);
    EXPECT_EQ(rig.noiseSet->getValue(0, EnvDAD_c::kDecCurve), 150);
    EXPECT_EQ(rig.filterSet->getValue(0, FilterXM_c::kType), 4);
    EXPECT_EQ(rig.filterSet->getValue(0, FilterXM_c::kCutoff), 1500);
    EXPECT_EQ(rig.filterSet->getValue(0, FilterXM_c::kResonance), 100);
    // Other slots keep their own values.
    EXPECT_EQ(rig.filterSet->getValue(1, FilterXM_c::kCutoff), 8000);
}

TEST(GenDrumSynthTest, EnvelopesAreShapedForTheDrumSynthesiser) {
    SynthRig rig;
    // Straight after construction the envelopes already match the synthesiser's table: no
    // oscillator attack, a 10000 decay top with no infinity flag, and curves defaulting to 20.
    const Parameter_c* osc = rig.oscillatorEnvelope.getProgramParameters(0);
    const Parameter_c* noise = rig.noiseEnvelope.getProgramParameters(0);
    EXPECT_EQ(osc[EnvDAD_c::kAttTime].getValue(), 0);
    EXPECT_EQ(osc[EnvDAD_c::kDecTime].getMax(), 10000);
    EXPECT_FALSE(osc[EnvDAD_c::kDecTime].getDescriptor()->flags.test(kFlagInfinity));
    EXPECT_EQ(osc[EnvDAD_c::kDecCurve].getDefault(), 20);
    EXPECT_EQ(osc[EnvDAD_c::kDecCurve].getValue(), 20);
    EXPECT_EQ(noise[EnvDAD_c::kAttCurve].getDefault(), 20);
    EXPECT_EQ(noise[EnvDAD_c::kAttCurve].getValue(), 20);
    EXPECT_FALSE(noise[EnvDAD_c::kDecTime].getDescriptor()->flags.test(kFlagInfinity));
    EXPECT_EQ(noise[EnvDAD_c::kDecCurve].getDefault(), 20);
}

TEST(GenDrumSynthTest, UnreadyAt1000HzReportsEveryBlockFinished) {
    // At 1000 Hz the synthesiser is not ready: each block reports itself finished, writes only
    // zeros, and no program slot is taken.
    SynthRig rig(1000.0f);
    EXPECT_FALSE(rig.synth.isReady());
    rig.start();
    for (int i = 0; i < 3; ++i) {
        const std::vector<float> x = rig.block(64);
        EXPECT_TRUE(rig.finished);
        for (float v : x) ASSERT_EQ(v, 0.0f);
    }
    EXPECT_EQ(rig.synth.getProgramSlot(), -1);
}

TEST(GenDrumSynthTest, NoteEndsWhenBothEnvelopesHaveFinished) {
    SynthRig rig;
    // The note lasts as long as the later envelope, the noise's 80 ms = 3528 frames, even with the
    // noise mixed out; 256-frame blocks make that 3584, inside the 3228 to 4128 window.
    rig.setValue(P::kOscDecayTime, 50);    // 50 ms
    rig.setValue(P::kNoiseDecayTime, 80);  // 80 ms
    rig.start();
    int frames = 0;
    while (!rig.finished && frames < 44100) rig.block(256), frames += 256;
    EXPECT_GT(frames, 0.08 * kRate - 300);
    EXPECT_LT(frames, 0.08 * kRate + 600);
}

TEST(GenDrumSynthTest, NoiseMixPlaysTheFilteredNoise) {
    SynthRig rig;
    // At full noise mix the oscillator is silenced and the noise is scaled to 0.7, not 1.
    rig.setValue(P::kMixNoise, 100);
    rig.start();
    EXPECT_EQ(rig.synth.getOscillatorMix(), 0.0f);
    EXPECT_FLOAT_EQ(rig.synth.getNoiseMix(), 0.7f);
    EXPECT_GT(drum_test::peakOf(rig.block(1024)), 0.01f);
}

TEST(GenDrumSynthTest, TablesFollowThePitchInThreeSemitoneSteps) {
    SynthRig rig;
    // One tick at 0.25 gives 0.25 × 16.01 ≈ 4.0, step 4, twelve semitones: the table for the
    // oscillator's key plus 12.
    std::fill(rig.pitch.begin(), rig.pitch.end(), 0.25f);  // an octave up
    rig.start();
    rig.block(8);
    EXPECT_EQ(rig.synth.getTableStep(), 4);
    EXPECT_EQ(rig.synth.getOscillatorTable(),
              rig.bank.tableFor(rig.synth.getOscillatorKey() + 12, WaveROM3M_c::kSine));
}

TEST(GenDrumSynthTest, DelayRestartsTheOscillatorWhenItEnds) {
    SynthRig rig;
    // 50 ms is 2205 frames at 44100, so the first 2048 are silent; 200 more take the render to
    // 2248, past the delay, and the next block sounds.
    rig.setValue(P::kOscDelayTime, 500);  // 50 ms
    rig.setValue(P::kPhase, 50);
    rig.start();
    const std::vector<float> silent = rig.block(2048);
    EXPECT_LT(drum_test::peakOf(silent), 1e-6f);
    rig.advance(200);
    EXPECT_GT(drum_test::peakOf(rig.block(1024)), 0.1f);
}

// The oscillator key is taken before the note is rewritten with it, so the
// note carries this sound's key, not the previous note's.
TEST(GenDrumSynthTest, NoteCarriesTheKeyOfItsOwnFrequency) {
    SynthRig rig;
    rig.start();
    const int low = rig.synth.getNote().key;
    // Changing the frequency and starting again must give the note the key of 1000 Hz, not the key
    // left over from 100 Hz.
    rig.setValue(P::kOscFreq, 1000);
    rig.start();
    EXPECT_EQ(rig.synth.getNote().key, rig.synth.frequencyToKey(1000.0f));
    EXPECT_NE(rig.synth.getNote().key, low);
    // The table then follows the pitch from that new key, an octave up.
    std::fill(rig.pitch.begin(), rig.pitch.end(), 0.25f);
    rig.block(8);
    EXPECT_EQ(rig.synth.getOscillatorTable(),
              rig.bank.tableFor(rig.synth.frequencyToKey(1000.0f) + 12, WaveROM3M_c::kSine));
}

// Both phases stay within their table, however long the note runs.
TEST(GenDrumSynthTest, PhasesWrapAtTheirTableLength) {
    SynthRig rig;
    // 5000 Hz with a 4400 Hz pitch oscillator of 1.2 semitones and the phase at 100 % pushes both
    // phases hard against their wrap.
    rig.setValue(P::kOscFreq, 5000);
    rig.setValue(P::kOscPitchOscFreq, 440000);  // 4400 Hz
    rig.setValue(P::kOscPitchOscAmount, 12);
    rig.setValue(P::kPhase, 100);
    rig.start();
    // 100 % starts the phase at the full table length, 1024, the one value the loop below then
    // rules out.
    EXPECT_EQ(rig.synth.getPhase(), 1024.0);
    for (int i = 0; i < 40; ++i) {
        rig.block(drum_test::kCapacity);
        ASSERT_GE(rig.synth.getPhase(), 0.0);
        ASSERT_LT(rig.synth.getPhase(), 1024.0);
        ASSERT_LT(rig.synth.getPitchModPhase(), 1024.0);
    }
}

TEST(GenDrumSynthTest, NoisePitchModulationReadsTheNoiseTable) {
    SynthRig rig;
    // Waveform 3 is Noise, read from the noise table.
    rig.setValue(P::kOscPitchmodWaveform, 3);
    rig.setValue(P::kOscPitchOscAmount, 120);
    rig.start();
    const std::vector<float> x = rig.block(1024);
    EXPECT_TRUE(drum_test::allFinite(x));
    // This phase is bounded by 2048, not the 1024 of the wave tables.
    EXPECT_LT(rig.synth.getPitchModPhase(), 2048.0);
}

// The process-wide noise table is filled once: later drum synthesisers find
// it as it was and never rewrite it under one that renders.
TEST(GenDrumSynthTest, NoiseTableIsFilledOnce) {
    // Built without a rig, a synthesiser still points at the process-wide noise table.
    GenDrumSynth_c first;
    const float* table = first.getNoiseTable();
    ASSERT_EQ(table, drum_synth::noiseTable());
    const std::vector<float> before(table, table + drum_synth::kNoiseLength);
    GenDrumSynth_c second;
    EXPECT_EQ(second.getNoiseTable(), table);
    // Building a second one leaves the table's contents exactly as they were.
    EXPECT_EQ(std::vector<float>(table, table + drum_synth::kNoiseLength), before);
    float low = 0.0f;
    float high = 0.0f;
    // The values stay within [-1, 1] yet reach past 0.9 at both ends.
    for (float v : before) low = std::min(low, v), high = std::max(high, v);
    EXPECT_GE(low, -1.0f);
    EXPECT_LE(high, 1.0f);
    EXPECT_LT(low, -0.9f);
    EXPECT_GT(high, 0.9f);
}

// A rebuild of the wavetables under a sounding note: the voice takes its
// tables from the new store at its next block.
TEST(GenDrumSynthTest, ARebuildHandsTheNoteTheNewTables) {
    SynthRig rig;
    rig.start();
    rig.block(256);
    const float* old = rig.synth.getOscillatorTable();
    // Changing the bank's rate rebuilds its tables under the sounding note.
    rig.bank.setSampleRate(48000.0f);
    rig.block(256);
    // The next block must take the table for the same key from the new store, not keep the old
    // pointer.
    EXPECT_EQ(rig.synth.getOscillatorTable(),
              rig.bank.tableFor(rig.synth.getOscillatorKey(), WaveROM3M_c::kSine));
    EXPECT_NE(rig.synth.getOscillatorTable(), old);
}

}  // namespace
