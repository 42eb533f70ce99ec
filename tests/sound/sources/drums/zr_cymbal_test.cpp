// The cymbal: its parameter table, the fades of its square waves, the last
// one holding until the envelope ends, damping that changes nothing, and pitch
// modulation that moves only the filter.
#include "sound/sources/drums/zr_cymbal.h"

#include <gtest/gtest.h>

#include "drum_test_support.h"

namespace {

using drum_test::kRate;
using Rig = drum_test::Rig<ZRCymbal_c>;

TEST(ZRCymbalTest, ParameterTableAsStored) {
    Rig rig;
    processor_test::expectParameterTable(
        *rig.set, {
                      {"Version", kKindNumber, 200, 9900, 200, 2, "", 0.0f, nullptr},
                      {"OffOn", kKindOnOff, 0, 1, 1, 3, "", 0.0f, "OffOn "},
                      {"Num Osc", kKindNumber, 3, 15, 8, 0, "", 0.0f, nullptr},
                      {"Harm.Decay", kKindNumber, 0, 99, 70, 0, "", 0.0f, nullptr},
                      {"Release", kKindNumber, 500, 100000, 25000, 1, "ms", 1.0f, nullptr},
                      {"Env.Shape", kKindNumber, 1, 5, 3, 0, "", 0.0f, nullptr},
                      {"Cutoff", kKindNumber, 2000, 6000, 3500, 0, "", 0.0f, nullptr},
                  });
    EXPECT_EQ(rig.generator.getPartId(), 0x474F5330);
    processor_test::expectProgramBlockRoundTrip(rig.generator);
}

TEST(ZRCymbalTest, FirstOscillatorFadesOverAbout17240Frames) {
    Rig rig;
    rig.start();
    // Eight oscillators by default, with half periods rising from 2 samples for the first to 19
    // for the last.
    EXPECT_EQ(rig.generator.getOscillatorCount(), 8);
    EXPECT_EQ(rig.generator.getHalfPeriod(0), 2);
    EXPECT_EQ(rig.generator.getHalfPeriod(7), 19);
    // A step of 0.000058 per frame takes the first amplitude from 1 to 0 in about 1 / 0.000058 ≈
    // 17240 frames, so it is still live at 17100 and gone by 17400.
    EXPECT_NEAR(rig.generator.getDecayStep(0), 0.000058f, 1e-9f);
    rig.advance(17100);
    EXPECT_EQ(rig.generator.getFirstLive(), 0);
    rig.block(300);
    EXPECT_EQ(rig.generator.getFirstLive(), 1);
    // The last oscillator keeps its amplitude until the 2.5 s envelope ends.
    EXPECT_FLOAT_EQ(rig.generator.getAmplitude(7), 1.0f);
    // The Release default of 25000, read with one decimal, is 2500 ms, which is 110250 frames at
    // 44100 Hz counted from the note's start.
    const int rest = rig.framesToFinish(200000);
    EXPECT_NEAR(17400 + rest, 110250, 500);  // 2.5 s, counted in single precision
    EXPECT_FLOAT_EQ(rig.generator.getAmplitude(7), 1.0f);
}

TEST(ZRCymbalTest, ThreeOscillatorsStepByHalvesToZero) {
    Rig rig;
    rig.setValue(ZRCymbal_c::kNumOsc, 3);
    rig.start();
    // With three oscillators each step is half the one before it, and the last gets no step at
    // all, so it holds like the last of eight.
    const float s = rig.generator.getDecayStep(0);
    EXPECT_GT(s, 0.0f);
    EXPECT_FLOAT_EQ(rig.generator.getDecayStep(1), s / 2.0f);
    EXPECT_EQ(rig.generator.getDecayStep(2), 0.0f);
}

TEST(ZRCymbalTest, DampingChangesNothing) {
    Rig damped;
    Rig plain;
    damped.start();
    plain.start();
    damped.block(100);
    plain.block(100);
    // Damping after 100 frames leaves the next 2048 samples identical to those of an undamped
    // note.
    damped.generator.damp();
    EXPECT_EQ(damped.block(2048), plain.block(2048));
}

TEST(ZRCymbalTest, PitchModulationMovesOnlyTheFilter) {
    Rig rig;
    rig.pitchMod = 0.25f;  // 3500 Hz × 2 = 7000, held at 6000
    rig.start();
    // The coefficient is 2 sin(π f / rate), with f held within the Cutoff parameter's 2000–6000
    // range, while the oscillators keep their half periods.
    EXPECT_NEAR(rig.generator.getCoefficient(), 2.0f * std::sin(3.14159265f * 6000.0f / kRate),
                1e-6f);
    EXPECT_EQ(rig.generator.getHalfPeriod(0), 2);
    // An octave down gives 1750 Hz, which is raised to the 2000 Hz floor.
    rig.pitchMod = -0.25f;
    rig.start();
    EXPECT_NEAR(rig.generator.getCoefficient(), 2.0f * std::sin(3.14159265f * 2000.0f / kRate),
                1e-6f);
}

}  // namespace
