// The first kick: its parameter table, the sweep from about 806 Hz to 20 Hz
// over 300 ms, the attack, the noise burst and the body delay.
#include "sound/sources/drums/zr_kick.h"

#include <gtest/gtest.h>

#include "drum_test_support.h"

namespace {

using drum_test::kRate;
using Rig = drum_test::Rig<ZRKick_c>;

TEST(ZRKickTest, ParameterTableAsStored) {
    Rig rig;
    processor_test::expectParameterTable(
        *rig.set, {
                      {"Version", kKindNumber, 200, 9900, 200, 2, "", 0.0f, nullptr},
                      {"OffOn", kKindOnOff, 0, 1, 1, 3, "", 0.0f, "OffOn "},
                      {"Waveform", kKindList, 0, 1, 0, 4, "", 0.0f, "SineTri "},
                      {"Wave shape", kKindNumber, 0, 999, 0, 0, "", 2.0f, nullptr},
                      {"Base freq.", kKindNumber, 20, 120, 20, 0, "Hz", 2.0f, nullptr},
                      {"P-Env depth", kKindNumber, 0, 96, 64, 0, "", 0.0f, nullptr},
                      {"P-Env decay", kKindNumber, 1, 999, 300, 0, "ms", 1.0f, nullptr},
                      {"P-Env shape", kKindNumber, 1, 32, 16, 0, "", 0.0f, nullptr},
                      {"A-Env attack", kKindNumber, 0, 99, 0, 1, "ms", 0.0f, nullptr},
                      {"A-Env decay", kKindNumber, 15, 999, 300, 0, "ms", 1.0f, nullptr},
                      {"N-Volume", kKindDecibel, -301, 60, -301, 0, "dB", 0.0f, nullptr},
                      {"N-Flt.Cutoff", kKindNumber, 40, 20000, 20000, 0, "Hz", 4.0f, nullptr},
                      {"N-Env decay", kKindNumber, 15, 999, 400, 0, "ms", 1.0f, nullptr},
                      {"Body delay", kKindNumber, 0, 100, 0, 1, "ms", 2.0f, nullptr},
                  });
    EXPECT_EQ(rig.generator.getPartId(), 0x47443031);
    processor_test::expectProgramBlockRoundTrip(rig.generator);
}

TEST(ZRKickTest, DefaultsSweepFrom806HzTo20HzOver300Ms) {
    Rig rig;
    rig.start();
    EXPECT_FALSE(rig.generator.isNoiseOn());
    rig.block(1);
    EXPECT_NEAR(rig.generator.getIncrement() * kRate / 2.0f, 806.35f, 0.05f);
    EXPECT_EQ(rig.generator.getSweep().remaining, 13229);
    // Near the end of the sweep the increment has come down to 20 Hz.
    const int ended = rig.framesToFinish(20000) + 1;
    EXPECT_NEAR(ended, 13230, 2);
    EXPECT_EQ(rig.generator.getSweep().remaining, 0);
    EXPECT_NEAR(rig.generator.getIncrement() * kRate / 2.0f, 20.0f, 0.05f);
}

TEST(ZRKickTest, AttackOfZeroStartsAtFullLevelInTheDecay) {
    Rig rig;
    rig.start();
    EXPECT_EQ(rig.generator.getAmplitude().stage, drum::AttackDecay::kDecay);
    EXPECT_FLOAT_EQ(rig.generator.getAmplitude().level, 1.0f);
}

// "Body delay" 10.0 ms holds the oscillator silent for exactly 441 frames.
TEST(ZRKickTest, BodyDelayWaits441Frames) {
    Rig rig;
    rig.setValue(ZRKick_c::kBodyDelay, 100);
    rig.start();
    EXPECT_FLOAT_EQ(rig.generator.getPhase(), -441.0f);
    for (float v : rig.block(441)) ASSERT_EQ(v, 0.0f);
    EXPECT_FLOAT_EQ(rig.generator.getPhase(), 0.0f);
    EXPECT_EQ(rig.generator.getTickCounter(), 0u);
    rig.block(2);
    EXPECT_EQ(rig.generator.getTickCounter(), 2u);
    EXPECT_GT(rig.generator.getPhase(), 0.0f);
}

TEST(ZRKickTest, NoiseBurstOutlastsTheBodyAndEndsTheNote) {
    Rig rig;
    rig.setValue(ZRKick_c::kNVolume, 0);
    rig.setValue(ZRKick_c::kNFltCutoff, 1000);
    rig.start();
    EXPECT_TRUE(rig.generator.isNoiseOn());
    EXPECT_NEAR(rig.generator.getNoiseCoefficient(), std::sin(3.14159265 * 1000.0 / kRate), 1e-7);
    // 400 ms of noise after 300 ms of body.
    EXPECT_NEAR(rig.framesToFinish(30000), 17640, 2);
}

TEST(ZRKickTest, PitchModulationScalesTheSweepAndTheNoiseCutoff) {
    Rig rig;
    rig.setValue(ZRKick_c::kNVolume, 0);
    rig.setValue(ZRKick_c::kNFltCutoff, 1000);
    rig.pitchMod = 0.25f;  // one octave up
    rig.start();
    EXPECT_FLOAT_EQ(rig.generator.getPitchFactor(), 2.0f);
    rig.block(1);
    EXPECT_NEAR(rig.generator.getIncrement() * kRate / 2.0f, 2.0f * 806.35f, 0.1f);
    EXPECT_NEAR(rig.generator.getNoiseCoefficient(), std::sin(3.14159265 * 2000.0 / kRate), 1e-7);
    // The factor holds for the note: a later change of the source does nothing.
    rig.pitchMod = 0.0f;
    rig.block(64);
    EXPECT_FLOAT_EQ(rig.generator.getPitchFactor(), 2.0f);
}

TEST(ZRKickTest, TriangleSoundsAsWellAsTheParabola) {
    for (int waveform : {0, 1}) {
        Rig rig;
        rig.setValue(ZRKick_c::kWaveform, waveform);
        rig.setValue(ZRKick_c::kBaseFreq, 100);
        rig.start();
        const std::vector<float> x = rig.block(2048);
        EXPECT_GT(drum_test::peakOf(x), 0.5f) << waveform;
        EXPECT_LE(drum_test::peakOf(x), 1.0f) << waveform;
    }
}

// A sweep that pitch modulation pushes past half the rate holds there: the
// phase never runs away into huge values.
TEST(ZRKickTest, OscillatorNeverRunsAboveHalfTheRate) {
    Rig rig(8000.0f);
    rig.pitchMod = 1.0f;
    rig.start();
    rig.block(1);
    EXPECT_FLOAT_EQ(rig.generator.getIncrement(), 1.0f);
    const std::vector<float> x = rig.untilFinished(20000);
    EXPECT_LE(drum_test::peakOf(x), 1.0f);
    EXPECT_LE(rig.generator.getPhase(), 2.0f);
}

}  // namespace
